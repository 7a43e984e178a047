#!/usr/bin/env bash
# Builds the Debian packages (scripts/build-package.sh) and runs lintian on them,
# pedantic and with its informational tags. Exits 1 on any error or warning
# but those kept on purpose below. Not part of CI: lintian is installed by
# hand (apt-get install lintian).
set -euo pipefail
cd "$(dirname "$0")/.."
command -v lintian >/dev/null || { echo "lintian is not installed: apt-get install lintian" >&2; exit 2; }
mapfile -t debs < <(scripts/build-package.sh)

# Kept on purpose:
# - initial-upload-closes-no-bugs: the package is not uploaded to Debian, so
#   there is no request-for-packaging bug for its first entry to close.
# - package-contains-documentation-outside-usr-share-doc: the sample set's
#   Smilies_serv.txt is data the viewer opens, not documentation.
# - maintscript-calls-ldconfig: CPack writes the library package's postinst
#   and postrm with an ldconfig call of their own; the package has dpkg's
#   ldconfig trigger as well, which is what keeps the cache right.
kept=initial-upload-closes-no-bugs,package-contains-documentation-outside-usr-share-doc,maintscript-calls-ldconfig
lintian --info --display-info --pedantic --suppress-tags "$kept" --fail-on error,warning "${debs[@]}"
echo "lintian: $(for d in "${debs[@]}"; do basename "$d"; done | tr '\n' ' '): no errors or warnings beyond those kept"
