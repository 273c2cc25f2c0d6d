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

A key that goes down on Проверить and comes up in another window, the pupil having moved there,
comes up out of the program's sight: back in the window, the next press of the key is a press,
and Space checks, Enter (which checked as it went down) poses the next example.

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


def release_in_another_window(program, window, key):
    """The key goes down on Проверить, the keyboard goes to another window, the key comes up
    there, and the keyboard comes back: the next press of the key presses the focused button."""
    window.wait_for_focus("Ответ 1")
    posed = number_shown(window)
    program.type("1")
    program.key("Tab")
    window.wait_for_focus("Проверить")
    desktop.run("xdotool", "keydown", key)
    other = desktop.start_other_window("200x200+0+0")
    desktop.run("wmctrl", "-i", "-a", other)
    # Qt takes a window's loss of the keyboard as such only some time after X has told it, in
    # case the keyboard comes straight back: the window's state says when it has.
    desktop.wait_for("the program to see its window lose the keyboard",
                     lambda: not program.has_focus() and not has(window.frame, State.ACTIVE))
    desktop.run("xdotool", "keyup", key)
    desktop.run("wmctrl", "-i", "-a", program.window)
    desktop.wait_for("the window to take the keyboard back",
                     lambda: program.has_focus() and has(window.frame, State.ACTIVE))

    check_button = window.find("Проверить", Role.PUSH_BUTTON)
    if key == "Return":
        # Enter checked as it went down: Новый пример has the focus.
        window.wait_for_focus("Новый пример")
        program.key(key)
        window.wait_for_focus("Ответ 1")
        desktop.wait_for("the next example", lambda: has(check_button, State.ENABLED))
    else:
        window.wait_for_focus("Проверить")
        program.key(key)
        desktop.wait_for(f"{key} to press Проверить", lambda: not has(check_button, State.ENABLED))
        check(number_shown(window) == posed and shown_text(window.label("Оценка")).isdigit(),
              f"{key} on Проверить shows no mark for {posed}")
        window.wait_for_focus("Новый пример")
        program.key(key)
        window.wait_for_focus("Ответ 1")
    print(f"ok   {key} down on Проверить and up in another window: the next {key} pressed")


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
    for key in KEYS:
        release_in_another_window(program, window, key)
    program.key("Escape")
    status = program.wait_for_exit()
    check(status == 0, f"Esc ended the program with exit code {status}")
    check(orca.process.poll() is None, "Orca ended during the test")


if __name__ == "__main__":
    desktop.run_test(main, budget=120)
