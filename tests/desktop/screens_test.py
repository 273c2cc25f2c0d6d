# SPDX-License-Identifier: GPL-3.0-or-later
"""The window on the screens that pupils have, under a real window manager (xfwm4), some with a
panel (a window that reserves a strip of the screen, as a desktop's panel does) and some at a
desktop scale (Qt's QT_SCALE_FACTOR, or the X resource Xft.dpi that desktops set): where the
window with its frame fits the part of the screen that the panel leaves free, its client area is
exactly 800 x 600 of the window's pixels; where it does not, the whole window is drawn smaller
until it fits. Either way every control, as a screen reader finds it through AT-SPI, lies inside
the free part, every label shows its text whole, and a check from the keyboard works. The factor
is printed. One more case runs the program on XWayland, in Weston with a screen of 1024 x 600.

Qt 6.4 tells AT-SPI the controls' places in the window's own pixels, not the screen's: at a
scale other than 1 they are multiplied by the scale here, and the window's own place so worked
out must be where the X server has it.

Run by CTest, once per case: screens_test.py <program> <case>.
"""

import os
import tempfile
from typing import NamedTuple

import accessibility
import desktop_session as desktop
from accessibility import Role, State, has
from desktop_session import check, run
from wayland_test import adopt_orphans, end_orphans, start_weston


class Case(NamedTuple):
    width: int
    height: int
    scale: float = 1
    how: str = None  # what sets the scale: "QT_SCALE_FACTOR" or "Xft.dpi"
    side: str = None  # the panel's side, or None for no panel
    thickness: int = 0
    smaller: bool = False  # whether the window is drawn smaller there
    # xfwm4's theme, where its frame is not its default of 5, 29, 5, 5 ("Default-xhdpi": 12, 58,
    # 12, 12, larger than the room that the program makes for a frame that it cannot ask for)
    theme: str = None
    # whether xfwm4 answers what frame it will draw before the window is mapped; where it does
    # not, the program learns the frame once the window is on the screen
    answers: bool = True


CASES = {
    "1280x720_at_1.5": Case(1280, 720, 1.5, "QT_SCALE_FACTOR", smaller=True),
    "1280x720_at_1.5_top_panel": Case(1280, 720, 1.5, "QT_SCALE_FACTOR", "top", 27, smaller=True),
    "1920x1080_at_2": Case(1920, 1080, 2, "QT_SCALE_FACTOR", smaller=True),
    "1024x600_top_panel": Case(1024, 600, side="top", thickness=27, smaller=True),
    "800x600_top_panel": Case(800, 600, side="top", thickness=27, smaller=True),
    "1366x768_at_1.25_bottom_panel": Case(1366, 768, 1.25, "Xft.dpi", "bottom", 41, smaller=True),
    "1366x768_at_1": Case(1366, 768),
    "1920x1080_at_1.5": Case(1920, 1080, 1.5, "QT_SCALE_FACTOR"),
    "1024x600_large_frame": Case(1024, 600, smaller=True, theme="Default-xhdpi"),
    "1024x600_large_frame_unanswered": Case(1024, 600, smaller=True, theme="Default-xhdpi",
                                            answers=False),
}

# How far, in screen pixels, a place worked out from the window's pixels may stand off where the
# X server has it: each side is rounded once by Qt and once here.
ROUNDING = 2


def set_desktop_scale(scale, how):
    """The variables for the program that set the scale, after setting what the desktop sets."""
    if how == "QT_SCALE_FACTOR":
        return {"QT_SCALE_FACTOR": str(scale)}
    if how == "Xft.dpi":
        # What a desktop's settings daemon writes for a scale of 125 %.
        run("xprop", "-root", "-f", "RESOURCE_MANAGER", "8s", "-set", "RESOURCE_MANAGER",
            f"Xft.dpi:\t{round(96 * scale)}\n")
    return {}


def on_screen(accessible, scale):
    """A control's rectangle on the screen, in the screen's pixels: left, top, width, height."""
    extents = accessible.get_extents(accessibility.Atspi.CoordType.SCREEN)
    return tuple(round(value * scale) for value in
                 (extents.x, extents.y, extents.width, extents.height))


def inside(rect, area, slack=0):
    left, top, width, height = rect
    area_left, area_top, area_width, area_height = area
    return (left >= area_left - slack and top >= area_top - slack
            and left + width <= area_left + area_width + slack
            and top + height <= area_top + area_height + slack)


def check_client(program, scale, smaller):
    """The client area's size; returns the factor by which the window is drawn smaller."""
    width, height = desktop.client_geometry(program.window)[2:]
    laid_out = (round(800 * scale), round(600 * scale))
    if not smaller:
        check((width, height) == laid_out,
              f"the client area is {width} x {height}, not 800 x 600 at the scale {scale} "
              f"({laid_out[0]} x {laid_out[1]})")
        return 1.0
    factor = width / (800 * scale)
    check(width < laid_out[0] and height < laid_out[1],
          f"the client area is {width} x {height}: not drawn smaller than {laid_out}")
    check(abs(height - 600 * factor * scale) <= ROUNDING,
          f"the client area is {width} x {height}: not one factor for both sides")
    return factor


def keep_frame_requests_unanswered():
    """Takes _NET_REQUEST_FRAME_EXTENTS off what the window manager says that it supports, as
    window managers that never answer it do: the program must not ask, and fits the window to its
    frame once the window is on the screen."""
    shown = run("xprop", "-root", "_NET_SUPPORTED")
    check(" = " in shown, f"the window manager sets no _NET_SUPPORTED: {shown.strip()}")
    supported = [name.strip() for name in shown.split(" = ", 1)[1].split(",")]
    kept = [name for name in supported if name != "_NET_REQUEST_FRAME_EXTENTS"]
    check(len(kept) < len(supported), "the window manager does not answer frame requests anyway")
    run("xprop", "-root", "-f", "_NET_SUPPORTED", "32a", "-set", "_NET_SUPPORTED", ",".join(kept))


def check_fitted_by_its_frame(outer, area):
    """A window drawn smaller fills the work area along the side that decides, give or take the
    rounding: it was fitted by the frame that it has, not by a guess at one."""
    spare = min(area[2] - outer[2], area[3] - outer[3])
    check(spare <= ROUNDING,
          f"the window with its frame, {outer[2]} x {outer[3]}, leaves {spare} px of the work "
          f"area {area[2]} x {area[3]} along either side: not fitted by its frame")


def check_controls_inside(window, program, scale):
    """Every control on view inside the work area and inside the client area; the window itself
    where the X server has it."""
    client = desktop.client_geometry(program.window)
    shown_window = on_screen(window.frame, scale)
    check(all(abs(a - b) <= ROUNDING for a, b in zip(shown_window, client)),
          f"AT-SPI puts the window at {shown_window} (times the scale {scale}); the X server "
          f"has its client area at {client}")
    area = desktop.work_area()
    outside = []
    controls = window.showing()
    for control in controls:
        rect = on_screen(control, scale)
        if not inside(rect, area) or not inside(rect, client, ROUNDING):
            outside.append(f"{accessibility.describe(control)} at {rect}")
    check(not outside, f"controls outside the work area {area} or the client area {client}: "
                       f"{outside}")
    return len(controls)


# Every label, by its description or, for the two without one, by the beginning of its text:
# the colour of its text, and whether it is of a fixed size and wraps its text. A text too large
# for such a box runs into its bottom, where its last line is cut off; the other labels size
# themselves to their texts. (The window tests check every label's every edge, in the window's
# pixels.)
LABELS = {
    "Задание": ((0, 0, 0), True),
    "Комментарий": ((255, 255, 255), True),
    "Число": ((0, 0, 0), False),
    "Оценка": ((255, 0, 0), False),
    "Вводите числа": ((0, 0, 0), True),  # the help
    "Тренажер": ((255, 255, 255), False),  # over the banner
}


def label_kind(label):
    for key, kind in LABELS.items():
        if label.get_description() == key or label.get_name().startswith(key):
            return kind
    raise desktop.TestFailure(f"no such label: {accessibility.describe(label)}")


def ink_in(pixels, box, colour):
    """Where text of this colour is drawn first in box (left, top, width, height; client
    pixels), and where first in its lowest rows, where a text cut off by its box would be cut;
    None where none is. Text is what comes close to its colour, antialiased edges left out."""
    width, height, rows = pixels
    left, top, box_width, box_height = box
    right, bottom = min(left + box_width, width) - 1, min(top + box_height, height) - 1

    def ink(x, y):
        return max(abs(a - b) for a, b in zip(rows[y][3 * x:3 * x + 3], colour)) < 100

    def first_ink(rows_from, rows_to):
        return next(((x, y) for y in range(rows_from, rows_to + 1) for x in range(left, right + 1)
                     if ink(x, y)), None)

    # The lowest rows a pixel in from the edge: the box is worked out from the window's pixels.
    return first_ink(top, bottom), first_ink(bottom - 2, bottom - 1)


def check_labels_whole(window, program, scale):
    client = desktop.client_geometry(program.window)
    pixels = desktop.client_pixels(program.window)
    cut, blank = [], []
    labels = [control for control in window.showing() if control.get_role() == Role.LABEL]
    for label in labels:
        left, top, width, height = on_screen(label, scale)
        box = (left - client[0], top - client[1], width, height)
        colour, wraps = label_kind(label)
        drawn, at_bottom = ink_in(pixels, box, colour)
        if not drawn:
            blank.append(accessibility.describe(label))
        elif wraps and at_bottom:
            cut.append(f"{accessibility.describe(label)} in {box}, at {at_bottom}")
    check(not blank, f"labels that show no text: {blank}")
    check(not cut, f"labels whose text runs into their box's bottom: {cut}")
    return len(labels)


def check_from_the_keyboard(program, window):
    window.wait_for_focus("Ответ 1")
    program.type("1")
    program.key("Return")
    window.wait_for_focus("Ответ 2")
    program.type("2")
    program.key("Tab")
    window.wait_for_focus("Проверить")
    program.key("space")
    window.wait_for_focus("Новый пример")
    mark = window.label("Оценка")
    desktop.wait_for("a mark", lambda: mark.get_name() in {"1", "2", "3", "4", "5"})
    check(not has(window.find("Проверить"), State.ENABLED), "Проверить is enabled after the check")


def on_xwayland(program_path):
    """The program as an X client of XWayland under Weston, whose screen is 1024 x 600: drawn
    smaller to fit it, as on an X server of its own. Weston tells X windows nothing of its panel
    and places them itself, so the program fits the window to the whole screen, and every
    control must lie on it."""
    adopt_orphans()
    desktop.start_x_server(1280, 800)
    try:
        with tempfile.TemporaryDirectory(prefix="delimchik-weston-") as folder:
            os.environ["DISPLAY"] = start_weston(folder, 1024, 600)
            program = desktop.start_process(
                [program_path], env=dict(os.environ, QT_QPA_PLATFORM="xcb",
                                         QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1"))
            window = accessibility.Window(program.pid)
            window.wait_for_focus("Ответ 1")
            shown = on_screen(window.frame, 1)
            check(shown[2:] == (736, 552), f"the client area is {shown[2]} x {shown[3]}, not "
                                           "736 x 552, drawn smaller by (600 - 48) / 600")
            outside = [f"{accessibility.describe(control)} at {on_screen(control, 1)}"
                       for control in window.showing()
                       if not inside(on_screen(control, 1), (0, 0, 1024, 600))]
            check(not outside, f"controls off XWayland's screen of 1024 x 600: {outside}")
            print(f"1024x600_xwayland: factor 0.920, the client area {shown[2]} x {shown[3]} at "
                  f"{shown[0]}, {shown[1]}; {len(window.showing())} controls on the screen")
    finally:
        desktop.stop_all()
        end_orphans()


def main(program_path, case):
    if case == "1024x600_xwayland":
        return on_xwayland(program_path)
    check(case in CASES, f"no case called {case!r}; there are {sorted(CASES)}")
    c = CASES[case]
    desktop.start_desktop(c.width, c.height, theme=c.theme)
    if not c.answers:
        keep_frame_requests_unanswered()
    variables = set_desktop_scale(c.scale, c.how)
    if c.side:
        desktop.start_panel(c.width, c.height, c.side, c.thickness)
    program = desktop.Program(program_path, accessibility=True, variables=variables)
    desktop.check_placed(program.window)
    area = desktop.work_area()
    outer = desktop.outer_rectangle(program.window)
    check(inside(outer, area), f"the window with its frame, {outer}, is not inside the work area "
                               f"{area}")
    factor = check_client(program, c.scale, c.smaller)
    if c.smaller:
        check_fitted_by_its_frame(outer, area)
    window = accessibility.Window(program.process.pid)
    check_from_the_keyboard(program, window)
    controls = check_controls_inside(window, program, c.scale)
    labels = check_labels_whole(window, program, c.scale)
    print(f"{case}: factor {factor:.3f}, the window with its frame {outer[2]} x {outer[3]} in the "
          f"work area {area[2]} x {area[3]}; {controls} controls inside it, {labels} labels whole")
    program.end_by_escape()


if __name__ == "__main__":
    desktop.run_test(main)
