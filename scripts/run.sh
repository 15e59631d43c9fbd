#!/usr/bin/env bash
# Builds what the demo needs, starts the virtual TNC with the demo scenario and the
# terminal in a demo working directory that points at it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/bootstrap.sh"
build="$root/build"
cmake -S "$root" -B "$build" -G Ninja >/dev/null
# The terminal, the virtual TNC and the wave library when there is one; the
# catalogues are copied beside them when the build is configured.
targets="tncsim"
available="$(ninja -C "$build" -t targets all)"
for t in QVLK QV_MMPM; do
  grep -q "^$t:" <<<"$available" && targets="$targets $t"
done
QV_TARGETS="$targets" "$root/scripts/build.sh" "$build"
bin="$root/build/bin"
if [ ! -x "$bin/QVLK" ]; then
  echo "The terminal QVLK is not built yet; the tools are in $bin:"
  ls "$bin"
  exit 0
fi
exec "$root/scripts/demo.sh" "$bin"
