#!/usr/bin/env python3
"""Checks that the programs and the libraries beneath the viewer's window
never include the window's folder, and that those libraries never include a
program's.

  app/            the viewer's window; nothing here may include it but the
                  viewer itself, its tests and the benchmarks that measure it
  group_page/     the group page the window and the tool share
  theme_import/   libraries of the tool's commands
  contact_sheet/
  tools/          the programs: above the libraries, but not the window
  fuzz/           the fuzz targets, which run the tool's commands

Reads every `#include "<folder>/..."` line of every file under the folders
named below and prints each include that points where it may not, naming
file, line and include.

Usage: scripts/check-program-layers.py [REPOSITORY_ROOT]
Exits 0 when every folder keeps to this, 1 otherwise.
"""

import pathlib
import re
import sys

# Each folder checked, and the top-level folders it may not include.
FORBIDDEN = {
    "group_page": {"app", "tools"},
    "theme_import": {"app", "tools", "group_page", "contact_sheet"},
    "contact_sheet": {"app", "tools", "group_page", "theme_import"},
    "tools": {"app"},
    "fuzz": {"app"},
}

INCLUDE = re.compile(r'^\s*#\s*include\s+"(([^/"]+)/[^"]+)"')


def main() -> int:
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    failed = False
    for folder, forbidden in FORBIDDEN.items():
        for path in sorted((root / folder).rglob("*")):
            if not path.is_file() or path.suffix not in (".h", ".cpp"):
                continue
            rel = path.relative_to(root).as_posix()
            for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
                match = INCLUDE.match(line)
                if match and match.group(2) in forbidden:
                    print(f"{rel}:{number}: {folder} may not include {match.group(1)}")
                    failed = True
    print("program layers: " + ("FAILED" if failed else "ok"))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
