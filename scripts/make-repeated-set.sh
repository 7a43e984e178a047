#!/usr/bin/env bash
# scripts/make-repeated-set.sh OUT [BUILD_DIR]: writes the "repeated" measuring
# set into OUT: the 100 largest animated GIFs of the generated 999-smiley set
# (quorix-make-samples --smilies 999), each named again and again until the
# list holds 999 smilies in ten groups. Many smilies share a few larger
# pictures, as sets that reuse a theme's animations do; the package then
# holds 999 pictures of the larger kind, so what the viewer keeps per byte of
# the package shows in its peak memory. The same on every run.
set -euo pipefail
if [[ $# -lt 1 || $# -gt 2 ]]; then
  sed -n '2,8p' "$0" | sed 's/^# \{0,1\}//' >&2
  exit 2
fi
out=$1
build=${2:-build/release}
cd "$(dirname "$0")/.."
maker="$build/tools/quorix-make-samples"
for program in "$maker" "$build/tools/quorix-smilies-tool"; do
  if [[ ! -x "$program" ]]; then
    echo "make-repeated-set: $program is not built; build the release preset first" >&2
    exit 1
  fi
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$maker" --smilies 999 "$work/set" >/dev/null
mkdir -p "$out"
# The largest GIFs of more than one frame (as the tool's gif-info counts
# them); ties go by name, so the choice is the same everywhere.
tool="$build/tools/quorix-smilies-tool"
mapfile -t pictures < <(
  for f in "$work"/set/*.gif; do
    if [[ $("$tool" gif-info "$f" | grep -c '"left"') -gt 1 ]]; then
      printf '%s %s\n' "$(stat -c %s "$f")" "$(basename "$f")"
    fi
  done | sort -k1,1nr -k2,2 | head -n 100 | awk '{ print $2 }'
)
if [[ ${#pictures[@]} -lt 100 ]]; then
  echo "make-repeated-set: only ${#pictures[@]} animated GIFs to repeat" >&2
  exit 1
fi
for f in "${pictures[@]}"; do cp "$work/set/$f" "$out/$f"; done
{
  printf 'width=500\nheight=300\n'
  for n in $(seq 0 998); do
    if ((n % 100 == 0)); then printf '\n[Group %d]\n' $((n / 100 + 1)); fi
    printf '%s|(:r%03d:)\n' "${pictures[n % 100]}" "$n"
  done
} >"$out/Smilies_serv.txt"
echo "999 smilies of ${#pictures[@]} pictures in 10 groups written to $out"
