#!/usr/bin/env bash
# Builds the Debian package in a build folder of its own, build/package (the
# package preset: the programs, their manual pages and documents, no tests or
# benchmarks, hardened as Debian builds its packages), and prints its path.
# Used by scripts/test-package.sh and scripts/lintian.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset package >/dev/null
cmake --build --preset package >/dev/null
(cd build/package && cpack -G DEB >/dev/null)
version=$(sed -n 's/^project(quorix_smilies VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
deb="$PWD/build/package/quorix-smilies_${version}-1_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || { echo "no package $deb" >&2; exit 1; }
echo "$deb"
