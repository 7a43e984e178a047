#!/usr/bin/env python3
"""Compares what a shared library exports with its committed symbol list.

The list is every symbol the library defines in its dynamic symbol table,
demangled, one a line, sorted. A symbol that appears without being on the
list is an internal that escaped (a class or function of an uninstalled
header marked for export, or a mark in the wrong place); one that is on the
list but gone is an interface that programs built on an earlier release may
still call. Either fails the check, which prints both.

When the interface changes on purpose, refresh the list and commit it with
the change:
  scripts/library-symbols.py --update build/release/libquorix-richview.so \\
      richview/abi/quorix-richview.symbols

Usage: scripts/library-symbols.py (--check | --update) LIBRARY LIST
Exits 0 when the library matches the list (or the list was written), 1 when
it differs, 2 on a usage error.
"""

import subprocess
import sys


def exported_symbols(library: str) -> list[str]:
    """The demangled names of the symbols the library defines for others."""
    listing = subprocess.run(["nm", "-D", "--defined-only", library], check=True, capture_output=True, text=True)
    # "ADDRESS TYPE NAME" for symbols with a value; the linker's own markers
    # of the section ends (_edata, _end, __bss_start) belong to no interface.
    mangled = [fields[-1] for fields in (line.split() for line in listing.stdout.splitlines()) if len(fields) == 3]
    mangled = [name.split("@")[0] for name in mangled if name not in ("_edata", "_end", "__bss_start")]
    demangled = subprocess.run(["c++filt"], input="\n".join(mangled) + "\n", check=True, capture_output=True,
                               text=True)
    return sorted(set(demangled.stdout.splitlines()))


def main(argv: list[str]) -> int:
    if len(argv) != 4 or argv[1] not in ("--check", "--update"):
        print(__doc__, file=sys.stderr)
        return 2
    mode, library, list_path = argv[1:]
    actual = exported_symbols(library)
    if mode == "--update":
        with open(list_path, "w", encoding="utf-8") as out:
            out.write("\n".join(actual) + "\n")
        print(f"{list_path}: {len(actual)} symbols")
        return 0
    with open(list_path, encoding="utf-8") as listed:
        expected = [line for line in listed.read().splitlines() if line]
    escaped = sorted(set(actual) - set(expected))
    gone = sorted(set(expected) - set(actual))
    for name in escaped:
        print(f"exported but not on the list: {name}")
    for name in gone:
        print(f"on the list but no longer exported: {name}")
    if escaped or gone:
        print(f"{library} differs from {list_path}; if the interface changed on purpose, run "
              f"scripts/library-symbols.py --update {library} {list_path}")
        return 1
    print(f"{library}: the {len(actual)} exported symbols match {list_path}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
