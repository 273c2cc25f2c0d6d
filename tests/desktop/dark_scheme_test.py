# SPDX-License-Identifier: GPL-3.0-or-later
"""The window under a dark desktop colour scheme looks as it does under the light default: the
program is run twice on the same private desktop, once as it is and once under Qt's KDE platform
theme with a dark colour scheme (Breeze Dark's colours in kdeglobals), through the same example,
and the two are compared pixel by pixel, but for what differs from run to run (the posed number,
and after the check the mark, the comment and the picture). Every text must stand out from its
background by a contrast of at least 4.5:1, a disabled one by 3:1; the figures are printed.

Run by CTest: dark_scheme_test.py <program> [FOLDER]; with FOLDER the screenshots are kept there
as PPM files, to look at.
"""

import os
import tempfile

import desktop_session as desktop
from desktop_session import TestFailure, check

# Breeze Dark's colours, as Plasma writes them into ~/.config/kdeglobals.
DARK_SCHEME = """\
[Colors:Button]
BackgroundNormal=49,54,59
ForegroundNormal=239,240,241
[Colors:Selection]
BackgroundNormal=61,174,233
ForegroundNormal=252,252,252
[Colors:Tooltip]
BackgroundNormal=49,54,59
ForegroundNormal=239,240,241
[Colors:View]
BackgroundAlternate=49,54,59
BackgroundNormal=35,38,41
ForegroundLink=41,128,185
ForegroundNormal=239,240,241
ForegroundVisited=127,140,141
[Colors:Window]
BackgroundNormal=49,54,59
ForegroundNormal=239,240,241
"""

# Rectangles of the client area (left, top, width, height), from the window's layout.
NUMBER = (368, 390, 112, 74)  # it grows to the right with its digits
PICTURE = (21, 80, 450, 300)  # with the comment over it
MARK = (667, 297, 104, 72)


def inside(rect, margin=3):
    """A control's rectangle without its border and focus frame."""
    left, top, width, height = rect
    return (left + margin, top + margin, width - 2 * margin, height - 2 * margin)


def field(column, row):
    return inside((20 + 48 + 80 * column, 464 + 24 + 40 * row, 49, 29))


def button(group_left, left, top):
    return inside((group_left + left, 384 + top, 120, 25))


REPORTED = 0.0  # measured and printed, not judged

# What each text of the window must reach against its background: name, rectangle, least
# contrast in the state Open and in the state Marked (None: not measured there).
TEXTS = [
    ("task wording", (50, 392, 319, 73), 4.5, 4.5),
    ("number", NUMBER, 4.5, 4.5),
    ("help text", (496, 112, 257, 145), 4.5, 4.5),
    ("caption Справка", (480, 80, 120, 22), 4.5, 4.5),
    ("caption Ваша оценка", (480, 288, 150, 22), 4.5, 4.5),
    ("caption Делители", (20, 464, 120, 22), 4.5, 4.5),
    ("answer in Edit1", field(0, 0), 4.5, 3.0),
    ("answer in Edit2", field(1, 0), 4.5, 3.0),
    ("button Закрыть", button(632, 8, 160), 4.5, 4.5),
    ("button Делители", button(480, 6, 16), 4.5, 4.5),
    ("button Кратные", button(480, 8, 48), 4.5, 4.5),
    ("button Проверить", button(480, 8, 128), 4.5, 3.0),
    ("button Новый пример", button(480, 8, 160), 3.0, 4.5),
    ("mark", MARK, None, REPORTED),  # its red is the window's own, as the comment's white
]


# ---- Pixels ---------------------------------------------------------------------------------


def pixel(image, x, y):
    row = image[2][y]
    return tuple(row[3 * x:3 * x + 3])


def within(rect, x, y):
    left, top, width, height = rect
    return left <= x < left + width and top <= y < top + height


def luminance(colour):
    """Relative luminance of an sRGB colour, as WCAG defines it."""
    def linear(value):
        value /= 255
        return value / 12.92 if value <= 0.04045 else ((value + 0.055) / 1.055) ** 2.4
    red, green, blue = (linear(value) for value in colour)
    return 0.2126 * red + 0.7152 * green + 0.0722 * blue


def contrast(first, second):
    lighter, darker = sorted((luminance(first), luminance(second)), reverse=True)
    return (lighter + 0.05) / (darker + 0.05)


def text_contrast(image, rect):
    """The background of the rectangle (its pixel of median luminance: the text covers less than
    half of it, and a button's face may be a gradient), the text's colour (the pixel that stands
    out from it most, a glyph's solid core) and their contrast."""
    left, top, width, height = rect
    pixels = sorted((pixel(image, x, y) for y in range(top, top + height)
                     for x in range(left, left + width)), key=luminance)
    background = pixels[len(pixels) // 2]
    text = max(pixels, key=lambda colour: contrast(colour, background))
    return background, text, contrast(background, text)


def differences(first, second, ignored):
    """Pixels in which two images of the same size differ, outside the ignored rectangles."""
    check(first[:2] == second[:2], f"the client areas differ in size: {first[:2]}, {second[:2]}")
    width, height = first[:2]
    found = []
    for y in range(height):
        if first[2][y] == second[2][y]:
            continue
        for x in range(width):
            if pixel(first, x, y) != pixel(second, x, y) and not any(
                    within(rect, x, y) for rect in ignored):
                found.append((x, y, pixel(first, x, y), pixel(second, x, y)))
    return found


def settled_pixels(window):
    """The client area once painting has stopped: two captures a moment apart that agree."""
    last = desktop.client_pixels(window)

    def same_again():
        nonlocal last
        current = desktop.client_pixels(window)
        agreed = current == last
        last = current
        return agreed

    desktop.wait_for("the window to stop painting", same_again, interval=0.3)
    return last


# ---- The runs -------------------------------------------------------------------------------


def one_run(program_path, variables):
    """The window in the state Open with two answers and the focus on Проверить, then in the
    state Marked; returns both images."""
    program = desktop.Program(program_path, variables=variables)
    program.type("1")
    program.key("Return")
    program.type("2")
    program.key("Tab")  # to Проверить, with the keyboard, so its focus frame shows
    desktop.run("xdotool", "mousemove", "0", "0")  # no button under the pointer
    open_state = settled_pixels(program.window)
    program.key("space")
    marked = settled_pixels(program.window)
    program.key("Escape")
    check(program.wait_for_exit() == 0, "the program did not end with 0 on Esc")
    return {"open": open_state, "marked": marked}


def save(image, path):
    width, height, rows = image
    with open(path, "wb") as out:
        out.write(b"P6\n%d %d\n255\n" % (width, height) + b"".join(rows))


def main(program_path, folder=None):
    desktop.start_desktop()
    with tempfile.TemporaryDirectory(prefix="delimchik-dark-") as config:
        with open(os.path.join(config, "kdeglobals"), "w") as scheme:
            scheme.write(DARK_SCHEME)
        light = one_run(program_path, {})
        dark = one_run(program_path, {"XDG_CURRENT_DESKTOP": "KDE", "KDE_SESSION_VERSION": "5",
                                      "XDG_CONFIG_HOME": config})
    if folder:
        for scheme, images in (("light", light), ("dark", dark)):
            for state, image in images.items():
                save(image, os.path.join(folder, f"{scheme}-{state}.ppm"))

    failures = []
    ignored = {"open": [NUMBER], "marked": [NUMBER, PICTURE, MARK]}
    for state in ("open", "marked"):
        found = differences(light[state], dark[state], ignored[state])
        if found:
            shown = ", ".join(f"({x}, {y}) {a} / {b}" for x, y, a, b in found[:5])
            failures.append(f"{state}: {len(found)} pixels differ under the dark scheme: {shown}")
        print(f"{'ok  ' if not found else 'FAIL'} {state}: the same pixels under both schemes")

    for name, rect, *least in TEXTS:
        for state, needed in zip(("open", "marked"), least):
            if needed is None:
                continue
            background, text, ratio = text_contrast(dark[state], rect)
            verdict = "ok  " if ratio >= needed else "FAIL"
            print(f"{verdict} {state:6} {name:22} {ratio:5.2f}:1  text #{bytes(text).hex()} "
                  f"on #{bytes(background).hex()}" + (f" (at least {needed}:1)" if needed else ""))
            if ratio < needed:
                failures.append(f"{state}: {name} has a contrast of {ratio:.2f}:1, not {needed}:1")
    if failures:
        raise TestFailure("; ".join(failures))


if __name__ == "__main__":
    desktop.run_test(main, budget=120)
