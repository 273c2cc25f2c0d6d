#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks that every source file of the repository says its licence in an SPDX line at its top,
and that this is the licence that debian/copyright gives the file.

A source file is every file that git tracks, except:
- binary files, as git tells them from text (the pictures): debian/copyright covers them;
- the files listed in NO_ROOM_FOR_A_COMMENT, whose formats have no place for a comment line.

The SPDX line is the file's first line, or its second when the first is a shebang (#!), an
XML declaration (<?xml) or a registry file's header (REGEDIT4), written in the file's own comment
syntax:
    // SPDX-License-Identifier: GPL-3.0-or-later      C++
    # SPDX-License-Identifier: GPL-3.0-or-later       shell, CMake, Python, debian/ files
    <!-- SPDX-License-Identifier: CC0-1.0 -->         XML, SVG, Markdown
    /* SPDX-License-Identifier: GPL-3.0-or-later */   style sheets
    .\\" SPDX-License-Identifier: GPL-3.0-or-later     manual pages
    ; SPDX-License-Identifier: GPL-3.0-or-later       NSIS scripts, registry files
Exactly one such line is in a file's first lines.

Run by CTest: licence_headers_test.py SOURCE_DIR. Outside a git work tree (a tree unpacked from
a tarball) it has nothing to go by and reports itself skipped.
"""

import fnmatch
import re
import subprocess
import sys
from pathlib import Path

# Paths and patterns (fnmatch, "*" crosses folders) of tracked text files that hold no comment.
NO_ROOM_FOR_A_COMMENT = {
    "COPYING": "the licence's own text",
    "debian/changelog": "dpkg-parsechangelog reads every line",
    "debian/copyright": "it is the licence statement itself",
    "debian/source/format": "one line that dpkg-source reads whole",
    "tests/fuzz/corpus/*": "fuzzer inputs, read byte for byte",
}

# debian/copyright's licence names and the SPDX identifiers that say the same.
SPDX_OF_DEBIAN_LICENCE = {
    "GPL-3+": "GPL-3.0-or-later",
    "CC0-1.0": "CC0-1.0",
}

SPDX_LINE = re.compile(r"^(?://|#|;|/\*|<!--|\.\\\") SPDX-License-Identifier: "
                       r"(?P<licence>[A-Za-z0-9.+-]+)(?: \*/| -->)?$")
HEADER_LINES = 5


def tracked_text_files(root):
    listing = subprocess.run(["git", "-C", str(root), "ls-files", "-z", "--eol"],
                             capture_output=True, text=True, check=True).stdout
    seen = set()
    for entry in filter(None, listing.split("\0")):
        attributes, path = entry.split("\t", 1)
        # A file in a merge conflict is listed once for each side.
        if path not in seen and "i/-text" not in attributes.split() and (root / path).is_file():
            seen.add(path)
            yield path


def exempt(path):
    return any(fnmatch.fnmatchcase(path, pattern) for pattern in NO_ROOM_FOR_A_COMMENT)


def copyright_licences(root):
    """debian/copyright's Files stanzas as (patterns, licence name), in their order."""
    stanzas = []
    for paragraph in (root / "debian/copyright").read_text(encoding="utf-8").split("\n\n"):
        fields, name = {}, None
        for line in paragraph.splitlines():
            if line[:1].isspace() and name:  # a continuation line of the field before
                fields[name] += " " + line.strip()
            elif ":" in line:
                name, value = line.split(":", 1)
                fields[name] = value.strip()
        if "Files" in fields:
            # The licence's name is the first line of its field; the text follows.
            licence = fields["License"].split(" ", 1)[0] if "License" in fields else None
            stanzas.append((fields["Files"].split(), licence))
    return stanzas


def declared_licence(stanzas, path):
    """The licence that debian/copyright gives the path: its last matching stanza's."""
    licence = None
    for patterns, name in stanzas:
        if any(fnmatch.fnmatchcase(path, pattern) for pattern in patterns):
            licence = name
    return licence


def header_problem(path, lines, expected):
    """What is wrong with the file's SPDX header, or None."""
    position = 1 if lines and lines[0].startswith(("#!", "<?xml", "REGEDIT4")) else 0
    header = lines[position] if position < len(lines) else ""
    found = SPDX_LINE.match(header)
    if not found:
        return f"line {position + 1} is no SPDX line: {header!r}"
    if found["licence"] != expected:
        return f"says {found['licence']}, but debian/copyright gives it {expected}"
    count = sum("SPDX-License-Identifier:" in line for line in lines[:HEADER_LINES])
    if count != 1:
        return f"has {count} SPDX lines at its top"
    return None


def main(source_dir):
    root = Path(source_dir)
    inside = subprocess.run(["git", "-C", str(root), "rev-parse", "--is-inside-work-tree"],
                            capture_output=True, text=True)
    if inside.returncode != 0:
        print(f"skipped: {root} is no git work tree, so which files are tracked is unknown")
        return 77

    stanzas = copyright_licences(root)
    problems = []
    checked = 0
    for path in tracked_text_files(root):
        if exempt(path):
            continue
        debian_licence = declared_licence(stanzas, path)
        expected = SPDX_OF_DEBIAN_LICENCE.get(debian_licence)
        if expected is None:
            problems.append(f"{path}: debian/copyright gives it {debian_licence!r}, "
                            "which has no SPDX identifier in this test")
            continue
        with open(root / path, encoding="utf-8", errors="replace") as file:
            lines = [line.rstrip("\n") for _, line in zip(range(HEADER_LINES), file)]
        problem = header_problem(path, lines, expected)
        if problem:
            problems.append(f"{path}: {problem}")
        checked += 1

    for problem in problems:
        print(f"FAIL: {problem}", file=sys.stderr)
    if problems:
        return 1
    print(f"licence headers: {checked} source files, each with the licence of debian/copyright")
    return 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
