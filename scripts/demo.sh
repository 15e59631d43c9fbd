#!/usr/bin/env bash
# The demo: the virtual TNC with the demo scenario and QVLK in a demo working
# directory whose configuration points at it. Usage: demo.sh <bin-dir>
# Without a display it runs under xvfb-run. QV_DEMO_DIR moves the working
# directory (default: demo-run in the source tree); QV_DEMO_ARGS adds
# arguments for QVLK (default /N001, the English texts).
set -euo pipefail
bin="$(cd "${1:?usage: demo.sh <bin-dir>}" && pwd)"
root="$(cd "$(dirname "$0")/.." && pwd)"
run="${QV_DEMO_DIR:-$root/demo-run}"

# Without a display the whole demo runs inside a virtual X server.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "${QT_QPA_PLATFORM:-}" != offscreen ]; then
  if ! command -v xvfb-run >/dev/null; then
    echo "No display found; set DISPLAY or install xvfb." >&2
    exit 1
  fi
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$bin"
fi

mkdir -p "$run"
# The prepared files are copied once; what the terminal saves stays.
for f in "$root"/resources/demo/*; do
  n="$(basename "$f")"
  [ "$n" = README.md ] && continue
  [ -e "$run/$n" ] || cp "$f" "$run/$n"
done
mkdir -p "$run"/{7PLUS,AUTOBIN,USERBMP,TMP,MAILS,REMOTE}
cd "$run"

"$bin/tncsim" --socket '\PIPE\QVDEMO' --control '\PIPE\QVDEMOCTL' \
  "$root/src/tncsim/scenarios/demo.scn" >tncsim.log 2>&1 &
sim=$!
stop_sim() {
  kill "$sim" 2>/dev/null || true
  wait "$sim" 2>/dev/null || true
}
trap stop_sim EXIT

# Wait until the simulator listens ("ready").
for _ in $(seq 1 100); do
  grep -q '^ready' tncsim.log 2>/dev/null && break
  kill -0 "$sim" 2>/dev/null || { cat tncsim.log >&2; echo "tncsim did not start" >&2; exit 1; }
  sleep 0.1
done
grep -q '^ready' tncsim.log || { cat tncsim.log >&2; echo "tncsim is not ready" >&2; exit 1; }

read -r -a args <<<"${QV_DEMO_ARGS:-/N001}"
run_qvlk=("$bin/QVLK" "${args[@]}")
# A terminating signal reaches QVLK, which then saves and leaves hostmode
# (its automatic shutdown) before the simulator goes.
"${run_qvlk[@]}" &
qvlk=$!
trap 'kill -TERM "$qvlk" 2>/dev/null || true' TERM INT HUP
rc=0
wait "$qvlk" || rc=$?
# wait returns early when a trapped signal arrives; then wait for the end.
while kill -0 "$qvlk" 2>/dev/null; do wait "$qvlk" || rc=$?; done
exit "$rc"
