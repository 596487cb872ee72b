#!/usr/bin/env python3
"""Checks that the program's folders include one another from the top down only.

Each folder may include its own headers and those of folders on a lower floor; an include that
reaches up, or sideways between subsystems of one floor, is listed and fails the check.
"""
import pathlib
import re
import sys

FLOORS = [
    ["store"],                                                      # data, shared types
    ["app", "ui"],                                                  # settings and paths; shared widgets
    ["masterdata", "cards", "analysis", "memo", "maintenance"],    # subsystems
    ["ledger"],                                                     # the main window's ledger
    ["statements", "recurring"],                                    # work that posts through the ledger
    ["frame"],                                                      # start-up, frame, window opening
]
FLOOR_OF = {folder: level for level, folders in enumerate(FLOORS) for folder in folders}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([A-Za-z_]+)/')


def violations(root):
    found = []
    for folder, level in FLOOR_OF.items():
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in (".h", ".cpp"):
                continue
            for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
                match = INCLUDE.match(line)
                if not match or match.group(1) not in FLOOR_OF:
                    continue
                target = match.group(1)
                if target != folder and FLOOR_OF[target] >= level:
                    found.append(f"{path.relative_to(root)}:{number}: {folder} includes {target}")
    return found


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()
    missing = [f for f in FLOOR_OF if not (root / f).is_dir()]
    if missing:
        print("missing folders:", ", ".join(missing))
        return 1
    found = violations(root)
    for line in found:
        print(line)
    print(f"{len(found)} include(s) reach up or sideways")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
