#!/usr/bin/env bash
# Installs everything the project needs to build, test, benchmark and fuzz on
# Debian 12. Idempotent: when every package is already present it does nothing.
set -euo pipefail

packages=(
  build-essential g++ cmake ninja-build pkg-config git
  clang libclang-rt-14-dev
  qt6-base-dev
  # lrelease, which makes the viewer's translations; lupdate, which
  # scripts/update-translations.sh runs.
  qt6-l10n-tools
  libjpeg62-turbo-dev
  libgtest-dev libgmock-dev
  libbenchmark-dev
  libgif-dev
  nlohmann-json3-dev
  zlib1g-dev
  # The bidirectional algorithm (GNU FriBidi), and Unicode's own test cases
  # of it that the conformance test runs.
  libfribidi-dev unicode-data
  fonts-liberation2 fonts-dejavu-core fontconfig
  # Fallback faces for what the styles' fonts lack: Arabic, Hebrew,
  # Devanagari and other scripts, common symbols, Chinese and Japanese.
  fonts-noto-core fonts-noto-cjk
  xvfb xauth
  # The Debian package: its dependencies read from the binaries, its menu
  # entry validated and its manual pages looked up once installed; the
  # window's icon read from a real window.
  dpkg-dev file desktop-file-utils man-db
  x11-utils xdotool
  # The check that the rich-view folders include one another in one direction.
  python3
  # The HTML5 parser the rich-view component reads HTML pages with.
  libgumbo-dev
  # The PDF tools the printing tests read the written pages with.
  poppler-utils
  # The rich-view library's reference pages, made from its installed headers
  # (the build checks that every public class and function is documented).
  doxygen
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "install-deps: installing ${missing[*]}" >&2
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
