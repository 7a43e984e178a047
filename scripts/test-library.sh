#!/usr/bin/env bash
# Installs the rich-view library into a staging folder, builds
# examples/hello-richview against that install alone (a copy of the example
# outside the source tree, so nothing of the tree can be found by accident)
# and takes the example's screenshot; the example sets no C++ standard, so the
# package's targets must require C++20 themselves. Also builds it once with
# pkg-config.
# Usage: scripts/test-library.sh [SCREENSHOT.png]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
shot=${1:-}

cmake --preset release >/dev/null
cmake --build --preset release --target richview >/dev/null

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

if [ -n "$shot" ]; then
  case "$shot" in /*) ;; *) shot=$root/$shot ;; esac
  cp "$png" "$shot"
fi
echo "library install, example build and screenshot: ok"
