#!/usr/bin/env bash
# fuzz-campaign.sh [seconds per target] [parallel targets]: builds the fuzz
# targets (the README's command) and runs each for the given time in a
# scratch folder of its own under build-fuzz/campaign, then prints the inputs
# each target ran and the total. A crash leaves its input there and fails.
# QV_FUZZ_TARGETS="fuzz_a fuzz_b" runs only those.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
secs="${1:-120}"
par="${2:-6}"
cd "$root"
CC=clang CXX=clang++ cmake -B build-fuzz -G Ninja -DQV_FUZZ=ON -DQV_BUILD_GUI=OFF >/dev/null
cmake --build build-fuzz --parallel "$par"
out="$root/build-fuzz/campaign"
mkdir -p "$out"
targets=$(cd build-fuzz/bin && ls fuzz_*)
[ -n "${QV_FUZZ_TARGETS:-}" ] && targets="$QV_FUZZ_TARGETS"
printf '%s\n' $targets | xargs -P "$par" -I{} bash -c '
  d="$0/{}"; mkdir -p "$d/corpus"; cd "$d"
  extra=(); [ "{}" = fuzz_spy ] && extra=(-dict="$1/fuzz/spy/spy.dict" "$1/fuzz/spy/corpus")
  # Absolute paths: some targets work in a folder of their own.
  "$1/build-fuzz/bin/{}" -max_total_time="$2" -print_final_stats=1 -artifact_prefix="$d/" \
    "$d/corpus" "${extra[@]}" >log.txt 2>&1
  echo "rc=$?" >>log.txt' "$out" "$root" "$secs"
total=0
failed=0
for t in $targets; do
  n=$(grep -o 'number_of_executed_units: [0-9]*' "$out/$t/log.txt" | grep -o '[0-9]*$' || echo 0)
  rc=$(grep -o 'rc=[0-9]*' "$out/$t/log.txt" | tail -1)
  printf '%-24s %12s  %s\n' "$t" "$n" "$rc"
  total=$((total + n))
  [ "$rc" = rc=0 ] || failed=1
done
printf '%-24s %12s\n' total "$total"
exit "$failed"
