#!/usr/bin/env bash
# CPU, wakeups and resident memory of one running process, read from /proc.
#   measure-idle.sh <pid> [seconds=60]
# CPU: utime + stime of /proc/<pid>/stat over the interval, as a share of one
# core. Wakeups: the voluntary and involuntary context switches of every
# thread (/proc/<pid>/task/*/status) over the interval, per second; a thread
# that sleeps and is woken counts once per wake.
set -euo pipefail
pid="${1:?usage: measure-idle.sh <pid> [seconds]}"
secs="${2:-60}"
hz="$(getconf CLK_TCK)"

cpu_ticks() { awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$pid/stat"; }
switches() {
  cat /proc/"$pid"/task/*/status 2>/dev/null |
    awk '/^(non)?voluntary_ctxt_switches:/ { s += $2 } END { print s + 0 }'
}
per_thread() {
  for t in /proc/"$pid"/task/*; do
    printf '%s %s\n' "$(tr " " _ <"$t/comm" 2>/dev/null)" \
      "$(awk '/ctxt_switches:/ { s += $2 } END { print s + 0 }' "$t/status" 2>/dev/null)"
  done | sort
}

c0="$(cpu_ticks)" w0="$(switches)"
per_thread >"/tmp/idle.$$.0"
t0="$(date +%s.%N)"
sleep "$secs"
t1="$(date +%s.%N)"
c1="$(cpu_ticks)" w1="$(switches)"
per_thread >"/tmp/idle.$$.1"
rss="$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status")"
awk -v c0="$c0" -v c1="$c1" -v w0="$w0" -v w1="$w1" -v t0="$t0" -v t1="$t1" -v hz="$hz" \
  -v rss="$rss" -v pid="$pid" 'BEGIN {
    d = t1 - t0
    printf "pid %s over %.1f s: CPU %.3f %% of one core, %.1f wakeups/s, resident %.1f MB\n",
      pid, d, 100 * (c1 - c0) / hz / d, (w1 - w0) / d, rss / 1024
  }'
# Wakeups per second by thread name.
join -a 1 <(awk '{ a[$1] += $2 } END { for (k in a) print k, a[k] }' "/tmp/idle.$$.0" | sort) \
  <(awk '{ a[$1] += $2 } END { for (k in a) print k, a[k] }' "/tmp/idle.$$.1" | sort) |
  awk -v d="$secs" '{ printf "  %-16s %.1f/s\n", $1, ($3 - $2) / d }'
rm -f "/tmp/idle.$$.0" "/tmp/idle.$$.1"
