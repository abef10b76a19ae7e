#!/usr/bin/env bash
# Fails on a source file that differs from .clang-format. The formatter is
# the distribution's own version, named exactly (scripts/setup.sh installs
# it), so that the check says the same on every machine.
# With --fix it formats the files in place instead.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(find src tests bench \( -name '*.cpp' -o -name '*.h' \) | sort)
if [ "${1:-}" = "--fix" ]; then
    clang-format-14 -i "${files[@]}"
else
    clang-format-14 --dry-run --Werror "${files[@]}"
fi
