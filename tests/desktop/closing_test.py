# SPDX-License-Identifier: GPL-3.0-or-later
"""Every way of closing the window ends the program with exit code 0 and takes the window away:
Esc in an answer field, Esc after a check (when no field can take the focus), the Закрыть button
clicked with the mouse, and the window manager's close request (WM_DELETE_WINDOW, sent when the
title bar's close box is used).

Run by CTest, once per way: closing_test.py <program> <way>.
"""

import accessibility
import desktop_session as desktop
from desktop_session import check, run

# Centres of buttons in the client area, from the window's layout: group box plus button.
CLOSE_BUTTON = (632 + 8 + 60, 384 + 160 + 12)
CHECK_BUTTON = (480 + 8 + 60, 384 + 128 + 12)


def esc_in_field(program):
    program.key("Escape")


def esc_after_check(program):
    program.click(*CHECK_BUTTON)
    window = accessibility.Window(program.process.pid)
    check_button = window.find("Проверить", accessibility.Role.PUSH_BUTTON)
    desktop.wait_for("the check to disable Проверить",
                     lambda: not accessibility.has(check_button, accessibility.State.ENABLED))
    program.key("Escape")


def close_button(program):
    program.click(*CLOSE_BUTTON)


def window_manager_close(program):
    # wmctrl asks the window manager (_NET_CLOSE_WINDOW), which sends WM_DELETE_WINDOW.
    run("wmctrl", "-i", "-c", program.window)


WAYS = {way.__name__: way for way in (esc_in_field, esc_after_check, close_button,
                                      window_manager_close)}
NEEDS_ACCESSIBILITY = {"esc_after_check"}


def main(program_path, way):
    check(way in WAYS, f"no way of closing called {way!r}; there are {sorted(WAYS)}")
    desktop.start_desktop()
    program = desktop.Program(program_path, accessibility=way in NEEDS_ACCESSIBILITY)
    check(program.process.poll() is None, "the program ended by itself")
    WAYS[way](program)
    status = program.wait_for_exit()
    check(status == 0, f"closed by {way}, the program ended with exit code {status}, not 0")


if __name__ == "__main__":
    desktop.run_test(main)
