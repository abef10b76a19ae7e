#!/usr/bin/env bash
# The format check run on scratch trees with the project's style: each case is
# one file put into a tree formatted to that style, and the file the check
# must name when it refuses the tree (nothing: it passes).
# Usage: ScratchTreesTest.sh path/to/check-format.sh path/to/.clang-format
set -uo pipefail
check="$1"
style="$2"
scratch="$(mktemp -d)"
script=scripts/check-format.sh
trap 'rm -rf "$scratch"' EXIT

# Every folder the check looks into holds a source and a header.
base() {
    rm -rf "$scratch/tree"
    mkdir -p "$scratch/tree/scripts"
    cp "$check" "$scratch/tree/$script"
    cp "$style" "$scratch/tree/.clang-format"
    for dir in src/common tests/common bench; do
        put "$dir/Good.h" '#pragma once

int one();'
        put "$dir/Good.cpp" '#include "Good.h"

int one() {
    int n = 1;
    return n;
}'
    done
}
put() {
    mkdir -p "$(dirname "$scratch/tree/$1")"
    printf '%s\n' "$2" >"$scratch/tree/$1"
}

source "$(dirname "$0")/../support/ScratchTreeCases.sh"

run "the tree formatted" "" "" ""
run "spaces inside a source" src/common/Bad.cpp 'int two( ) {return 2;}' src/common/Bad.cpp
run "a header of the tests on one line" tests/common/Bad.h '#pragma once
int two();   int three();' tests/common/Bad.h
# Right in the style the project's own is based on, wrong in the project's.
run "a benchmark indented by two" bench/Bad.cpp 'int two() {
  int n = 2;
  return n;
}' bench/Bad.cpp

exit "$failed"
