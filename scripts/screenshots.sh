#!/usr/bin/env bash
# scripts/screenshots.sh [BUILD_DIR]: writes the README's screenshots again
# from the programs' own --screenshot, headless: the viewer on the bundled
# sample set and the rich-view demo on the mixed-script sample. Run it when
# the look changes, from a release build (default build/release).
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/release}"
viewer="$build/app/quorix-smilies"
demo="$build/tools/quorix-richview-demo"
for program in "$viewer" "$demo"; do
  if [[ ! -x "$program" ]]; then
    echo "screenshots: $program is not built; build the release preset first" >&2
    exit 1
  fi
done
export QT_QPA_PLATFORM=offscreen
out="$PWD/docs/screenshots"
mkdir -p "$out"
"$viewer" --dir samples/default --screenshot "$out/viewer.png"
"$demo" samples/scripts.md --width 640 --height 380 --screenshot "$out/scripts.png"
echo "wrote docs/screenshots/viewer.png and docs/screenshots/scripts.png"
