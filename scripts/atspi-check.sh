#!/usr/bin/env bash
# What a screen reader sees of the viewer and of the editor, in a real
# session: an Xvfb display, a D-Bus session bus and the AT-SPI bus of its
# own, the viewer on a smilies set, and the demo's editor and the editor
# example (examples/richview-editor, a QMainWindow around the component's
# editor widget) on a small document, each walked through AT-SPI with pyatspi (scripts/atspi_check.py), which
# prints the roles, names, text, caret, selection, a link and a picture, and
# fails when what a reader needs is missing. Not part of the test suite: it
# needs a whole accessibility stack, which it installs when it is missing.
# Usage: scripts/atspi-check.sh [BUILD_DIR [SET_DIR]]
#   BUILD_DIR  default build/release
#   SET_DIR    default samples/default
#   ATSPI_CHECK_DISPLAY=N uses display :N instead of a free one Xvfb picks.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/release}
set_dir=${2:-$root/samples/default}
viewer=$build/app/quorix-smilies
demo=$build/tools/quorix-richview-demo
example=$build/examples/richview-editor/richview-editor

# pyatspi is Debian's, for the system's own Python.
python=/usr/bin/python3
[ -x "$python" ] || python=python3
need=()
command -v Xvfb >/dev/null || need+=(xvfb)
command -v dbus-run-session >/dev/null || need+=(dbus dbus-bin)
[ -x /usr/libexec/at-spi-bus-launcher ] || need+=(at-spi2-core)
"$python" -c 'import pyatspi' 2>/dev/null || need+=(python3-pyatspi)
if [ ${#need[@]} -gt 0 ]; then
  echo "atspi-check: installing ${need[*]}" >&2
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo=sudo
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${need[@]}" >/dev/null
fi
for program in "$viewer" "$demo" "$example"; do
  [ -x "$program" ] || { echo "atspi-check: $program is not built" >&2; exit 1; }
done

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

if [ -n "${ATSPI_CHECK_DISPLAY:-}" ]; then
  Xvfb ":$ATSPI_CHECK_DISPLAY" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  echo "$ATSPI_CHECK_DISPLAY" >"$work/display"
  sleep 1
else
  # Xvfb picks a free display itself and writes its number on the given fd.
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
fi
[ -s "$work/display" ] && kill -0 "$xvfb_pid" 2>/dev/null || { echo "atspi-check: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -1 "$work/display")"

# The editor's document: two paragraphs of plain text.
printf 'Hello screen reader\nSecond line of text\n' >"$work/small.txt"

export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$work
# Qt's bridge to AT-SPI comes up without asking the desktop's settings.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 NO_AT_BRIDGE=0

dbus-run-session -- bash -s "$viewer" "$demo" "$example" "$set_dir" "$work" "$root/scripts/atspi_check.py" "$python" <<'SESSION'
set -euo pipefail
viewer=$1 demo=$2 example=$3 set_dir=$4 work=$5 check=$6 python=$7
pids=()
stop() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
}
trap stop EXIT
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/bus.log" 2>&1 &
pids+=($!)
sleep 1
"$viewer" --dir "$set_dir" >"$work/viewer.log" 2>&1 &
pids+=($!)
"$demo" "$work/small.txt" --edit >"$work/demo.log" 2>&1 &
pids+=($!)
"$example" "$work/small.txt" >"$work/example.log" 2>&1 &
pids+=($!)
status=0
"$python" "$check" "$(basename "$demo")" "$(basename "$example")" || status=$?
if [ "$status" -ne 0 ]; then
  echo "--- viewer's output" >&2
  cat "$work/viewer.log" >&2
  echo "--- editor's output" >&2
  cat "$work/demo.log" >&2
  echo "--- editor example's output" >&2
  cat "$work/example.log" >&2
fi
exit "$status"
SESSION
