#!/usr/bin/env bash
# Checks the formatting, builds everything and runs every test; then the engine tests, the GUI suites
# and QVLK against tncsim once more under AddressSanitizer and
# UndefinedBehaviorSanitizer, and the engine's unit and end-to-end suites
# under ThreadSanitizer.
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
# The threads of the engine (V24Thread, the pipe servers, the sound thread)
# against the main thread: ThreadSanitizer reports nothing.
"$root/scripts/build.sh" "$root/build-tsan" -DQV_WERROR=ON -DQV_TSAN=ON -DQV_BUILD_GUI=OFF -DQV_BUILD_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo
(cd "$root/build-tsan" && TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
  ctest --output-on-failure -j "$jobs" -L 'unit|e2e')
echo "all tests passed"
