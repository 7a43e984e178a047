#!/usr/bin/env bash
# Starts the viewer in a real window on an Xvfb display of its own (no window
# manager needed) and checks that the window carries the program's icon: its
# _NET_WM_ICON property holds the 48 and the 128 pixel pictures. Prints the
# icon sizes the property holds. Needs Xvfb, xdotool and xprop.
# Usage: scripts/check-window-icon.sh [VIEWER [SET_DIR]]
#   VIEWER   default build/release/app/quorix-smilies
#   SET_DIR  a smilies set to show, default samples/minimal
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
viewer=${1:-$root/build/release/app/quorix-smilies}
set_dir=${2:-$root/samples/minimal}

work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# Starts Xvfb on a free display and the viewer on it, and finds the viewer's
# window (in $window); false when none appeared.
start_viewer() {
  # Xvfb picks a free display itself and writes its number on the given fd.
  rm -f "$work/display"
  Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  [ -s "$work/display" ] || { echo "check-window-icon: Xvfb did not start" >&2; return 1; }
  export DISPLAY=":$(head -1 "$work/display")"
  export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$work
  # The number comes as the server starts; on a loaded machine its first
  # connection may still be refused a moment after: wait until it answers.
  for _ in $(seq 100); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done

  "$viewer" --dir "$set_dir" >"$work/viewer.log" 2>&1 &
  local viewer_pid=$!
  pids+=("$viewer_pid")
  window=""
  for _ in $(seq 200); do
    window=$(xdotool search --onlyvisible --pid "$viewer_pid" --name "Quorix smilies viewer" 2>/dev/null | head -1 || true)
    [ -n "$window" ] && return 0
    kill -0 "$viewer_pid" 2>/dev/null || break
    sleep 0.1
  done
  return 1
}

# A display that another server on this machine was just leaving can refuse
# the viewer (seen under load, now and then): once more on a fresh one before
# the window counts as missing.
if ! start_viewer && ! start_viewer; then
  echo "check-window-icon: no viewer window appeared" >&2
  cat "$work/viewer.log" >&2
  exit 1
fi

# xprop draws each picture of the property after a line "Icon (W x H):".
# The window may be found a moment before the toolkit has written all its
# properties on a loaded machine: read again for a while before giving up.
sizes=""
for _ in $(seq 50); do
  sizes=$(xprop -id "$window" _NET_WM_ICON 2>/dev/null | sed -n 's/.*Icon (\([0-9]*\) x \([0-9]*\)):.*/\1x\2/p' | sort -n -u | tr '\n' ' ')
  case " $sizes " in *" 48x48 "*" 128x128 "*) break ;; esac
  sleep 0.1
done
echo "_NET_WM_ICON of window $window: ${sizes:-none}"
for want in 48x48 128x128; do
  case " $sizes " in
    *" $want "*) ;;
    *) echo "check-window-icon: no $want picture in the window's icon" >&2; exit 1 ;;
  esac
done
