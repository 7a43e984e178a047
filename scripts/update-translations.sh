#!/usr/bin/env bash
# Brings the viewer's translation sources (app/translations/*.ts) up to date
# with its texts: new texts are added unfinished, texts gone from the code are
# marked obsolete. Translate the new ones (in Qt Linguist, or by hand in the
# file) and build: the build makes the .qm files the viewer loads.
#
# The texts are found by their calls, Translate("context", "text"), in app/.
set -euo pipefail
cd "$(dirname "$0")/.."

lupdate=$(command -v lupdate6 || command -v lupdate || true)
[ -z "$lupdate" ] && [ -x /usr/lib/qt6/bin/lupdate ] && lupdate=/usr/lib/qt6/bin/lupdate
if [ -z "$lupdate" ]; then
  echo "update-translations: lupdate of Qt 6 not found (package qt6-l10n-tools)" >&2
  exit 1
fi

for ts in app/translations/quorix-smilies_*.ts; do
  "$lupdate" -silent -locations none -tr-function-alias translate+=Translate -extensions cpp,h app -ts "$ts"
done
