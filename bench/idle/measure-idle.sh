#!/usr/bin/env bash
# CPU, wakeups and resident memory of one running process, read from /proc.
#   measure-idle.sh <pid> [seconds=60]
# CPU: utime + stime of /proc/<pid>/stat over the interval, as a share of one
# core. Wakeups: the voluntary and involuntary context switches of every
# thread (/proc/<pid>/task/*/status) over the interval, per second; a thread
# that sleeps and is woken counts once per wake. The run time of every thread
# (/proc/<pid>/task/*/schedstat, in ns) gives the CPU share once more, finer
# than the stat's clock ticks (10 ms: 0.017 % of a minute), in total and per
# thread.
set -euo pipefail
pid="${1:?usage: measure-idle.sh <pid> [seconds]}"
secs="${2:-60}"
hz="$(getconf CLK_TCK)"

cpu_ticks() { awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$pid/stat"; }
# "tid name switches involuntary run-ns" for every thread.
per_thread() {
  for t in /proc/"$pid"/task/*; do
    printf '%s %s %s %s\n' "${t##*/}" "$(tr " " _ <"$t/comm" 2>/dev/null)" \
      "$(awk '/^voluntary_ctxt_switches:/ { v = $2 } /^nonvoluntary_ctxt_switches:/ { n = $2 }
        END { print v + n, n + 0 }' "$t/status" 2>/dev/null)" \
      "$(awk '{ print $1 }' "$t/schedstat" 2>/dev/null)"
  done
}

c0="$(cpu_ticks)"
per_thread >"/tmp/idle.$$.0"
t0="$(date +%s.%N)"
sleep "$secs"
t1="$(date +%s.%N)"
c1="$(cpu_ticks)"
per_thread >"/tmp/idle.$$.1"
rss="$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status")"
# By thread id: a thread started meanwhile counts from 0; one that ended
# meanwhile (Qt's pooled threads end after 30 s idle) is left out, its last
# wakes with it. The main thread is listed as main_thread, the others by name.
# The involuntary switches (preemptions by other programs on a loaded
# machine, not wakes the program asked for) are given in brackets.
awk -v c0="$c0" -v c1="$c1" -v t0="$t0" -v t1="$t1" -v hz="$hz" -v rss="$rss" -v pid="$pid" '
  FNR == NR { before[$1] = $3; beforeN[$1] = $4; beforeR[$1] = $5; next }
  {
    d = $3 - ($1 in before ? before[$1] : 0); total += d
    n = $4 - ($1 in beforeN ? beforeN[$1] : 0); preempted += n
    r = $5 - ($1 in beforeR ? beforeR[$1] : 0); run += r
    name = $1 == pid ? "main_thread" : $2
    byName[name] += d; byNameN[name] += n; byNameR[name] += r
  }
  END {
    secs = t1 - t0
    printf "pid %s over %.1f s: CPU %.3f %% of one core (run time %.4f %%), %.1f wakeups/s (%.1f of them preemptions), resident %.1f MB\n",
      pid, secs, 100 * (c1 - c0) / hz / secs, 100 * run / 1e9 / secs, total / secs, preempted / secs, rss / 1024
    for (k in byName)
      printf "  %-16s %.1f/s (%.1f), run time %.4f %%, %.0f us a wake\n", k, byName[k] / secs,
        byNameN[k] / secs, 100 * byNameR[k] / 1e9 / secs, byName[k] ? byNameR[k] / 1e3 / byName[k] : 0
  }' "/tmp/idle.$$.0" "/tmp/idle.$$.1"
rm -f "/tmp/idle.$$.0" "/tmp/idle.$$.1"
