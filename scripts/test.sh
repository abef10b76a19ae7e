#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. Then builds the whole
# suite once more with AddressSanitizer and UndefinedBehaviorSanitizer (leaks
# included) into build-asan and runs each test program there whole, so that a
# fault left behind by one test for the next shows too. Any finding fails.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
# Tests keep their settings and files away from the user's own.
export HOME="$(mktemp -d)" XDG_CONFIG_HOME="" QT_QPA_PLATFORM=offscreen
(cd build && ctest --output-on-failure -j "$(nproc)")

cmake -S . -B build-asan -G Ninja -DZRV_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug \
      "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g1" "-DCMAKE_C_FLAGS_DEBUG=-O1 -g1" >/dev/null
cmake --build build-asan -j "$(nproc)"
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
logs="$(mktemp -d)"
jobs=()
for t in build-asan/tests/test_*; do
  [ -f "$t" ] && [ -x "$t" ] || continue
  name="$(basename "$t")"
  (cd build-asan/tests && "./$name" >"$logs/$name.log" 2>&1) &
  jobs+=("$!:$name")
done
passed=0
failed=0
for job in "${jobs[@]}"; do
  if wait "${job%%:*}"; then
    passed=$((passed + 1))
  else
    echo "=== ${job#*:} failed under the sanitizers:"
    grep -vE '^\[ +(RUN|OK) \]' "$logs/${job#*:}.log" | tail -n 80
    failed=$((failed + 1))
  fi
done
# Test programs run whole under the sanitizers.
echo "sanitizers: $passed passed, $failed failed"
[ "$failed" = 0 ]
