#!/usr/bin/env python3
"""Checks that the folders of the rich-view component include one another in
one direction only.

The folders stand in this order, lowest first; a file may include headers of
its own folder and of the folders below it, never of one above:

  styles     text and paragraph styles and the style sheet; they know nothing
             of a document
  document   the items and the item list; items are measured and drawn with
             the styles, so the document sits on them
  formats    the document's import and export (our own format, plain
             text, HTML pages): they stand on the styles and the document
             only, and a control loads and saves through them
  layout     line breaking, formatting and painting of a document's items
             into drawing items and hot areas
  animation  the animators: they play a picture item's frames at its laid-out
             place, so they sit on the layout, beside the control rather than
             inside it
  control    the control TRichView and its document data, which owns the
             animator list and answers the document's window questions
  print      page parameters, pagination, printing and the print preview: a
             document laid out again at a page device's resolution, read
             from a control's document, so it sits above them all

Qt lives in two places only: platform/qt/ (with its testing side,
platform/qt/testing/), the platform layer's one implementation, and
richview_qt/, the component as Qt widgets, whose job is to be Qt. No other
folder of the product includes a Qt header (`#include <Q...>`); tests,
benchmarks, fuzz targets and examples are not the product and may.

Reads every `#include "richview/<folder>/..."` line of every file under
richview/ and prints each include that points upward, naming file, line and
include. Includes on the list of known exceptions below are printed as
"known" and do not fail the check; a known exception that no longer occurs
fails it, so the list only shrinks.

Usage: scripts/check-layers.py [REPOSITORY_ROOT]
Exits 0 when the folders hold to the order, 1 otherwise.
"""

import pathlib
import re
import sys

ORDER = ["styles", "document", "formats", "layout", "animation", "control", "print"]

# (file, included header): upward includes not yet undone.
KNOWN: set = set()

INCLUDE = re.compile(r'^\s*#\s*include\s+"(richview/([^/"]+)/[^"]+)"')

QT_INCLUDE = re.compile(r'^\s*#\s*include\s+<(Q[A-Za-z0-9_/]*(?:\.h)?)>')
# The folders that may include Qt, and those that are not the product.
QT_FOLDERS = ("platform/qt/", "richview_qt/")
NOT_PRODUCT = ("tests/", "bench/", "fuzz/", "examples/", "build/", ".")


def check_qt_includes(root: pathlib.Path) -> bool:
    """Prints every Qt include outside the folders that may have one; True when there is none."""
    clean = True
    for path in sorted(root.rglob("*")):
        if not path.is_file() or path.suffix not in (".h", ".cpp"):
            continue
        rel = path.relative_to(root).as_posix()
        if rel.startswith(QT_FOLDERS) or rel.startswith(NOT_PRODUCT):
            continue
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            match = QT_INCLUDE.match(line)
            if match:
                print(f"{rel}:{number}: includes the Qt header {match.group(1)} outside platform/qt/ and richview_qt/")
                clean = False
    return clean


def main() -> int:
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    rank = {folder: i for i, folder in enumerate(ORDER)}
    failed = False
    seen_known = set()
    for path in sorted((root / "richview").rglob("*")):
        if not path.is_file() or path.suffix not in (".h", ".cpp"):
            continue
        rel = path.relative_to(root).as_posix()
        parts = rel.split("/")
        if len(parts) < 3:
            continue  # files of the component's own root (version header) belong to no folder
        folder = parts[1]
        if folder not in rank:
            print(f"{rel}: the folder {folder} has no place in the order")
            failed = True
            continue
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            header, target = match.group(1), match.group(2)
            if target not in rank:
                print(f"{rel}:{number}: includes {header}, of a folder with no place in the order")
                failed = True
            elif rank[target] > rank[folder]:
                if (rel, header) in KNOWN:
                    seen_known.add((rel, header))
                    print(f"{rel}:{number}: known: {folder} includes {header} of {target}")
                else:
                    print(f"{rel}:{number}: {folder} may not include {header} of {target}")
                    failed = True
    for rel, header in sorted(KNOWN - seen_known):
        print(f"{rel}: no longer includes {header}: take it off the known exceptions")
        failed = True
    if not check_qt_includes(root):
        failed = True
    print("layers: " + " <- ".join(ORDER) + (": FAILED" if failed else ": ok"))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
