#!/usr/bin/env bash
# Builds the Debian packages (scripts/build-package.sh): the programs, the
# rich-view library and its development files. Installs the three with apt,
# checks the installed programs, manual pages, documents, menu entry and window
# icon, the library's files and dependencies, and builds the example program
# against the installed library (with CMake and with pkg-config), then purges
# them (and whatever apt brought in for them) and checks that nothing of them
# is left. Needs root (or sudo) for apt.
set -euo pipefail
cd "$(dirname "$0")/.."
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
bash scripts/install-deps.sh

mapfile -t debs < <(scripts/build-package.sh)
[ ${#debs[@]} -eq 3 ] || { echo "expected three packages, got: ${debs[*]}"; exit 1; }
deb=${debs[0]} runtime_deb=${debs[1]} dev_deb=${debs[2]}
version=$(sed -n 's/^project(quorix_smilies VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
soversion=${version%.*}
runtime=libquorix-richview$soversion
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
libdir=/usr/lib/$multiarch

for name in quorix-smilies "$runtime" libquorix-richview-dev; do
  if dpkg -s "$name" >/dev/null 2>&1; then
    echo "$name is installed already; remove it first"; exit 1
  fi
done
contents() { dpkg-deb -c "$1" | awk '{print $6}' | sed 's|^\./|/|' | grep -v '/$'; }
files=$(for d in "${debs[@]}"; do contents "$d"; done)

# The split as Debian makes it: the runtime package holds the library and its
# SONAME link (beside its doc folder) and nothing else; the -dev package
# depends on exactly this version of it; the runtime package says what it
# provides and has ldconfig run.
runtime_files=$(contents "$runtime_deb" | grep -v "^/usr/share/doc/$runtime/" | sort)
expected_files=$(printf '%s\n' "$libdir/libquorix-richview.so.$soversion" "$libdir/libquorix-richview.so.$version")
[ "$runtime_files" = "$expected_files" ] || { echo "the runtime package holds:"; echo "$runtime_files"; exit 1; }
[ "$(dpkg-deb -f "$dev_deb" Depends)" = "$runtime (= $version-1)" ] || {
  echo "libquorix-richview-dev depends on: $(dpkg-deb -f "$dev_deb" Depends)"; exit 1; }
control=$(mktemp -d)
dpkg-deb -e "$runtime_deb" "$control"
grep -qx "libquorix-richview $soversion $runtime (>= $version-1)\|libquorix-richview $soversion $runtime (= $version-1)" \
  "$control/shlibs" || { echo "shlibs: $(cat "$control/shlibs")"; exit 1; }
grep -qx 'activate-noawait ldconfig' "$control/triggers" || { echo "no ldconfig trigger"; exit 1; }
rm -rf "$control"
if contents "$deb" | grep -q 'libquorix-richview\|/usr/include/'; then
  echo "the programs' package holds library files"; exit 1
fi
installed() { dpkg-query -W -f='${binary:Package} ${db:Status-Abbrev}\n' | awk '$2 != "un" { print $1 }' | sort; }
before=$(installed)
# The package, and any package apt installed for it, go again.
uninstall() {
  local added
  added=$(comm -13 <(echo "$before") <(installed))
  [ -z "$added" ] || $sudo apt-get purge -y $added >/dev/null
}
trap 'uninstall 2>/dev/null || true' EXIT

$sudo apt-get install -y "${debs[@]}" >/dev/null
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

# The library as a program of another project meets it: found by the dynamic
# linker, by CMake and by pkg-config, with nothing but the system's folders.
# (The listing is read whole first: grep -q leaving a pipe early would end
# ldconfig with SIGPIPE, which pipefail takes for a failure.)
known=$(/sbin/ldconfig -p)
grep -q "libquorix-richview.so.$soversion " <<<"$known" || { echo "ldconfig does not know the library"; exit 1; }
[ "$(pkg-config --modversion quorix-richview)" = "$version" ]
example=$(mktemp -d)
cp -r /usr/share/doc/libquorix-richview-dev/examples/hello-richview "$example/src"
cmake -S "$example/src" -B "$example/build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$example/build" >/dev/null
[ "$("$example/build/hello-richview" --version)" = "hello-richview on the rich-view library $version" ]
# shellcheck disable=SC2046
c++ -std=c++20 "$example/src/main.cpp" -o "$example/hello-pc" $(pkg-config --cflags --libs quorix-richview)
[ "$("$example/hello-pc" --version)" = "hello-richview on the rich-view library $version" ]
rm -rf "$example"
scripts/check-window-icon.sh /usr/bin/quorix-smilies /usr/share/quorix-smilies/samples/default

uninstall
trap - EXIT
[ "$(installed)" = "$before" ] || { echo "packages differ from before:"; diff <(echo "$before") <(installed); exit 1; }
left=""
for f in $files; do [ ! -e "$f" ] || left="$left $f"; done
[ -z "$left" ] || { echo "left after removal:$left"; exit 1; }
echo "packages $(for d in "${debs[@]}"; do basename "$d"; done | tr '\n' ' '): installed, checked and removed cleanly"
