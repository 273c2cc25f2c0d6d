#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The NSIS installer's pages, walked through under wine with their buttons as an administrator
walks them (installer_pages.exe tells what each page shows).

- The GPL is shown, not put up for acceptance: no page has «Принимаю», and the licence page
  goes on with «Далее >».
- The first and the last page show the program's own picture (assets/installer.bmp), not NSIS's.
- The last page offers to start the program, and, left as it is, starts it once the installer
  has ended.

Usage: installer_pages_test.py INSTALLER_PAGES INSTALLER PICTURE COMMAND_LINE
"""
import os
import shutil
import struct
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..",
                                "tests", "wine"))
from real_window_test import fail, start_x_server, wine_environment  # noqa: E402

FOLDER = r"C:\DelimchikPages"
RICH_EDITS = ("RichEdit20W", "RichEdit20A", "RICHEDIT50W")


def pixels(path):
    """A 24-bit bitmap file as (width, height, rows of (r, g, b) from the top)."""
    with open(path, "rb") as bitmap:
        data = bitmap.read()
    offset = struct.unpack("<I", data[10:14])[0]
    width, height, _, bits = struct.unpack("<iiHH", data[18:30])
    if bits != 24:
        fail("%s has %d bits a pixel" % (path, bits))
    stride = (width * 3 + 3) & ~3
    rows = []
    for y in range(abs(height)):
        start = offset + y * stride
        rows.append([(data[start + x * 3 + 2], data[start + x * 3 + 1], data[start + x * 3])
                     for x in range(width)])
    return width, abs(height), rows[::-1] if height > 0 else rows


def blocks(path, across=4, down=8):
    """The picture's mean colours in a grid, which a picture stretched to another size keeps."""
    width, height, rows = pixels(path)
    means = []
    for by in range(down):
        for bx in range(across):
            area = [rows[y][x] for y in range(by * height // down, (by + 1) * height // down)
                    for x in range(bx * width // across, (bx + 1) * width // across)]
            means.append(tuple(sum(c[i] for c in area) / len(area) for i in range(3)))
    return means


def walk(helper, installer, output, env):
    """The pages as [(controls, pictures)] and the helper's closing lines."""
    # In Russian, as on a Russian Windows (wine takes its language from the environment).
    env = dict(env, LC_ALL="ru_RU.UTF-8")
    # In a desktop of its own, not the prefix's default one, which the other tests share.
    installer = subprocess.run(["winepath", "--windows", installer], env=env, check=True,
                               capture_output=True, text=True).stdout.strip()
    lines = subprocess.run(["wine", "explorer", "/desktop=delimchik-pages,1024x768", helper,
                            installer, FOLDER, "Z:" + output], env=env,
                           check=True, capture_output=True, text=True, encoding="utf-8",
                           timeout=240).stdout.splitlines()
    pages, ending = [], []
    for line in lines:
        kind, _, rest = line.partition(" ")
        if kind == "page":
            pages.append(([], []))
        elif kind == "control" and pages:
            parts = rest.split(" ", 2)
            pages[-1][0].append((parts[0], int(parts[1]), parts[2] if len(parts) > 2 else ""))
        elif kind == "picture" and pages:
            pages[-1][1].append(os.path.join(output, rest))
        else:
            ending.append(line)
    return pages, ending


def main():
    helper, installer, picture, command_line = sys.argv[1:5]
    env = wine_environment()
    work = tempfile.mkdtemp(prefix="delimchik-pages-")
    server, env["DISPLAY"] = start_x_server((1024, 768), work)
    try:
        pages, ending = walk(helper, installer, work, env)
        for number, (controls, pictures) in enumerate(pages, 1):
            print("page %d: %s" % (number, " | ".join(text for _, _, text in controls if text)))
        print("\n".join(ending))
        # Welcome, licence, folder, finish; the install page goes on by itself.
        if len(pages) < 4:
            fail("only %d pages were shown" % len(pages))

        texts = [text.replace("&", "") for controls, _ in pages for _, _, text in controls]
        if any("Принима" in text for text in texts):
            fail("a page asks to accept the licence: «Принимаю»")
        licence = [controls for controls, _ in pages
                   if any(kind in RICH_EDITS for kind, _, _ in controls)]
        if not licence:
            fail("no page shows the licence")
        for name, controls in (("first", pages[0][0]), ("licence", licence[0])):
            buttons = [text.replace("&", "") for kind, number, text in controls if number == 1]
            if buttons != ["Далее >"]:
                fail("the %s page's button says %s, not «Далее >»" % (name, buttons))

        expected = blocks(picture)
        for name, (_, pictures) in (("first", pages[0]), ("last", pages[-1])):
            if not pictures:
                fail("the %s page shows no picture" % name)
            shown = blocks(pictures[0])
            worst = max(abs(a - b) for mine, theirs in zip(expected, shown)
                        for a, b in zip(mine, theirs))
            if worst > 24:
                fail("the %s page's picture is not the program's (colours off by %d)" %
                     (name, worst))
        if "Запустить Делимчик" not in [text.replace("&", "") for _, _, text in pages[-1][0]]:
            fail("the last page does not offer to start the program")
        if "installer ended 0" not in ending:
            fail("the installer did not end with 0: %s" % ending)
        if "started " + FOLDER + r"\delimchik.exe" not in ending:
            fail("the program did not start from the last page")
    finally:
        status = subprocess.run(["wine", command_line, "--entry", "Delimchik",
                                 "QuietUninstallString"],
                                env=env).returncode
        server.terminate()
        server.wait()
        shutil.rmtree(work, ignore_errors=True)
    if status != 0:
        fail("the quiet uninstall exited with %d" % status)


if __name__ == "__main__":
    main()
