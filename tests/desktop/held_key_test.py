# SPDX-License-Identifier: GPL-3.0-or-later
"""A key held down on Проверить presses it once, whatever else the machine is doing: with the
Orca screen reader listening to every key and every core of the machine busy, Enter or Space is
held down on Проверить for a second through the X server (a key press, a pause, a key release),
as a pupil's finger holds it. The answers are marked, Новый пример takes the focus and keeps the
verdict: the key, already down when Новый пример got the focus, presses nothing there until it
has been released. One more press of the key then poses the next example.

Qt hands the screen reader each key before the program sees it, and under load it reports many
of a held key's repeats as a release and a fresh press; a rule about held keys that rests on
Qt's repeat flag loses the verdict here in most holds.

Run by CTest: held_key_test.py <program>.
"""

import os
import subprocess
import sys
import time

import accessibility
import desktop_session as desktop
import screen_reader
from accessibility import Role, State, has, shown_text
from desktop_session import check

HOLD_SECONDS = 1.0
HOLDS_PER_KEY = 3
KEYS = ("Return", "space")
BUSY_LOOP = "while True: pass"


class BusyCores:
    """One process spinning on each core for as long as the block lasts."""

    def __enter__(self):
        self._spinning = [desktop.start_process([sys.executable, "-c", BUSY_LOOP])
                          for _ in range(os.cpu_count() or 1)]
        return self

    def __exit__(self, *failure):
        for process in self._spinning:
            process.kill()
            process.wait()


def hold(key):
    desktop.run("xdotool", "keydown", key)
    time.sleep(HOLD_SECONDS)
    desktop.run("xdotool", "keyup", key)


def number_shown(window):
    return shown_text(window.label("Число"))


def hold_on_check(program, window, key):
    """Holds the key on Проверить and checks that it pressed Проверить and nothing else."""
    window.wait_for_focus("Ответ 1")
    posed = number_shown(window)
    program.type("1")
    program.key("Tab")
    window.wait_for_focus("Проверить")

    with BusyCores():
        hold(key)
        # The program takes keys in the order that they were typed: once Shift+Tab has moved
        # the focus, every repeat of the held key has been dealt with.
        program.key("shift+Tab")
        window.wait_for_focus("Закрыть")

    mark = shown_text(window.label("Оценка"))
    check(number_shown(window) == posed and mark.isdigit(),
          f"after {key} was held on Проверить the window shows the number "
          f"{number_shown(window)!r} and the mark {mark!r}; {posed!r} was posed, and its mark "
          "should show")
    check(not has(window.find("Проверить", Role.PUSH_BUTTON), State.ENABLED),
          "Проверить is still enabled after the hold")
    check(has(window.find("Новый пример", Role.PUSH_BUTTON), State.ENABLED),
          "Новый пример is disabled after the hold")
    print(f"ok   {key} held on Проверить for {HOLD_SECONDS} s: {posed} marked {mark}, "
          "and the verdict stayed")

    # One press of the key, released: Новый пример poses the next example.
    program.key("Tab")
    window.wait_for_focus("Новый пример")
    program.key(key)
    window.wait_for_focus("Ответ 1")
    desktop.wait_for("Проверить to be enabled in the next example",
                     lambda: has(window.find("Проверить", Role.PUSH_BUTTON), State.ENABLED))


def main(program_path):
    screen_reader.turn_on_accessibility()
    desktop.start_desktop()
    orca = screen_reader.Orca()
    # No switch that turns accessibility on: the program finds the screen reader on the bus.
    program = desktop.Program(program_path)
    window = accessibility.Window(program.process.pid)
    for key in KEYS:
        for _ in range(HOLDS_PER_KEY):
            hold_on_check(program, window, key)
    program.key("Escape")
    status = program.wait_for_exit()
    check(status == 0, f"Esc ended the program with exit code {status}")
    check(orca.process.poll() is None, "Orca ended during the test")


if __name__ == "__main__":
    desktop.run_test(main, budget=120)
