#!/usr/bin/env bash
# The demo: the virtual TNC with the demo scenario and QVLK in a demo working
# directory whose configuration points at it. Usage: demo.sh <bin-dir>
# Without a display it runs on a virtual X server (Xvfb). QV_DEMO_DIR moves the
# working directory (default: demo-run in the source tree); QV_DEMO_ARGS sets
# the arguments of QVLK (unset: /N001, the English texts; empty: German).
#
# Ctrl+C, SIGINT, SIGTERM or SIGHUP to this script end the demo in order: QVLK
# first (its automatic shutdown saves the settings and buffers and leaves
# hostmode), then the virtual TNC, then the X server. The three run in
# sessions of their own, so a Ctrl+C in the terminal reaches only this script.
set -euo pipefail
bin="$(cd "${1:?usage: demo.sh <bin-dir>}" && pwd)"
root="$(cd "$(dirname "$0")/.." && pwd)"
run="${QV_DEMO_DIR:-$root/demo-run}"
# Seconds QVLK gets for its shutdown before it is killed, and the others after it.
quit_wait="${QV_DEMO_QUIT_WAIT:-20}"

xvfb="" sim="" qvlk="" deadline="" display_file=""

# Ends a child: SIGTERM, then SIGKILL after the given seconds.
stop_child() {
  local pid="$1" secs="$2" i
  [ -n "$pid" ] || return 0
  kill -TERM "$pid" 2>/dev/null || true
  for ((i = 0; i < secs * 10; i++)); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

cleanup() {
  trap '' INT TERM HUP
  stop_child "$qvlk" "$quit_wait"
  stop_child "$sim" 5
  stop_child "$xvfb" 5
  [ -n "$display_file" ] && rm -f "$display_file"
  return 0
}
trap cleanup EXIT

on_signal() {
  if [ -z "$qvlk" ]; then exit 130; fi
  [ -n "$deadline" ] && return 0
  kill -TERM "$qvlk" 2>/dev/null || true
  deadline=$((SECONDS + quit_wait))
}
trap on_signal INT TERM HUP

mkdir -p "$run"

# Without a display the demo runs on a virtual X server of its own.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "${QT_QPA_PLATFORM:-}" != offscreen ]; then
  if ! command -v Xvfb >/dev/null; then
    echo "No display found; set DISPLAY or install xvfb." >&2
    exit 1
  fi
  display_file="$run/.xvfb-display"
  : >"$display_file"
  setsid Xvfb -displayfd 3 -nolisten tcp -screen 0 1280x1024x24 3>"$display_file" \
    >"$run/xvfb.log" 2>&1 &
  xvfb=$!
  for _ in $(seq 1 100); do
    [ -s "$display_file" ] && break
    kill -0 "$xvfb" 2>/dev/null || break
    sleep 0.1
  done
  [ -s "$display_file" ] || { cat "$run/xvfb.log" >&2; echo "Xvfb did not start" >&2; exit 1; }
  export DISPLAY=":$(tr -dc 0-9 <"$display_file")"
  unset WAYLAND_DISPLAY
  cat <<EOF
No display found: the demo runs on the invisible X display $DISPLAY (Xvfb, pid $xvfb).
  Screenshot: import -display $DISPLAY -window root shot.png   (ImageMagick)
          or: xwd -root -display $DISPLAY -out shot.xwd        (x11-apps)
  Stop:       Ctrl+C here, or kill $$
EOF
fi

# The prepared files are copied once; what the terminal saves stays.
for f in "$root"/resources/demo/*; do
  n="$(basename "$f")"
  [ "$n" = README.md ] && continue
  [ -e "$run/$n" ] || cp "$f" "$run/$n"
done
mkdir -p "$run"/{7PLUS,AUTOBIN,USERBMP,TMP,MAILS,REMOTE}
cd "$run"

setsid "$bin/tncsim" --socket '\PIPE\QVDEMO' --control '\PIPE\QVDEMOCTL' \
  "$root/src/tncsim/scenarios/demo.scn" >tncsim.log 2>&1 &
sim=$!

# Wait until the simulator listens ("ready").
for _ in $(seq 1 100); do
  grep -q '^ready' tncsim.log 2>/dev/null && break
  kill -0 "$sim" 2>/dev/null || { cat tncsim.log >&2; echo "tncsim did not start" >&2; exit 1; }
  sleep 0.1
done
grep -q '^ready' tncsim.log || { cat tncsim.log >&2; echo "tncsim is not ready" >&2; exit 1; }

read -r -a args <<<"${QV_DEMO_ARGS-/N001}"
setsid "$bin/QVLK" "${args[@]}" &
qvlk=$!
echo "QVLK runs (pid $qvlk) beside the virtual TNC (pid $sim) in $run; Ctrl+C or kill $$ ends the demo."
rc=0
# wait returns early when a trapped signal arrives; from then on a shutdown
# that hangs is cut off after quit_wait seconds.
while kill -0 "$qvlk" 2>/dev/null; do
  if [ -z "$deadline" ]; then
    wait "$qvlk" || true
  elif [ "$SECONDS" -ge "$deadline" ]; then
    echo "QVLK did not end within $quit_wait s; killed." >&2
    kill -KILL "$qvlk" 2>/dev/null || true
  else
    sleep 0.1
  fi
done
wait "$qvlk" || rc=$?
qvlk=""
exit "$rc"
