# SPDX-License-Identifier: GPL-3.0-or-later
"""The program at the ends of the desktop scales that it takes, and beyond them, on a real X
server with a window manager (xfwm4), 1024 x 768: at the scales 0.5 and 8 it shows its window
in view, at 8 drawn at its smallest with its frame's corner at the screen's; at 0, at "nan", at a
screen of 960 dots per inch (the scale 10) and at a screen's factor of 20 it writes one line and
exits with 1, before showing any window. With two X screens only the scale of the one that the
window opens on (the first) counts, and the window is fitted to that screen: Qt 6.4 gives X
screens of one name (Xvfb's, with RandR) all the factor given last, and the first keeps its
logical size at the factor given for it. Under the sanitizers nothing on the way may overflow.

Run by CTest, once per case: scale_limits_test.py <program> <case>.
"""

import os
import subprocess
from typing import NamedTuple

import desktop_session as desktop
from desktop_session import check, run

LINE = "delimchik: Масштаб {russian} не годится: нужен от 0,5 до 8 / unusable {english}: it " \
       "must be from 0.5 to 8\n"


class Case(NamedTuple):
    variables: dict  # the program's
    dpi: int = None  # the screen's dots per inch; None: the X server's own
    line: str = None  # the line expected; None: a window
    client: tuple = None  # the client area's size in the screen's pixels, where it is fixed
    second_screen: tuple = None  # a second X screen's size
    randr: bool = True  # whether the X server has RandR: the screens' names (desktop_session)


SMALLEST_AT_8 = (2000, 1504)  # 250 x 188 at the scale 8: the factor 0.3125
CASES = {
    "0.5": Case({"QT_SCALE_FACTOR": "0.5"}),
    "8": Case({"QT_SCALE_FACTOR": "8"}, client=SMALLEST_AT_8),
    "0": Case({"QT_SCALE_FACTOR": "0"},
              line=LINE.format(russian="0 из QT_SCALE_FACTOR", english="scale 0 from QT_SCALE_FACTOR")),
    "nan": Case({"QT_SCALE_FACTOR": "nan"}, line=LINE.format(russian="nan из QT_SCALE_FACTOR",
                                                            english="scale nan from QT_SCALE_FACTOR")),
    "960_dpi": Case({}, 960, LINE.format(russian="экрана 10", english="screen scale 10")),
    "screen_factor_20": Case({"QT_SCREEN_SCALE_FACTORS": "20"},
                             line=LINE.format(russian="экрана 20", english="screen scale 20")),
    # The second screen's factor is its own.
    "two_screens_1_0.3": Case({"QT_SCREEN_SCALE_FACTORS": "1;0.3"}, client=(800, 600),
                              second_screen=(7680, 4320), randr=False),
    # Both screens at 0.3, as Qt gives it them: the first one's is refused.
    "two_screens_of_one_name_1_0.3": Case(
        {"QT_SCREEN_SCALE_FACTORS": "1;0.3"}, second_screen=(7680, 4320),
        line=LINE.format(russian="экрана 0,3", english="screen scale 0.3")),
    # The first screen at 8 and of its logical size at 1, 1024 x 768: the window drawn at its
    # smallest, at the corner of the screen that it is on.
    "two_screens_of_one_name_1_8": Case({"QT_SCREEN_SCALE_FACTORS": "1;8"}, client=SMALLEST_AT_8,
                                        second_screen=(7680, 4320)),
}


def main(program_path, case):
    check(case in CASES, f"no case called {case!r}; there are {sorted(CASES)}")
    c = CASES[case]
    desktop.start_desktop(more_screens=[c.second_screen] if c.second_screen else [],
                          randr=c.randr)
    if c.dpi:
        run("xprop", "-root", "-f", "RESOURCE_MANAGER", "8s", "-set", "RESOURCE_MANAGER",
            f"Xft.dpi:\t{c.dpi}\n")
    if c.line:
        done = subprocess.run([program_path], capture_output=True, timeout=30,
                              env=dict(os.environ, QT_QPA_PLATFORM="xcb", **c.variables))
        errors = done.stderr.decode("utf-8", errors="replace")
        check(done.returncode == 1 and errors == c.line,
              f"exit code {done.returncode} and standard error {errors!r}, not 1 and {c.line!r}")
        print(f"ok   {case}: {errors.strip()}")
        return
    program = desktop.Program(program_path, variables=c.variables)
    desktop.check_placed(program.window)
    outer = desktop.outer_rectangle(program.window)
    area = desktop.work_area()
    check(outer[0] < area[0] + area[2] and outer[1] < area[1] + area[3],
          f"the window with its frame, {outer}, is not in view in the work area {area}")
    client = desktop.client_geometry(program.window)[2:]
    if c.client:
        check(client == c.client,
              f"the client area is {client[0]} x {client[1]}, not {c.client[0]} x {c.client[1]}")
    print(f"ok   {case}: the window with its frame {outer[2]} x {outer[3]} at {outer[0]}, "
          f"{outer[1]}")
    program.end_by_escape()


if __name__ == "__main__":
    desktop.run_test(main)
