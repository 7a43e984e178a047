#!/usr/bin/env bash
# Builds the Debian package (scripts/build-package.sh), installs it with apt,
# checks the installed programs, manual pages, documents, menu entry and window
# icon, then purges it (and whatever apt brought in for it) and checks that
# nothing of it is left. Needs root (or sudo) for apt.
set -euo pipefail
cd "$(dirname "$0")/.."
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
bash scripts/install-deps.sh

deb=$(scripts/build-package.sh)
version=$(sed -n 's/^project(quorix_smilies VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[ -f "$deb" ] || { echo "no package $deb"; exit 1; }

if dpkg -s quorix-smilies >/dev/null 2>&1; then
  echo "quorix-smilies is installed already; remove it first"; exit 1
fi
files=$(dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' | grep -v '/$')
installed() { dpkg-query -W -f='${binary:Package} ${db:Status-Abbrev}\n' | awk '$2 != "un" { print $1 }' | sort; }
before=$(installed)
# The package, and any package apt installed for it, go again.
uninstall() {
  local added
  added=$(comm -13 <(echo "$before") <(installed))
  [ -z "$added" ] || $sudo apt-get purge -y $added >/dev/null
}
trap 'uninstall 2>/dev/null || true' EXIT

$sudo apt-get install -y "$deb" >/dev/null
[ "$(/usr/bin/quorix-smilies --version)" = "quorix-smilies $version" ]
[ "$(/usr/bin/quorix-smilies-tool --version)" = "quorix-smilies-tool $version" ]
[ "$(/usr/bin/quorix-richview-demo --version)" = "quorix-richview-demo $version" ]
shot=$(mktemp --suffix=.png)
QT_QPA_PLATFORM=offscreen /usr/bin/quorix-smilies --dir /usr/share/quorix-smilies/samples/default \
  --screenshot "$shot" --after-ms 200
[ "$(head -c 8 "$shot" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || { echo "no PNG screenshot"; exit 1; }
rm -f "$shot"
for page in quorix-smilies quorix-smilies-tool quorix-richview-demo; do
  [ "$(man -w "$page")" = "/usr/share/man/man1/$page.1.gz" ]
done
for doc in copyright changelog.Debian.gz set-format.md; do
  [ -s "/usr/share/doc/quorix-smilies/$doc" ] || { echo "no /usr/share/doc/quorix-smilies/$doc"; exit 1; }
done
# Without a display: one line that says so, not the toolkit's abort.
nodisplay=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE /usr/bin/quorix-smilies 2>&1 && echo "status 0" || true)
case "$nodisplay" in
  "quorix-smilies: cannot open a window: no display (DISPLAY is not set);"*) ;;
  *) echo "without a display the viewer says: $nodisplay"; exit 1 ;;
esac
desktop-file-validate /usr/share/applications/quorix-smilies.desktop
scripts/check-window-icon.sh /usr/bin/quorix-smilies /usr/share/quorix-smilies/samples/default

uninstall
trap - EXIT
[ "$(installed)" = "$before" ] || { echo "packages differ from before:"; diff <(echo "$before") <(installed); exit 1; }
left=""
for f in $files; do [ ! -e "$f" ] || left="$left $f"; done
[ -z "$left" ] || { echo "left after removal:$left"; exit 1; }
echo "package $(basename "$deb"): installed, checked and removed cleanly"
