#!/usr/bin/env bash
# Checks the formatting, builds everything and runs every test; then the engine tests, the GUI suites
# and QVLK against tncsim once more under AddressSanitizer and
# UndefinedBehaviorSanitizer.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/bootstrap.sh"
jobs="$(nproc)"
"$root/scripts/check-format.sh"

"$root/scripts/build.sh" "$root/build" -DQV_WERROR=ON
(cd "$root/build" && ctest --output-on-failure -j "$jobs")

"$root/scripts/build.sh" "$root/build-asan" -DQV_WERROR=ON -DQV_SANITIZE=ON -DQV_BUILD_GUI=ON -DQV_BUILD_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=Debug
(cd "$root/build-asan" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --output-on-failure -j "$jobs" -L unit)
(cd "$root/build-asan" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp" ctest --output-on-failure -j "$jobs" -L 'gui|e2e')
echo "all tests passed"
