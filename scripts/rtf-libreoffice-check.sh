#!/usr/bin/env bash
# scripts/rtf-libreoffice-check.sh [OUT_DIR]: sets our rich text beside
# LibreOffice's, both ways. Not part of the suite; it installs
# libreoffice-writer-nogui when soffice is missing (needs root).
#
# For each of a few pages of its own (Cyrillic, Arabic, a picture, a table,
# a list, styles and a link), in OUT_DIR (default build/rtf-check)/NAME/:
#   ours.rtf        our export of the document the demo reads from the page
#   ours.txt        that document's text, as our demo writes it
#   lo-of-ours.txt  LibreOffice's text of ours.rtf
#   lo.rtf          LibreOffice's export of the page
#   lo.txt          LibreOffice's text of the page
#   ours-of-lo.txt  our text of lo.rtf
# and it compares ours.txt with lo-of-ours.txt (LibreOffice reads what we
# write) and lo.txt with ours-of-lo.txt (we read what LibreOffice writes).
# Texts are compared without empty lines, trailing blanks, CRs and a
# byte-order mark, as paragraph spacing is no part of the text. Exits 1 when
# any pair differs, printing the differences.
set -euo pipefail
cd "$(dirname "$0")/.."

out="${1:-build/rtf-check}"
demo=build/release/tools/quorix-richview-demo
if [[ ! -x "$demo" ]]; then
  cmake --build --preset release --target quorix-richview-demo
fi
if ! command -v soffice >/dev/null; then
  echo "rtf-libreoffice-check: installing libreoffice-writer-nogui" >&2
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends libreoffice-writer-nogui >/dev/null
fi
mkdir -p "$out"
out="$(cd "$out" && pwd)"
demo="$(pwd)/$demo"
# LibreOffice's profile in a folder of its own, so that no other user's is touched.
profile="file://$out/lo-profile"

page() {  # page NAME BODY
  mkdir -p "$out/$1"
  cp samples/default/beer.jpg "$out/$1/"
  printf '<!DOCTYPE html>\n<html><head><meta charset="utf-8"><title>%s</title></head><body>\n%s\n</body></html>\n' \
    "$1" "$2" >"$out/$1/page.html"
}

page cyrillic '<p>Съешь же ещё этих мягких французских булок, да выпей чаю.</p>
<p><b>Жирный</b> и <i>курсив</i>, <u>подчёркнутый</u> текст.</p>'
page arabic '<p dir="rtl">مرحبا بالعالم، هذا نص عربي.</p><p>Left to right, then <span dir="rtl">عربي</span> inside.</p>'
page picture '<p>Before the picture <img src="beer.jpg" width="40" height="40"> after it.</p>
<p><a href="https://example.org/">A link</a> and more text.</p>'
page table '<table border="1"><tr><td>one</td><td>two</td><td>three</td></tr>
<tr><td>четыре</td><td>five</td><td>six</td></tr></table><p>After the table.</p>'
page list '<ul><li>first item</li><li>second item</li></ul><ol><li>numbered</li><li>again</li></ol>'

normal() {  # the text without a mark, CRs, trailing blanks, empty lines
  sed -e '1s/^\xEF\xBB\xBF//' -e 's/\r$//' -e 's/[[:space:]]*$//' "$1" | grep -v '^$' || true
}

lo() {  # lo FORMAT FILE DIR
  soffice -env:UserInstallation="$profile" --headless --convert-to "$1" --outdir "$3" "$2" >/dev/null 2>&1
}

status=0
for dir in "$out"/*/; do
  name="$(basename "$dir")"
  [[ -f "$dir/page.html" ]] || continue
  (
    cd "$dir"
    "$demo" page.html --convert ours.rtf 2>/dev/null
    "$demo" page.html --convert ours.txt 2>/dev/null
    mkdir -p lo-of-ours && lo 'txt:Text (encoded):UTF8' ours.rtf lo-of-ours && mv lo-of-ours/ours.txt lo-of-ours.txt
    soffice -env:UserInstallation="$profile" --headless --infilter="HTML (StarWriter)" \
      --convert-to 'rtf:Rich Text Format' --outdir lo page.html >/dev/null 2>&1 && mv lo/page.rtf lo.rtf
    soffice -env:UserInstallation="$profile" --headless --infilter="HTML (StarWriter)" \
      --convert-to 'txt:Text (encoded):UTF8' --outdir lo page.html >/dev/null 2>&1 && mv lo/page.txt lo.txt
    "$demo" lo.rtf --convert ours-of-lo.txt 2>ours-of-lo.warnings || true
    rmdir lo lo-of-ours 2>/dev/null || true
  )
  for pair in "ours.txt lo-of-ours.txt LibreOffice-reads-ours" "lo.txt ours-of-lo.txt we-read-LibreOffice's"; do
    set -- $pair
    if [[ ! -f "$dir/$2" ]]; then
      echo "$name, $3: no $2"
      status=1
    elif diff <(normal "$dir/$1") <(normal "$dir/$2") >"$dir/$3.diff"; then
      echo "$name, $3: same text"
    else
      echo "$name, $3: differs"
      sed 's/^/    /' "$dir/$3.diff"
      status=1
    fi
  done
done
exit $status
