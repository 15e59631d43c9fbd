#!/usr/bin/env bash
# Builds everything, starts the virtual TNC with the demo scenario and the
# terminal in a demo working directory that points at it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/bootstrap.sh"
"$root/scripts/build.sh" "$root/build"
bin="$root/build/bin"
if [ ! -x "$bin/QVLK" ]; then
  echo "The terminal QVLK is not built yet; the tools are in $bin:"
  ls "$bin"
  exit 0
fi
exec "$root/scripts/demo.sh" "$bin"
