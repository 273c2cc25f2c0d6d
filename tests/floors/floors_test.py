#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The window's folders stand on floors: a file includes headers of its own folder and of the
floors below, never of its own floor's other folders or of a floor above. So a folder can be
read, changed and tested with only what lies beneath it in mind, and the accessibility layer,
say, can use the field while the field knows nothing of it. The engine under them all includes
nothing of the window and nothing of Qt.

Run by CTest: floors_test.py <source folder>.
"""

import pathlib
import re
import sys

# Lowest first; "" is the window itself, the files at the top of window/.
FLOORS = [
    {"pictures", "platform", "screen", "errors"},
    {"keys"},
    {"widgets"},
    {"accessibility"},
    {""},
]

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.MULTILINE)
SOURCES = ("*.cpp", "*.h", "*.hpp")


def floor_of(folder):
    for number, folders in enumerate(FLOORS):
        if folder in folders:
            return number
    return None


def sources(root):
    for pattern in SOURCES:
        yield from sorted(root.rglob(pattern))


def window_faults(window):
    faults = []
    for path in sources(window):
        relative = path.relative_to(window)
        folder = relative.parent.as_posix() if relative.parent.parts else ""
        floor = floor_of(folder)
        if floor is None:
            faults.append(f"window/{relative}: its folder stands on no floor of this test")
            continue
        for header in INCLUDE.findall(path.read_text(encoding="utf-8")):
            if header.endswith((".moc", "exercise.hpp")):
                continue
            target = pathlib.PurePosixPath(header)
            if len(target.parts) == 1:
                # A bare name is the file's own folder's, or the window's at the top.
                if not (path.parent / header).exists():
                    faults.append(f"window/{relative}: includes \"{header}\", which its folder "
                                  "has not; name the folder")
                continue
            included = target.parent.as_posix()
            if included == folder:
                continue
            included_floor = floor_of(included)
            if included_floor is None or included_floor >= floor:
                faults.append(f"window/{relative} (floor {floor}, {folder or 'the window'}) "
                              f"includes {header} (floor {included_floor}, {included})")
    return faults


def engine_faults(engine):
    faults = []
    for path in sources(engine):
        text = path.read_text(encoding="utf-8")
        for header in re.findall(r'^\s*#\s*include\s*[<"]([^">]+)[">]', text, re.MULTILINE):
            window_folder = header.split("/")[0] if "/" in header else None
            if header.startswith("Q") or floor_of(window_folder) is not None:
                faults.append(f"engine/{path.relative_to(engine)}: includes {header}")
    return faults


def main():
    root = pathlib.Path(sys.argv[1])
    faults = window_faults(root / "window") + engine_faults(root / "engine")
    for fault in faults:
        print(fault)
    if faults:
        return 1
    print("every include keeps to its floor")
    return 0


if __name__ == "__main__":
    sys.exit(main())
