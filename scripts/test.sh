#!/usr/bin/env bash
# Installs what is missing, checks the layer order and the formatting, builds
# with warnings as errors, and runs every test. Then builds the whole
# suite once more with AddressSanitizer and UndefinedBehaviorSanitizer (leaks
# included) into build-asan and runs each test program there whole, so that a
# fault left behind by one test for the next shows too. Any finding fails.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/check-layers.sh
bash scripts/check-format.sh
bash scripts/build.sh -DZRV_WERROR=ON
# Tests keep their settings and files away from the user's own.
export HOME="$(mktemp -d)" XDG_CONFIG_HOME="" QT_QPA_PLATFORM=offscreen
(cd build && ctest --output-on-failure -j "$(nproc)")

cmake -S . -B build-asan -G Ninja -DZRV_SANITIZE=ON -DZRV_WERROR=ON -DCMAKE_BUILD_TYPE=Debug \
      "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g1" "-DCMAKE_C_FLAGS_DEBUG=-O1 -g1" >/dev/null
cmake --build build-asan -j "$(nproc)"
export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
logs="$(mktemp -d)"

# The programs run as many at a time as the machine has cores, the longest
# first (by the times the plain run above just took), so that the run ends
# soon without starving the widget tests of the processor.
mapfile -t programs < <(bash scripts/longest-first.sh build build-asan/tests)

# Prints what a failed program's log says of its failures first (a leak report
# at its end must not hide them), then the log's end.
report() {
    echo "=== $1 failed under the sanitizers:"
    awk '/: Failure$|runtime error:|ERROR: [A-Za-z]+Sanitizer|^\[  FAILED  \]|a modal window stayed open/ {n = 12}
         n > 0 {print; n--}' "$logs/$1.log" | head -n 200
    echo "--- the end of its log:"
    grep -vE '^\[ +(RUN|OK) \]' "$logs/$1.log" | tail -n 40
}

passed=0
failed=0
declare -A running=()
finish_one() {
    local pid
    if wait -n -p pid "${!running[@]}"; then
        passed=$((passed + 1))
    else
        report "${running[$pid]}"
        failed=$((failed + 1))
    fi
    unset "running[$pid]"
}
for name in "${programs[@]}"; do
    while [ "${#running[@]}" -ge "$(nproc)" ]; do finish_one; done
    (cd build-asan/tests && exec "./$name" >"$logs/$name.log" 2>&1) &
    running[$!]="$name"
done
while [ "${#running[@]}" -gt 0 ]; do finish_one; done
# Test programs run whole under the sanitizers.
echo "sanitizers: $passed passed, $failed failed"
[ "$failed" = 0 ]
