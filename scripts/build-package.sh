#!/usr/bin/env bash
# Builds the Debian packages in a build folder of their own, build/package (the
# package preset: the programs, their manual pages and documents, the
# rich-view library and its development files, no tests or benchmarks,
# hardened as Debian builds its packages), and prints their paths, one a
# line: the programs (quorix-smilies), the library (libquorix-richview
# named after its SONAME) and its development files (libquorix-richview-dev).
# Used by scripts/test-package.sh, scripts/test-library.sh and
# scripts/lintian.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset package >/dev/null
cmake --build --preset package >/dev/null
rm -f build/package/*.deb
(cd build/package && cpack -G DEB >/dev/null)
version=$(sed -n 's/^project(quorix_smilies VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
# The SONAME's version is the project's major.minor (cmake/shared_library.cmake).
soversion=${version%.*}
arch=$(dpkg --print-architecture)
for name in quorix-smilies "libquorix-richview$soversion" libquorix-richview-dev; do
  deb="$PWD/build/package/${name}_${version}-1_${arch}.deb"
  [ -f "$deb" ] || { echo "no package $deb" >&2; exit 1; }
  echo "$deb"
done
