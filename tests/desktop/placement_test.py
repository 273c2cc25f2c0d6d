# SPDX-License-Identifier: GPL-3.0-or-later
"""Where the window first appears on screens of other sizes, some with a panel: centred in the
part of the screen that the panel leaves free, and where the window with its frame is larger than
that part, with its frame's top-left corner at the part's top-left corner, so that the title bar
can be reached. The panel is a small window that reserves a strip of the screen
(_NET_WM_STRUT_PARTIAL), as a desktop's panel does; the window manager (xfwm4) works out the free
part (_NET_WORKAREA). The figures are printed. (The window's size on these screens is
screens_test.py's.)

Run by CTest, once per case: placement_test.py <program> <case>.
"""

import desktop_session as desktop
from desktop_session import check, run

# case: screen width and height, the panel's side and thickness (None: no panel)
CASES = {
    "1280x1024": (1280, 1024, None, 0),
    "1280x1024_bottom_panel": (1280, 1024, "bottom", 40),
    "1024x600": (1024, 600, None, 0),
    "1024x600_top_panel": (1024, 600, "top", 32),
    "640x480": (640, 480, None, 0),
    "640x480_left_panel": (640, 480, "left", 48),
}

def main(program_path, case):
    check(case in CASES, f"no case called {case!r}; there are {sorted(CASES)}")
    width, height, side, thickness = CASES[case]
    desktop.start_desktop(width, height)
    if side:
        desktop.start_panel(width, height, side, thickness)
    program = desktop.Program(program_path)
    desktop.check_placed(program.window)
    left, top, outer_width, outer_height = desktop.outer_rectangle(program.window)
    area = desktop.work_area()
    hidden_right = max(0, left + outer_width - (area[0] + area[2]))
    hidden_below = max(0, top + outer_height - (area[1] + area[3]))
    print(f"{case}: work area {area[2]} x {area[3]} at {area[0]}, {area[1]}; window with frame "
          f"{outer_width} x {outer_height} at {left}, {top}; beyond the work area: "
          f"{hidden_right} px on the right, {hidden_below} px at the bottom")


if __name__ == "__main__":
    desktop.run_test(main)
