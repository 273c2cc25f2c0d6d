# SPDX-License-Identifier: GPL-3.0-or-later
"""The program's window as the X server and the window manager see it: title, client size, fixed
size, staying on top, no minimise or maximise, the icon, its place when first shown, and its size
back at once when the window manager makes it fullscreen or maximised. Every fact is read from
outside the program. All checks run and every failing one is reported.

Run by CTest: window_facts_test.py <program>.
"""

import time

import desktop_session as desktop
from desktop_session import TestFailure, check, run

CLIENT_SIZE = (800, 600)
ICON_SIZE = (48, 48)

# _MOTIF_WM_HINTS: flags, functions, decorations (the Motif window manager's bit values).
MWM_HINTS_FUNCTIONS, MWM_HINTS_DECORATIONS = 1 << 0, 1 << 1
MWM_FUNC_ALL, MWM_FUNC_MOVE, MWM_FUNC_MINIMIZE, MWM_FUNC_MAXIMIZE, MWM_FUNC_CLOSE = (
    1 << 0, 1 << 2, 1 << 3, 1 << 4, 1 << 5)
MWM_DECOR_ALL, MWM_DECOR_TITLE, MWM_DECOR_MENU, MWM_DECOR_MINIMIZE, MWM_DECOR_MAXIMIZE = (
    1 << 0, 1 << 3, 1 << 4, 1 << 5, 1 << 6)


def title(program):
    kind, raw = desktop.property_bytes(program.window, "_NET_WM_NAME")
    check(kind == "UTF8_STRING", f"_NET_WM_NAME has type {kind}, not UTF8_STRING")
    shown = raw.decode("utf-8", errors="replace")
    check(shown == desktop.TITLE, f"_NET_WM_NAME is {shown!r}, not {desktop.TITLE!r}")


def client_size(program):
    size = desktop.client_geometry(program.window)[2:]
    check(size == CLIENT_SIZE, f"the client area is {size[0]} x {size[1]}, not 800 x 600")


def size_hints(program):
    hints = desktop.normal_hints(program.window)
    least = hints.get("program specified minimum size")
    most = hints.get("program specified maximum size")
    check(least == most == "800 by 600",
          f"WM_NORMAL_HINTS give minimum {least} and maximum {most}, not both 800 by 600")


def motif_hints(program):
    hints = desktop.property_cardinals(program.window, "_MOTIF_WM_HINTS")
    check(len(hints) == 5, f"_MOTIF_WM_HINTS is {hints}, not five numbers")
    flags, functions, decorations = hints[:3]
    check(flags & MWM_HINTS_FUNCTIONS and flags & MWM_HINTS_DECORATIONS,
          f"_MOTIF_WM_HINTS flags {flags:#x} do not give both functions and decorations")
    # With the ALL bit set the other bits name what is taken away, not what is given.
    check(not functions & MWM_FUNC_ALL and not decorations & MWM_DECOR_ALL,
          f"_MOTIF_WM_HINTS use the ALL bit: functions {functions:#x}, "
          f"decorations {decorations:#x}")
    check(not functions & (MWM_FUNC_MINIMIZE | MWM_FUNC_MAXIMIZE),
          f"_MOTIF_WM_HINTS functions {functions:#x} offer minimise or maximise")
    check(not decorations & (MWM_DECOR_MINIMIZE | MWM_DECOR_MAXIMIZE),
          f"_MOTIF_WM_HINTS decorations {decorations:#x} show a minimise or maximise button")
    check(functions & MWM_FUNC_CLOSE and functions & MWM_FUNC_MOVE,
          f"_MOTIF_WM_HINTS functions {functions:#x} do not offer closing and moving")
    check(decorations & MWM_DECOR_TITLE and decorations & MWM_DECOR_MENU,
          f"_MOTIF_WM_HINTS decorations {decorations:#x} lack the title bar or the window menu")


def allowed_actions(program):
    """What the window manager made of the hints above."""
    actions = set(desktop.property_atoms(program.window, "_NET_WM_ALLOWED_ACTIONS"))
    offered = actions & {"_NET_WM_ACTION_MINIMIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ",
                         "_NET_WM_ACTION_MAXIMIZE_VERT", "_NET_WM_ACTION_RESIZE"}
    check(not offered, f"the window manager offers {sorted(offered)}")
    check("_NET_WM_ACTION_CLOSE" in actions, "the window manager offers no way to close it")


def icon(program):
    data = desktop.property_cardinals(program.window, "_NET_WM_ICON")
    images = {}
    while len(data) >= 2:
        width, height = data[0], data[1]
        images.setdefault((width, height), data[2:2 + width * height])
        data = data[2 + width * height:]
    check(ICON_SIZE in images,
          f"_NET_WM_ICON holds no 48 x 48 image, only {sorted(images) or 'nothing'}")
    pixels = images[ICON_SIZE]
    check(len(pixels) == ICON_SIZE[0] * ICON_SIZE[1], "the 48 x 48 icon image is cut short")
    see_through = sum(1 for pixel in pixels if pixel >> 24 != 0xFF)
    check(see_through == 0, f"the 48 x 48 icon has {see_through} pixels that are not opaque")
    check(len(set(pixels)) > 1, "the 48 x 48 icon is of a single colour")


def centred(program):
    desktop.check_placed(program.window)


def stays_on_top(program):
    state = desktop.property_atoms(program.window, "_NET_WM_STATE")
    check("_NET_WM_STATE_ABOVE" in state, f"_NET_WM_STATE is {state}, without _NET_WM_STATE_ABOVE")
    # A newer window that covers the whole screen and takes the focus stays under it.
    other = desktop.start_other_window()
    desktop.wait_for("the other window to take the focus",
                     lambda: run("xdotool", "getwindowfocus").strip() == other)
    centre = (desktop.SCREEN_WIDTH // 2, desktop.SCREEN_HEIGHT // 2)
    check(desktop.window_at(*centre) == program.window,
          f"the window under the screen's centre is {desktop.window_at(*centre)}, not ours")
    check(desktop.window_at(2, 2) == other, "the other window is not on the screen at all")


def resizing_refused(program):
    run("xdotool", "windowsize", program.window, "900", "700")
    run("wmctrl", "-i", "-r", program.window, "-b", "add,maximized_vert,maximized_horz")
    time.sleep(1)  # the window manager would have acted on either by now
    size = desktop.client_geometry(program.window)[2:]
    check(size == CLIENT_SIZE, f"asked to resize and to maximise, the window became {size}")


def filling_undone(program):
    """Made fullscreen or maximised by the window manager (as its keys or wmctrl ask), the window
    gets its own size and place back at once, and stays above the others."""
    before = desktop.client_geometry(program.window)
    filling = {"_NET_WM_STATE_FULLSCREEN", "_NET_WM_STATE_MAXIMIZED_VERT",
               "_NET_WM_STATE_MAXIMIZED_HORZ"}
    for asked in ("fullscreen", "maximized_vert,maximized_horz"):
        run("wmctrl", "-i", "-r", program.window, "-b", f"add,{asked}")

        def back():
            state = set(desktop.property_atoms(program.window, "_NET_WM_STATE"))
            return (not state & filling and "_NET_WM_STATE_ABOVE" in state
                    and desktop.client_geometry(program.window) == before)

        desktop.wait_for(lambda: f"the window back from {asked}: it is at "
                         f"{desktop.client_geometry(program.window)} in the state "
                         f"{desktop.property_atoms(program.window, '_NET_WM_STATE')}, not at "
                         f"{before}", back, timeout=3, interval=0.05)
        time.sleep(0.5)  # and it stays so
        check(back(), f"after {asked} the window is at {desktop.client_geometry(program.window)}"
                      f" in the state {desktop.property_atoms(program.window, '_NET_WM_STATE')}")


# In this order: the last three change the focus, the stacking and maybe the size.
CHECKS = [title, client_size, size_hints, motif_hints, allowed_actions, icon, centred,
          stays_on_top, resizing_refused, filling_undone]


def main(program_path):
    desktop.start_desktop()
    program = desktop.Program(program_path)
    failures = []
    for fact in CHECKS:
        try:
            fact(program)
            print(f"ok   {fact.__name__}")
        except TestFailure as failure:
            print(f"FAIL {fact.__name__}: {failure}")
            failures.append(fact.__name__)
    check(program.process.poll() is None, "the program ended during the checks")
    check(not failures, f"{len(failures)} of {len(CHECKS)} window facts are wrong: {failures}")


if __name__ == "__main__":
    desktop.run_test(main)
