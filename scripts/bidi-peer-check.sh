#!/usr/bin/env bash
# Compares the editor with a QTextEdit on lines that mix right-to-left and
# left-to-right text, in real windows on an Xvfb display of its own (no
# window manager), driven with xdotool. Both show the same one-line text file
# in the same font; for each line the script
#   - steps forward (Right, or Left in a right-to-left paragraph) from the
#     line's start and types a mark after each step,
#   - goes End, Left, Left and types a mark,
#   - clicks every third column along the line and types a mark,
#   - double-clicks every sixth column and types a mark over the word,
# saving both after each mark (Ctrl+S) and comparing the texts, and writes
# screenshots (the caret after Right steps, a selection made with
# Shift+Right) into OUT_DIR to look at. Prints one line per difference and a
# summary per line; exits 1 when anything differed.
# Needs Xvfb, xdotool, g++ and Qt's development files (for the peer).
# Usage: scripts/bidi-peer-check.sh [DEMO [OUT_DIR]]
#   DEMO     default build/release/tools/quorix-richview-demo
#   OUT_DIR  default a new temporary folder (printed)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
demo=${1:-$root/build/release/tools/quorix-richview-demo}
out=${2:-$(mktemp -d)}
mkdir -p "$out"

work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# The peer, built here: a QTextEdit, and two helpers that read the screen.
peer=$work/bidi_peer
cat >"$work/bidi_peer.cpp" <<'PEER'
// The peer the script compares the editor with: a plain
// QTextEdit showing a text file in the editor's font, and two helpers that
// read the screen. Never part of the product.
//   bidi_peer edit FILE       the QTextEdit; Ctrl+S writes its text back to FILE
//   bidi_peer grab OUT.png    the whole screen as a picture
//   bidi_peer ink PNG X Y W H the first and last column and row in the
//                             rectangle holding anything darker than mid grey
#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QKeySequence>
#include <QPixmap>
#include <QScreen>
#include <QShortcut>
#include <QTextEdit>

#include <algorithm>
#include <cstdio>

namespace {

int Edit(const QString& path) {
  QFile in(path);
  if (!in.open(QIODevice::ReadOnly)) return 1;
  const QString text = QString::fromUtf8(in.readAll()).trimmed();
  QTextEdit edit;
  edit.setWindowTitle("bidi peer");
  edit.setFrameStyle(0);
  edit.document()->setDocumentMargin(0);
  // The editor's default text style: Arial (Liberation Sans here), 10 points.
  QFont font("Arial");
  font.setPointSize(10);
  edit.setFont(font);
  edit.setPlainText(text);
  QShortcut save(QKeySequence::Save, &edit);
  QObject::connect(&save, &QShortcut::activated, [&] {
    QFile out(path);
    if (out.open(QIODevice::WriteOnly | QIODevice::Truncate)) out.write(edit.toPlainText().toUtf8() + "\n");
  });
  edit.resize(460, 120);
  edit.show();
  return QApplication::exec();
}

int Grab(const QString& path) {
  QScreen* screen = QGuiApplication::primaryScreen();
  return screen && screen->grabWindow(0).save(path) ? 0 : 1;
}

int Ink(const QString& path, int x, int y, int w, int h) {
  const QImage image(path);
  int left = -1, right = -1, top = -1, bottom = -1;
  for (int cy = y; cy < y + h && cy < image.height(); ++cy)
    for (int cx = x; cx < x + w && cx < image.width(); ++cx)
      if (qGray(image.pixel(cx, cy)) < 128) {
        left = left < 0 ? cx : std::min(left, cx);
        right = std::max(right, cx);
        top = top < 0 ? cy : top;
        bottom = cy;
      }
  std::printf("%d %d %d %d\n", left, right, top, bottom);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = QApplication::arguments();
  if (args.size() == 3 && args[1] == "edit") return Edit(args[2]);
  if (args.size() == 3 && args[1] == "grab") return Grab(args[2]);
  if (args.size() == 7 && args[1] == "ink")
    return Ink(args[2], args[3].toInt(), args[4].toInt(), args[5].toInt(), args[6].toInt());
  std::fprintf(stderr, "usage: bidi_peer edit FILE | grab OUT.png | ink PNG X Y W H\n");
  return 2;
}
PEER
# shellcheck disable=SC2046
g++ -std=c++20 -fPIC -O1 "$work/bidi_peer.cpp" -o "$peer" $(pkg-config --cflags --libs Qt6Widgets)

rm -f "$work/display"
Xvfb -displayfd 3 -screen 0 1000x400x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "bidi-peer-check: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -1 "$work/display")"
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR=$work
for _ in $(seq 100); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done

# The first visible window of process $1 (waits for it).
window_of() {
  local w=""
  for _ in $(seq 200); do
    w=$(xdotool search --onlyvisible --pid "$1" 2>/dev/null | head -1 || true)
    [ -n "$w" ] && { echo "$w"; return 0; }
    sleep 0.1
  done
  return 1
}

# Starts both programs on $work/ours.txt and $work/peer.txt; sets demo_win,
# peer_win and the line's place in each: ours_left, peer_left (first ink
# column), ours_y, peer_y (the line's middle row).
start_both() {
  "$demo" "$work/ours.txt" --edit --width 480 --height 220 >"$work/demo.log" 2>&1 &
  demo_pid=$!
  pids+=("$demo_pid")
  "$peer" edit "$work/peer.txt" >"$work/peer.log" 2>&1 &
  peer_pid=$!
  pids+=("$peer_pid")
  demo_win=$(window_of "$demo_pid")
  peer_win=$(window_of "$peer_pid")
  xdotool windowmove --sync "$demo_win" 0 0
  xdotool windowmove --sync "$peer_win" 500 0
  sleep 1
  # Away from both windows, so that no hover changes what is drawn.
  xdotool mousemove 990 390
  sleep 0.3
  "$peer" grab "$work/screen.png"
  # The editor's page starts below the demo's menu and tool bar.
  read -r ours_left _ ours_top ours_bottom < <("$peer" ink "$work/screen.png" 0 60 480 150)
  read -r peer_left _ peer_top peer_bottom < <("$peer" ink "$work/screen.png" 500 0 455 100)
  ours_y=$(((ours_top + ours_bottom) / 2))
  peer_y=$(((peer_top + peer_bottom) / 2))
}

stop_both() {
  kill "$demo_pid" "$peer_pid" 2>/dev/null || true
  wait "$demo_pid" "$peer_pid" 2>/dev/null || true
}

# Runs the xdotool commands "$@" (a function name and its arguments) in one
# window ($1: ours or peer), then types the mark, saves, reads the text back
# and takes the mark out again. Prints the saved line.
marked() {
  local who=$1
  shift
  local win file
  if [ "$who" = ours ]; then win=$demo_win; file=$work/ours.txt; else win=$peer_win; file=$work/peer.txt; fi
  xdotool windowfocus --sync "$win" 2>/dev/null || true
  "$@" "$who"
  xdotool type --delay 30 "|"
  xdotool key --delay 30 ctrl+s
  sleep 0.4
  head -1 "$file"
  xdotool key --delay 30 ctrl+z
  sleep 0.1
}

steps_forward() {  # n then who
  xdotool key --delay 20 ctrl+Home
  [ "$1" -gt 0 ] && xdotool key --delay 20 --repeat "$1" "$forward"
  return 0
}
end_left_left() { xdotool key --delay 20 End Left Left; }
click_at() {  # dx then who: a click dx columns right of the line's first ink
  local x y
  if [ "$2" = ours ]; then x=$((ours_left + $1)); y=$ours_y; else x=$((500 + (peer_left - 500) + $1)); y=$peer_y; fi
  xdotool mousemove "$x" "$y" click 1
  xdotool mousemove 990 390
}
double_click_at() {
  local x y
  if [ "$2" = ours ]; then x=$((ours_left + $1)); y=$ours_y; else x=$((peer_left + $1)); y=$peer_y; fi
  xdotool mousemove "$x" "$y" click --repeat 2 --delay 60 1
  xdotool mousemove 990 390
}

differences=0
compare() {  # what, then the command
  local what=$1
  shift
  local a b
  a=$(marked ours "$@")
  b=$(marked peer "$@")
  checked=$((checked + 1))
  if [ "$a" != "$b" ]; then
    differences=$((differences + 1))
    failed=$((failed + 1))
    echo "  $what: ours \"$a\", QTextEdit \"$b\""
  fi
}

# Each line with the arrow that moves forward in its paragraph (Right in a
# left-to-right one, Left in a right-to-left one).
lines=(
  "Right ab مرحبا Zcd"
  "Left مرحبا abc عالم"
  "Left سعر 123 و ٤٥٦ فقط"
  "Left واحد اثنان ثلاثة أربعة"
  $'Left \u2066Quorix\u2069 هو عارض'
  $'Right ab \u202Dهو عارض\u202C cd'
  $'Left \u202Dهو عارض\u202C'
)
n=0
for entry in "${lines[@]}"; do
  forward=${entry%% *}
  line=${entry#* }
  n=$((n + 1))
  printf '%s\n' "$line" >"$work/ours.txt"
  printf '%s\n' "$line" >"$work/peer.txt"
  start_both
  "$peer" grab "$out/line$n-shown.png"
  checked=0
  failed=0
  length=$(printf '%s' "$line" | python3 -c 'import sys; print(len(sys.stdin.read()))')
  for k in $(seq 0 "$length"); do compare "$forward x$k" steps_forward "$k"; done
  compare "End Left Left" end_left_left
  read -r l r _ _ < <("$peer" ink "$work/screen.png" 500 0 455 100)
  width=$((r - l))
  for dx in $(seq 1 3 $((width - 1))); do compare "click at +$dx" click_at "$dx"; done
  for dx in $(seq 1 6 "$width"); do compare "double click at +$dx" double_click_at "$dx"; done
  # Screenshots to look at: the caret after four steps forward (each
  # window while it has the focus, so that its caret shows), and a
  # selection of three characters from there.
  for who in ours peer; do
    if [ $who = ours ]; then win=$demo_win; else win=$peer_win; fi
    xdotool windowfocus --sync "$win" 2>/dev/null || true
    steps_forward 4
    sleep 0.1
    "$peer" grab "$out/line$n-caret-after-4-$who.png"
    xdotool key --delay 20 "shift+$forward" "shift+$forward" "shift+$forward"
  done
  sleep 0.2
  "$peer" grab "$out/line$n-selection-4-7.png"
  echo "line $n \"$line\": $((checked - failed)) of $checked the same"
  stop_both
done
echo "screenshots in $out"
[ "$differences" -eq 0 ]
