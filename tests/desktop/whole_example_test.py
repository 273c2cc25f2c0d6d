# SPDX-License-Identifier: GPL-3.0-or-later
"""Whole examples driven from outside as a pupil does it, with the keyboard and the mouse through
xdotool, and read back through AT-SPI: keys typed with Alt, Alt+Shift or Super held put in
digits only; the posed number is read, the answers typed with Enter between them, Tab walks the
focus over the open fields to Проверить, Space checks, and the mark and the comment are read;
Новый пример then poses the next number, and Esc ends the program.

Run by CTest: whole_example_test.py <program>.
"""

import accessibility
import desktop_session as desktop
from accessibility import Role, State, has, shown_text, wait_for_text
from desktop_session import check

# The fields in the order that Tab visits them: the last field of the top row comes last.
FIELD_TAB_ORDER = [1, 2, 3, 4, 6, 7, 8, 9, 10, 5]
NEW_EXAMPLE_BUTTON = (480 + 8 + 60, 384 + 160 + 12)  # its centre in the client area


def divisors(number):
    return [candidate for candidate in range(1, number + 1) if number % candidate == 0]


# What the pupil types for the posed number, and the mark and the comment that the check shows.
CASES = [
    ("every divisor", divisors, "5", "Отличное решение"),
    ("nothing at all", lambda number: [], "1", "Нужна помощь?"),
]


def field(number):
    return f"Ответ {number}"


def posed_number(window):
    shown = shown_text(window.label("Число"))
    check(shown.isdigit() and 1 <= int(shown) <= 59,
          f"the number label shows {shown!r}, not a number from 1 to 59")
    return int(shown)


def check_open(window, previous_number=None):
    """The window is in the state Open: a fresh example with one empty field."""
    # Новый пример disables itself in the same handler that poses the number.
    new_example = window.find("Новый пример", Role.PUSH_BUTTON)
    desktop.wait_for("Новый пример to be disabled in a new example",
                     lambda: not has(new_example, State.ENABLED))
    number = posed_number(window)
    check(number != previous_number, f"Новый пример posed {number} again")
    wait_for_text(window.label("Комментарий"), "Новый пример")
    # Qt names a label that shows nothing by the caption of its group.
    wait_for_text(window.label("Оценка"), "Ваша оценка")
    window.wait_for_focus(field(1))
    # The field that takes the focus tells a screen reader the task along with its name.
    task = f"{shown_text(window.label('Задание'))} {number}"
    described = window.find(field(1)).get_description()
    check(described == task, f"Ответ 1 is described as {described!r}, not {task!r}")
    check(has(window.find("Проверить"), State.ENABLED), "Проверить is disabled in a new example")
    for other in range(2, 11):
        check(not has(window.find(field(other)), State.SHOWING),
              f"{field(other)} is on view in a new example")
    check(shown_text(window.find(field(1))) == "", "Ответ 1 is not empty in a new example")
    return number


def modified_keys_type_digits_only(program, window):
    """Alt, Alt+Shift (the usual switch of layouts) and Super held with a key: what the key
    types goes in only if it is a digit. The field is left empty."""
    answer = window.find(field(1))
    program.type("7")
    program.key("alt+a", "alt+shift+1", "super+b", "alt+5")
    wait_for_text(answer, "75")
    program.key("BackSpace", "BackSpace")
    wait_for_text(answer, "")
    print("ok   Alt+A, Alt+Shift+1 and Super+B typed nothing, Alt+5 typed 5")


def type_answers(program, window, answers):
    """Types each answer into the next field, Enter between them; returns the last field."""
    for index, answer in enumerate(answers, start=1):
        program.type(str(answer))
        wait_for_text(window.find(field(index)), str(answer))
        if index < len(answers):
            program.key("Return")
            window.wait_for_focus(field(index + 1))
    return max(1, len(answers))


def tab_to_check(program, window, last_field):
    """Tab from the last field passes the open fields that come after it, then Проверить."""
    position = FIELD_TAB_ORDER.index(last_field)
    stops = [field(number) for number in FIELD_TAB_ORDER[position + 1:] if number <= last_field]
    for stop in stops + ["Проверить"]:
        program.key("Tab")
        window.wait_for_focus(stop)


def check_marked(window, open_fields, mark, comment):
    wait_for_text(window.label("Оценка"), mark)
    wait_for_text(window.label("Комментарий"), comment)
    check(not has(window.find("Проверить"), State.ENABLED), "Проверить is enabled after the check")
    check(has(window.find("Новый пример"), State.ENABLED),
          "Новый пример is disabled after the check")
    for number in range(1, open_fields + 1):
        check(not has(window.find(field(number)), State.ENABLED),
              f"{field(number)} still takes input after the check")


def main(program_path):
    desktop.start_desktop()
    program = desktop.Program(program_path, accessibility=True)
    window = accessibility.Window(program.process.pid)
    check(window.find("Делители", Role.PANEL) is not None, "the answers are not for divisors")

    number = check_open(window)
    modified_keys_type_digits_only(program, window)
    for case, answers_for, mark, comment in CASES:
        answers = answers_for(number)
        print(f"{case}: {number} -> {answers}")
        last_field = type_answers(program, window, answers)
        tab_to_check(program, window, last_field)
        program.key("space")
        check_marked(window, last_field, mark, comment)
        program.click(*NEW_EXAMPLE_BUTTON)
        number = check_open(window, previous_number=number)

    # Under the sanitizers a fault met on the way shows in the exit code.
    program.key("Escape")
    status = program.wait_for_exit()
    check(status == 0, f"after the examples Esc ended the program with exit code {status}")


if __name__ == "__main__":
    desktop.run_test(main)
