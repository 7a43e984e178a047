#!/usr/bin/env bash
# Installs the rich-view library (the runtime and development components)
# into a staging folder, builds examples/hello-richview against that install
# alone (a copy of the example outside the source tree, so nothing of the
# tree can be found by accident), once with find_package and once with
# pkg-config, runs both with the dynamic linker pointed at the stage only, and
# takes the example's screenshot. The example sets no C++ standard, so the
# package's targets must require C++20 themselves.
# With Doxygen present, the reference pages are made (which fails on an
# undocumented public entity) and must be installed with the headers.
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
targets=(richview_shared richview_qt)
if command -v doxygen >/dev/null; then targets+=(docs); fi
cmake --build --preset release --target "${targets[@]}" >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
stage=$work/stage
for component in richview richview-dev; do
  cmake --install build/release --component "$component" --prefix "$stage" >/dev/null
done
version=$(sed -n 's/^project(quorix_smilies VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
soversion=${version%.*}
lib=$(find "$stage" -name "libquorix-richview.so.$version")
[ -n "$lib" ] || { echo "no libquorix-richview.so.$version in the stage"; exit 1; }
libdir=$(dirname "$lib")
[ "$(readelf -d "$lib" | sed -n 's/.*Library soname: \[\(.*\)\]/\1/p')" = "libquorix-richview.so.$soversion" ]
[ "$(readlink "$libdir/libquorix-richview.so")" = "libquorix-richview.so.$soversion" ]
if command -v doxygen >/dev/null && [ ! -s "$stage/share/doc/libquorix-richview-dev/reference/index.html" ]; then
  echo "no reference pages in the stage"; exit 1
fi
if find "$stage" -name '*.a' | grep -q .; then
  echo "static archives installed: $(find "$stage" -name '*.a')"; exit 1
fi

cp -r examples/hello-richview "$work/src"
# The consumer sets no C++ standard: the package's targets must ask for C++20
# themselves (the compiler's own default is older).
if grep -q 'CXX_STANDARD\|cxx_std_' "$work/src/CMakeLists.txt"; then
  echo "the example sets a C++ standard of its own"; exit 1
fi

# Checks that PROGRAM was linked to the shared library, finds it only
# through LD_LIBRARY_PATH (no run path into the stage) and reports the
# library's version.
check_program() {
  local program=$1
  # Read whole first: grep -q leaving the pipe early would fail it under pipefail.
  local needed
  needed=$(readelf -d "$program")
  grep -q "Shared library: \[libquorix-richview.so.$soversion\]" <<<"$needed" ||
    { echo "$program does not load libquorix-richview.so.$soversion"; exit 1; }
  if "$program" --version >/dev/null 2>&1; then
    echo "$program runs without the stage on LD_LIBRARY_PATH"; exit 1
  fi
  [ "$(LD_LIBRARY_PATH="$libdir" "$program" --version)" = "hello-richview on the rich-view library $version" ]
}

# With CMake: the build's own run path would point into the stage; without
# it the program must rely on the dynamic linker, as an installed one does.
cmake -S "$work/src" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_PREFIX_PATH="$stage" \
  -DCMAKE_SKIP_BUILD_RPATH=ON >/dev/null
cmake --build "$work/build" >/dev/null
check_program "$work/build/hello-richview"

png=$work/hello-richview.png
LD_LIBRARY_PATH="$libdir" QT_QPA_PLATFORM=offscreen "$work/build/hello-richview" --screenshot "$png"
[ "$(head -c 8 "$png" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || { echo "no PNG screenshot"; exit 1; }

# The same program built from the pkg-config file.
export PKG_CONFIG_PATH="$libdir/pkgconfig"
[ "$(pkg-config --modversion quorix-richview)" = "$version" ]
# shellcheck disable=SC2046
c++ -std=c++20 "$work/src/main.cpp" -o "$work/hello-pc" $(pkg-config --cflags --libs quorix-richview)
check_program "$work/hello-pc"

# --- the widgets for Qt programs ---
export QT_QPA_PLATFORM=offscreen LD_LIBRARY_PATH="$libdir"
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
