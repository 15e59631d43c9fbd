#!/usr/bin/env bash
# Idle in hostmode: QVLK (offscreen) with 10 channels at the default polling
# intervals beside a virtual TNC with no traffic, measured by measure-idle.sh.
#   run-idle.sh <bin-dir> [seconds=60] [settle-seconds=15]
# QV_IDLE_BUFSIZE=10000 gives every channel window a buffer of that many lines.
set -euo pipefail
bin="$(cd "${1:?usage: run-idle.sh <bin-dir> [seconds] [settle]}" && pwd)"
secs="${2:-60}"
settle="${3:-15}"
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
run="$(mktemp -d /tmp/qv-idle.XXXXXX)"
sim="" qvlk=""
cleanup() {
  if [ -n "$qvlk" ]; then
    kill -TERM "$qvlk" 2>/dev/null || true
    for _ in $(seq 1 30); do kill -0 "$qvlk" 2>/dev/null || break; sleep 0.1; done
    kill -KILL "$qvlk" 2>/dev/null || true
  fi
  if [ -n "$sim" ]; then kill -TERM "$sim" 2>/dev/null || true; fi
  wait 2>/dev/null || true
  rm -rf "$run"
}
trap cleanup EXIT
for f in "$root"/resources/demo/*; do [ "$(basename "$f")" = README.md ] || cp "$f" "$run/"; done
mkdir -p "$run"/{7PLUS,AUTOBIN,USERBMP,TMP,MAILS,REMOTE}
pipe="\\PIPE\\QVIDLE$$"
sed -i "s/^ChannelAnz=.*/ChannelAnz=10/" "$run/QVLK.INI"
sed -i "s/^TncPipeName=.*/TncPipeName=${pipe//\\/\\\\}/" "$run/QVLK.INI"
if [ -n "${QV_IDLE_BUFSIZE:-}" ]; then
  for d in 1 2 3 4 5 6 7 8 9 A; do echo "S${d}BufSize=$QV_IDLE_BUFSIZE"; done >>"$run/QVLK.INI"
fi
printf 'air bitrate=1200\ntnc N0AAA channels=10\n' >"$run/idle.scn"
cd "$run"
"$bin/tncsim" --socket "$pipe" idle.scn >tncsim.log 2>&1 &
sim=$!
for _ in $(seq 1 100); do grep -q '^ready' tncsim.log 2>/dev/null && break; sleep 0.1; done
QT_QPA_PLATFORM=offscreen "$bin/QVLK" /N001 >qvlk.log 2>&1 &
qvlk=$!
sleep "$settle"
echo "QVLK, 10 channels in hostmode, no traffic:"
"$here/measure-idle.sh" "$qvlk" "$secs"
