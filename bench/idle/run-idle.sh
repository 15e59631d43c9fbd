#!/usr/bin/env bash
# Idle in hostmode: QVLK (offscreen) with 10 channels at the default polling
# intervals beside a virtual TNC with no traffic, measured by measure-idle.sh.
#   run-idle.sh <bin-dir> [seconds=60] [settle-seconds=15]
# QV_IDLE_BUFSIZE=10000 gives every channel window a buffer of that many lines.
# Measured in the same interval, each beside the others:
#   QV_IDLE_BEFORE=<bin-dir>  a second QVLK (with its own tncsim) from that folder;
#   QV_IDLE_PAIR=1            the KISS terminal pair: <bin-dir>/kissterm on the
#                             KISS port of a Dire Wolf that hears nothing.
set -euo pipefail
bin="$(cd "${1:?usage: run-idle.sh <bin-dir> [seconds] [settle]}" && pwd)"
secs="${2:-60}"
settle="${3:-15}"
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
work="$(mktemp -d /tmp/qv-idle.XXXXXX)"
children=() labels=() pids=()
cleanup() {
  for p in "${pids[@]}"; do kill -TERM "$p" 2>/dev/null || true; done
  for p in "${pids[@]}"; do
    for _ in $(seq 1 30); do kill -0 "$p" 2>/dev/null || break; sleep 0.1; done
    kill -KILL "$p" 2>/dev/null || true
  done
  for p in "${children[@]}"; do kill -TERM "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# start_qvlk <label> <bin-dir>: a tncsim and a QVLK in a folder of their own.
start_qvlk() {
  local label="$1" dir="$2" run="$work/$1"
  mkdir -p "$run"
  for f in "$root"/resources/demo/*; do [ "$(basename "$f")" = README.md ] || cp "$f" "$run/"; done
  mkdir -p "$run"/{7PLUS,AUTOBIN,USERBMP,TMP,MAILS,REMOTE}
  local pipe="\\PIPE\\QVIDLE$$$label"
  sed -i "s/^ChannelAnz=.*/ChannelAnz=10/" "$run/QVLK.INI"
  sed -i "s/^TncPipeName=.*/TncPipeName=${pipe//\\/\\\\}/" "$run/QVLK.INI"
  if [ -n "${QV_IDLE_BUFSIZE:-}" ]; then
    for d in 1 2 3 4 5 6 7 8 9 A; do echo "S${d}BufSize=$QV_IDLE_BUFSIZE"; done >>"$run/QVLK.INI"
  fi
  printf 'air bitrate=1200\ntnc N0AAA channels=10\n' >"$run/idle.scn"
  (cd "$run" && exec "$dir/tncsim" --socket "$pipe" idle.scn >tncsim.log 2>&1) &
  children+=($!)
  for _ in $(seq 1 100); do grep -q '^ready' "$run/tncsim.log" 2>/dev/null && break; sleep 0.1; done
  (cd "$run" && QT_QPA_PLATFORM=offscreen exec "$dir/QVLK" /N001 >qvlk.log 2>&1) &
  pids+=($!) labels+=("QVLK ($label: $dir), 10 channels in hostmode, no traffic")
}

# start_pair: Dire Wolf on a silent audio input, kissterm on its KISS port.
start_pair() {
  local run="$work/pair" port
  mkdir -p "$run"
  mkfifo "$run/audio"
  port=$((20000 + RANDOM % 29000))
  printf 'ADEVICE stdin null\nARATE 44100\nACHANNELS 1\nCHANNEL 0\nMYCALL N0DW\nMODEM 1200\nAGWPORT 0\nKISSPORT %s\n' \
    "$port" >"$run/dw.conf"
  # Opened for reading and writing: no writer is needed, nothing is ever heard.
  (cd "$run" && exec 3<>audio && HOME="$run" exec direwolf -c dw.conf -t 0 -q hd stdin <&3 \
    >dw.log 2>&1) &
  children+=($!)
  for _ in $(seq 1 100); do grep -q "KISS TCP client application 0 on port $port" "$run/dw.log" \
    2>/dev/null && break; sleep 0.1; done
  (cd "$run" && QT_QPA_PLATFORM=offscreen exec "$bin/kissterm" 127.0.0.1 "$port" >kissterm.log 2>&1) &
  pids+=($!) labels+=("kissterm (our own minimal Qt KISS terminal) on Dire Wolf's KISS port, nothing heard")
}

start_qvlk after "$bin"
if [ -n "${QV_IDLE_BEFORE:-}" ]; then start_qvlk before "$(cd "$QV_IDLE_BEFORE" && pwd)"; fi
if [ -n "${QV_IDLE_PAIR:-}" ]; then start_pair; fi
sleep "$settle"
measures=()
for i in "${!pids[@]}"; do
  "$here/measure-idle.sh" "${pids[$i]}" "$secs" >"$work/measure.$i" &
  measures+=($!)
done
for m in "${measures[@]}"; do wait "$m"; done
for i in "${!pids[@]}"; do
  echo "${labels[$i]}:"
  cat "$work/measure.$i"
done
