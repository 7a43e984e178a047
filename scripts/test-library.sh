#!/usr/bin/env bash
# Installs the rich-view library into a staging folder, builds
# examples/hello-richview against that install alone (a copy of the example
# outside the source tree, so nothing of the tree can be found by accident)
# and takes the example's screenshot; the example sets no C++ standard, so the
# package's targets must require C++20 themselves. Also builds it once with
# pkg-config.
#
# Then the widgets for Qt programs: a Qt program of its own
# (tests/richview_qt/outside-project) that puts the widget in a QSplitter
# beside a QTextEdit, loads a page and checks the widget's signals with
# QSignalSpy, built against the staged install once with find_package and
# once with pkg-config and run (its exit status tells); and the two Qt
# examples (examples/richview-editor, examples/richview-browser) built from
# copies and each made to take its screenshot, the browser's once more on a
# screen of twice the pixels, which must give a picture twice as wide.
# Usage: scripts/test-library.sh [SCREENSHOT.png]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
shot=${1:-}

cmake --preset release >/dev/null
cmake --build --preset release --target richview richview_qt >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
stage=$work/stage
cmake --install build/release --component richview-dev --prefix "$stage" >/dev/null
cp -r examples/hello-richview "$work/src"
# The consumer sets no C++ standard: the package's targets must ask for C++20
# themselves (the compiler's own default is older).
if grep -q 'CXX_STANDARD\|cxx_std_' "$work/src/CMakeLists.txt"; then
  echo "the example sets a C++ standard of its own"; exit 1
fi

cmake -S "$work/src" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH="$stage" >/dev/null
cmake --build "$work/build" >/dev/null

version=$(sed -n 's/^project(quorix_smilies VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[ "$("$work/build/hello-richview" --version)" = "hello-richview on the rich-view library $version" ]

png=$work/hello-richview.png
QT_QPA_PLATFORM=offscreen "$work/build/hello-richview" --screenshot "$png"
[ "$(head -c 8 "$png" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || { echo "no PNG screenshot"; exit 1; }

# The same program built from the pkg-config file.
export PKG_CONFIG_PATH="$(dirname "$(find "$stage" -name quorix-richview.pc)")"
[ "$(pkg-config --modversion quorix-richview)" = "$version" ]
# shellcheck disable=SC2046
c++ -std=c++20 -fPIC "$work/src/main.cpp" -o "$work/hello-pc" $(pkg-config --cflags --libs quorix-richview)
[ "$("$work/hello-pc" --version)" = "hello-richview on the rich-view library $version" ]

# --- the widgets for Qt programs ---
export QT_QPA_PLATFORM=offscreen
[ "$(pkg-config --modversion quorix-richview-qt)" = "$version" ]
cp -r tests/richview_qt/outside-project "$work/check"
cmake -S "$work/check" -B "$work/check-build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH="$stage" >/dev/null
cmake --build "$work/check-build" >/dev/null
"$work/check-build/richview-widget-check"
# shellcheck disable=SC2046
c++ -std=c++20 -fPIC "$work/check/main.cpp" -o "$work/check-pc" $(pkg-config --cflags --libs quorix-richview-qt Qt6Test)
"$work/check-pc"

# The width a PNG file's header gives.
png_width() { od -An -tu1 -j16 -N4 "$1" | awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4 }'; }
is_png() { [ "$(head -c 8 "$1" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ]; }

cat > "$work/page.html" <<'PAGE'
<!DOCTYPE html>
<html><body><h1>A page</h1><p>With <a href="other.html">a link to another page</a> and
<a href="https://example.org/">one outside</a>.</p></body></html>
PAGE
for example in richview-editor richview-browser; do
  cp -r "examples/$example" "$work/$example"
  if grep -q 'CXX_STANDARD\|cxx_std_' "$work/$example/CMakeLists.txt"; then
    echo "$example sets a C++ standard of its own"; exit 1
  fi
  cmake -S "$work/$example" -B "$work/$example-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_PREFIX_PATH="$stage" >/dev/null
  cmake --build "$work/$example-build" >/dev/null
  "$work/$example-build/$example" "$work/page.html" --screenshot "$work/$example.png"
  is_png "$work/$example.png" || { echo "$example: no PNG screenshot"; exit 1; }
done
QT_SCALE_FACTOR=2 "$work/richview-browser-build/richview-browser" "$work/page.html" --screenshot "$work/browser-2x.png"
[ "$(png_width "$work/browser-2x.png")" -eq $((2 * $(png_width "$work/richview-browser.png"))) ] ||
  { echo "richview-browser: the 2x screenshot is not twice as wide"; exit 1; }

if [ -n "$shot" ]; then
  case "$shot" in /*) ;; *) shot=$root/$shot ;; esac
  cp "$png" "$shot"
fi
echo "library install, examples (hello, Qt widgets, editor, browser) built outside, screenshots: ok"
