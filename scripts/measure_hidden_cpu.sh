#!/usr/bin/env bash
# What the viewer costs while nobody looks at it: the CPU time and the
# voluntary context switches (wake-ups) of the viewer's process, over equal
# spans, with its window shown, unmapped, minimised and moved wholly off the
# screen, on a page of 100 animated smilies (the sample set's animated GIFs
# repeated). Runs on its own Xvfb display, with openbox as the window manager
# when it is installed (minimising needs one).
#
#   scripts/measure_hidden_cpu.sh [VIEWER] [SECONDS]
#
# VIEWER defaults to build/release/app/quorix-smilies (another build can be
# measured on the same set), SECONDS (each span) to 10. Needs Xvfb, xdotool
# and bc, and build/release/tools/quorix-smilies-tool to pick the animated
# GIFs. Set DISPLAY_NUMBER to use another display than :97.
set -euo pipefail
cd "$(dirname "$0")/.."
viewer=$(realpath "${1:-build/release/app/quorix-smilies}")
span=${2:-10}
tool=build/release/tools/quorix-smilies-tool
display=":${DISPLAY_NUMBER:-97}"
if [ ! -x "$tool" ]; then
  echo "measure_hidden_cpu.sh: build $tool first" >&2
  exit 2
fi

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# The set: 100 animated smilies, one group.
set_dir=$work/set
mkdir -p "$set_dir"
animated=()
for gif in samples/default/*.gif; do
  frames=$("$tool" gif-info "$gif" | grep -c '"delay"' || true)
  if [ "$frames" -gt 1 ]; then animated+=("$gif"); fi
done
if [ ${#animated[@]} -eq 0 ]; then
  echo "measure_hidden_cpu.sh: no animated GIF in samples/default" >&2
  exit 1
fi
{
  printf '\xef\xbb\xbfwidth=560\nheight=420\n\n[Animated]\n'
  for i in $(seq 0 99); do
    cp "${animated[$((i % ${#animated[@]}))]}" "$set_dir/a$i.gif"
    echo "a$i.gif|(:a$i:)"
  done
} > "$set_dir/Smilies_serv.txt"

Xvfb "$display" -screen 0 1600x1000x24 >/dev/null 2>&1 &
pids+=($!)
export DISPLAY=$display
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$work}
sleep 1
wm=""
if command -v openbox >/dev/null; then
  openbox >/dev/null 2>&1 &
  wm=$!
  pids+=("$wm")
  sleep 1
fi

"$viewer" --dir "$set_dir" 2>/dev/null &
viewer_pid=$!
pids+=("$viewer_pid")
sleep 3
window=$(xdotool search --all --pid "$viewer_pid" --name "Quorix smilies viewer" | head -1)

ticks() { awk '{ print $14 + $15 }' "/proc/$viewer_pid/stat"; }
wakeups() { cat /proc/"$viewer_pid"/task/*/status | awk '/^voluntary_ctxt_switches/ { s += $2 } END { print s }'; }
hz=$(getconf CLK_TCK)
measure() {
  local c0 w0 c1 w1
  c0=$(ticks)
  w0=$(wakeups)
  sleep "$span"
  c1=$(ticks)
  w1=$(wakeups)
  printf '%-22s CPU %6.2f s in %s s (%5.1f %%)   wake-ups %7.1f /s\n' "$1" \
    "$(echo "($c1 - $c0) / $hz" | bc -l)" "$span" "$(echo "($c1 - $c0) * 100 / $hz / $span" | bc -l)" \
    "$(echo "($w1 - $w0) / $span" | bc -l)"
}

measure "shown"
xdotool windowunmap "$window"
sleep 1
measure "unmapped"
xdotool windowmap "$window"
sleep 1
measure "mapped again"
if [ -n "$wm" ]; then
  xdotool windowminimize "$window"
  sleep 1
  measure "minimised"
  xdotool windowactivate "$window"
  sleep 1
  measure "restored"
  # A window manager keeps part of a window on the screen: off the screen
  # is measured without one.
  kill "$wm"
  sleep 1
fi
xdotool windowmove "$window" -2000 -2000
sleep 1
measure "off the screen"
xdotool windowmove "$window" 10 10
sleep 1
measure "back on the screen"
