#!/usr/bin/env bash
# scripts/html-browser-check.sh [OUT_DIR [PAGE.html...]]: sets what the rich
# view draws of an HTML page beside what a browser (headless Chromium from
# Debian) shows, of the page itself and of the page our writer makes of the
# document read from it. Not part of the suite: the three pictures per page
# are looked at side by side, for the same text in the same order, styles
# and pictures.
#
# Without pages, it checks a page of its own: headings, inline styles, a
# style block, a link, a picture and a hot picture of the sample set,
# right-to-left and CJK text, a list, preformatted text with a tab, a rule.
# For each page NAME it writes, in OUT_DIR (default build/html-check):
#   NAME/ours.png              the rich view's drawing (html_shot)
#   NAME/written.html          the page written from the document read
#   NAME/browser-original.png  Chromium's drawing of the page
#   NAME/browser-written.png   Chromium's drawing of the written page
set -euo pipefail
cd "$(dirname "$0")/.."

out="${1:-build/html-check}"
shift || true
shot=build/release/bench/html_shot
width=800
height=700
if [[ ! -x "$shot" ]]; then
  cmake --build --preset release --target html_shot
fi
if ! command -v chromium >/dev/null; then
  echo "html-browser-check: chromium is not installed (apt-get install chromium)" >&2
  exit 2
fi
mkdir -p "$out"
out="$(cd "$out" && pwd)"

pages=("$@")
if ((${#pages[@]} == 0)); then
  own="$out/own-page"
  mkdir -p "$own"
  cp samples/default/cake.gif samples/default/beer.jpg "$own/"
  cat >"$own/page.html" <<'HTML'
<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>Check</title>
<style>.note { color: #a00000; background-color: #ffff80 } h2 { color: navy }</style></head>
<body>
<h1>Heading one</h1>
<p>Plain text with <b>bold</b>, <i>italic</i>, <u>underlined</u>, <s>struck</s> and
<span class="note">noted</span> words, H<sub>2</sub>O and x<sup>2</sup>,
<font face="Courier New" size="4" color="green">a font element</font>.</p>
<h2>Heading two</h2>
<p style="text-align:center">A centred paragraph with <a href="https://example.org/">a link</a>
and a picture <img src="cake.gif" alt="cake"> in its text.</p>
<p>A hot picture: <a href="smiley:beer"><img src="beer.jpg" alt="beer"></a> and a line<br>break.</p>
<p dir="rtl">שלום עולם, مرحبا بالعالم</p>
<p>中文字符 日本語のテキスト 한국어</p>
<ul><li>first item</li><li>second <em>item</em></li></ul>
<ol><li>one</li><li>two</li></ol>
<pre>pre  formatted
	after a tab</pre>
<hr>
<p style="margin-left: 40px">Indented by forty pixels, after the rule.</p>
</body></html>
HTML
  pages=("$own/page.html")
fi

browser() {  # PAGE PNG
  chromium --headless --no-sandbox --disable-gpu --hide-scrollbars --window-size="$width,$height" \
           --screenshot="$2" "file://$(cd "$(dirname "$1")" && pwd)/$(basename "$1")" >/dev/null 2>&1
}

for page in "${pages[@]}"; do
  name="$(basename "$page" .html)"
  dir="$out/$name"
  mkdir -p "$dir"
  QT_QPA_PLATFORM=offscreen "$shot" "$page" "$dir" "$width" "$height"
  browser "$page" "$dir/browser-original.png"
  browser "$dir/written.html" "$dir/browser-written.png"
  echo "$dir: ours.png browser-original.png browser-written.png"
done
