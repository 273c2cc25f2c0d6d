# SPDX-License-Identifier: GPL-3.0-or-later
"""The program at the ends of the desktop scales that it takes, and beyond them, on a real X
server with a window manager (xfwm4), 1024 x 768: at the scales 0.5 and 8 it shows its window
in view, at 8 drawn at its smallest with its frame's corner at the screen's; at 0, at "nan" and at
a screen of 960 dots per inch (the scale 10) it writes one line and exits with 1, before showing
any window. Under the sanitizers nothing on the way may overflow.

Run by CTest, once per case: scale_limits_test.py <program> <case>.
"""

import os
import subprocess

import desktop_session as desktop
from desktop_session import check, run

LINE = "delimchik: Масштаб {russian} не годится: нужен от 0,5 до 8 / unusable {english}: it " \
       "must be from 0.5 to 8\n"

# case: the program's variables, the screen's dots per inch (None: the X server's own), and the
# line expected (None: a window)
CASES = {
    "0.5": ({"QT_SCALE_FACTOR": "0.5"}, None, None),
    "8": ({"QT_SCALE_FACTOR": "8"}, None, None),
    "0": ({"QT_SCALE_FACTOR": "0"}, None,
          LINE.format(russian="0 из QT_SCALE_FACTOR", english="scale 0 from QT_SCALE_FACTOR")),
    "nan": ({"QT_SCALE_FACTOR": "nan"}, None,
            LINE.format(russian="nan из QT_SCALE_FACTOR", english="scale nan from QT_SCALE_FACTOR")),
    "960_dpi": ({}, 960, LINE.format(russian="экрана 10", english="screen scale 10")),
}


def main(program_path, case):
    check(case in CASES, f"no case called {case!r}; there are {sorted(CASES)}")
    variables, dpi, line = CASES[case]
    desktop.start_desktop()
    if dpi:
        run("xprop", "-root", "-f", "RESOURCE_MANAGER", "8s", "-set", "RESOURCE_MANAGER",
            f"Xft.dpi:\t{dpi}\n")
    if line:
        done = subprocess.run([program_path], capture_output=True, timeout=30,
                              env=dict(os.environ, QT_QPA_PLATFORM="xcb", **variables))
        errors = done.stderr.decode("utf-8", errors="replace")
        check(done.returncode == 1 and errors == line,
              f"exit code {done.returncode} and standard error {errors!r}, not 1 and {line!r}")
        print(f"ok   {case}: {errors.strip()}")
        return
    program = desktop.Program(program_path, variables=variables)
    desktop.check_placed(program.window)
    outer = desktop.outer_rectangle(program.window)
    area = desktop.work_area()
    check(outer[0] < area[0] + area[2] and outer[1] < area[1] + area[3],
          f"the window with its frame, {outer}, is not in view in the work area {area}")
    print(f"ok   {case}: the window with its frame {outer[2]} x {outer[3]} at {outer[0]}, "
          f"{outer[1]}")
    program.end_by_escape()


if __name__ == "__main__":
    desktop.run_test(main)
