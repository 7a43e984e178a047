#!/usr/bin/env bash
# Prints a document from quorix-richview-demo through a real print system:
# installs CUPS and its virtual PDF printer, starts the scheduler, adds the
# printer, prints with the same printer canvas the demo's print dialog uses
# (as a job of the default printer), and shows the PDF that came out. For a
# person to run on a machine where installing packages and starting cupsd is
# fine; not part of the test suite.
#
# Usage: scripts/cups-pdf-check.sh [DOCUMENT] [BUILD_DIR]
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
document=${1:-$root/README.md}
build=${2:-$root/build/release}
demo=$build/tools/quorix-richview-demo

if ! dpkg-query -W -f='${Status}' cups printer-driver-cups-pdf 2>/dev/null | grep -q 'install ok installed'; then
  apt-get install -y --no-install-recommends cups printer-driver-cups-pdf poppler-utils
fi

# The scheduler, unless one runs already (lpstat -r says which, exiting 0 either way).
running() { lpstat -r 2>/dev/null | grep -q 'scheduler is running'; }
if ! running; then
  mkdir -p /run/cups
  /usr/sbin/cupsd
  for _ in $(seq 50); do running && break; sleep 0.2; done
  running || { echo "cups-pdf-check: the CUPS scheduler does not start" >&2; exit 1; }
fi

# The virtual printer that writes what it is sent as a PDF file.
if ! lpstat -p PDF >/dev/null 2>&1; then
  lpadmin -p PDF -E -v cups-pdf:/ -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd 2>/dev/null ||
    lpadmin -p PDF -E -v cups-pdf:/ -m everywhere 2>/dev/null ||
    lpadmin -p PDF -E -v cups-pdf:/
fi
lpadmin -d PDF
out=$(awk '$1 == "Out" { print $2 }' /etc/cups/cups-pdf.conf 2>/dev/null | sed "s|\${HOME}|$HOME|")
out=${out:-/var/spool/cups-pdf/ANONYMOUS}
mkdir -p "$out"
before=$(ls -1 "$out" 2>/dev/null | wc -l)

# The demo prints its document on the default printer without asking (the
# print dialog would need a person).
QT_QPA_PLATFORM=offscreen "$demo" "$document" --print

# The file appears while the printer still writes it: wait for the job to end.
for _ in $(seq 100); do
  [ "$(ls -1 "$out" | wc -l)" -gt "$before" ] && [ -z "$(lpstat -o 2>/dev/null)" ] && break
  sleep 0.3
done
sleep 1
pdf=$(ls -1t "$out"/*.pdf | head -1)
echo "The printer wrote: $pdf"
pdfinfo "$pdf"
pdftotext -layout -l 1 "$pdf" - 2>/dev/null | head -20
