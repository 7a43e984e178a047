#!/usr/bin/env bash
# Times whole programs side by side on a shared, noisy machine: the commands
# run in turn, round after round, so that a change of load falls on all of
# them alike. Prints, per command, the median CPU time (perf stat task-clock)
# and the median wall time over the rounds. Needs perf.
# Usage: scripts/time_alternating.sh ROUNDS 'COMMAND 1' 'COMMAND 2' ...
#   e.g. scripts/time_alternating.sh 30 'build/release/bench/bare_window b.png' \
#          'build/release/app/quorix-smilies --dir samples/default --screenshot v.png'
# QT_QPA_PLATFORM defaults to offscreen.
set -euo pipefail
if [ $# -lt 2 ]; then
  sed -n '2,9p' "$0" | sed 's/^# \{0,1\}//' >&2
  exit 2
fi
rounds=$1
shift
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for _ in $(seq "$rounds"); do
  for k in $(seq 0 $(($# - 1))); do
    command=${*:$((k + 1)):1}
    # shellcheck disable=SC2086  # the command is split into its words on purpose
    perf stat -x, -e task-clock $command 2>&1 >/dev/null | awk -F, '/task-clock/ { print $1 }' >>"$work/cpu.$k"
    start=$(date +%s%N)
    # shellcheck disable=SC2086
    $command >/dev/null 2>&1
    end=$(date +%s%N)
    echo $(((end - start) / 1000)) >>"$work/wall.$k"
  done
done

median() { sort -n "$1" | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
for k in $(seq 0 $(($# - 1))); do
  printf 'CPU %7.2f ms  wall %7.2f ms  %s\n' "$(median "$work/cpu.$k")" \
    "$(awk '{ print $1 / 1000 }' "$work/wall.$k" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }')" \
    "${*:$((k + 1)):1}"
done
