# SPDX-License-Identifier: GPL-3.0-or-later
"""A whole example as a pupil who cannot see the screen works it: by the keyboard alone, with
the Orca screen reader, and the test hears only what Orca says (its debug log). The task and the
number are spoken at start, each field's name as Enter opens it, a filled field's whole text when
the focus comes back to it and its words on Ctrl+Left and Ctrl+Right, the mark and the comment as
soon as Check is pressed and again on Orca's where-am-I, the next number on New example; Orca's
title command reads the window's title, its flat review reads the number and the mark as the
labels show them, and the error box of a bad paste is read aloud. The answers typed are worked
out from the number that Orca spoke.

Run by CTest: spoken_example_test.py <program>.
"""

import os
import re

import desktop_session as desktop
import screen_reader
from desktop_session import check

TASK_WORDING = r"Найдите делители\s+указанного числа:\s*"
TASK = TASK_WORDING + r"(\d+)"
TITLE = re.escape(desktop.TITLE)
MAX_FLAT_REVIEW_LINES = 12
BAD_PASTE = "12abc"

# Orca's keys, desktop layout: Insert is Orca's own modifier, and the keypad reviews the screen.
TITLE_KEY = "Insert+KP_Enter"
WHERE_AM_I_KEY = "KP_Enter"
REVIEW_TOP_KEY = "Insert+KP_Home"
REVIEW_NEXT_LINE_KEY = "KP_Page_Up"


def divisors(number):
    return [candidate for candidate in range(1, number + 1) if number % candidate == 0]


def field(number):
    return f"Ответ {number}"


def heard_task(orca, since):
    """Waits for Ответ 1 to be announced with the task; returns the number that it told."""
    told = orca.wait_for(rf"(?s){field(1)}\b.*?{TASK}", since,
                         f"{field(1)!r} and then the task")
    return int(told.group(1))


def type_answers(orca, program, answers):
    """Each answer, and Enter after all but the last; each Enter opens the next field, and Orca
    names it."""
    for index, answer in enumerate(answers, start=1):
        program.type(str(answer))
        if index < len(answers):
            since = orca.mark()
            program.key("Return")
            orca.wait_for(rf"(?m)^{field(index + 1)}\b", since, f"the name of {field(index + 1)!r}")


def hear_field_again(orca, program, index, answer):
    """Shift+Tab leaves the field, Tab comes back to it: Orca names it and reads its whole text,
    which Tab has selected."""
    since = orca.mark()
    program.key("shift+Tab")
    orca.wait_for(r"(?m)^(Ответ \d+|Закрыть)\b", since, "the control before the field")
    since = orca.mark()
    program.key("Tab")
    orca.wait_for(rf"(?m)^{field(index)}\b.*\n{answer} выделен", since,
                  f"{field(index)!r} and then its whole text {answer}, selected")


def hear_word_navigation(orca, program, answer):
    """End takes the selection away, then Ctrl+Left and Ctrl+Right move over the field's text word
    by word, and Orca reads the word each time: it asks for the word where the caret was, at the
    end of the text too."""
    since = orca.mark()
    program.key("End")
    orca.wait_for(r"Текст не выделен", since, "that the text is no longer selected")
    # Control stays down until Orca has spoken: Orca tells a move by word from a move by character
    # by the last key that it has seen.
    for key in ("Left", "Right"):
        since = orca.mark()
        desktop.run("xdotool", "keydown", "ctrl")
        try:
            program.key(key)
            orca.wait_for(rf"(?m)^{answer}$", since, f"the word {answer} on Ctrl+{key}")
        finally:
            desktop.run("xdotool", "keyup", "ctrl")


def tab_to(orca, program, button, most):
    for _ in range(most):
        since = orca.mark()
        program.key("Tab")
        found = orca.wait_for(r"(?m)^(Ответ \d+|Проверить|Новый пример|Делители|Кратные|Закрыть)\b",
                              since, "the control that Tab reached")
        if found.group(1) == button:
            return
    raise desktop.TestFailure(f"{most} presses of Tab did not reach {button!r}")


def flat_review(orca, program, wanted):
    """Reads the window line by line from the top with Orca's flat review until every regular
    expression of `wanted` has matched a line; returns the lines read."""
    lines = []
    since = orca.mark()
    program.key(REVIEW_TOP_KEY)
    for _ in range(MAX_FLAT_REVIEW_LINES):
        orca.wait_for(r"\S", since, f"line {len(lines) + 1} of the flat review")
        lines.append(" ".join(orca.utterances(since)))
        if all(any(re.search(pattern, line) for line in lines) for pattern in wanted):
            return lines
        since = orca.mark()
        program.key(REVIEW_NEXT_LINE_KEY)
    raise desktop.TestFailure(f"the flat review read {lines}, and nothing matched some of {wanted}")


def paste(program, text):
    """Puts the text on the clipboard, as another program would, and pastes it with Ctrl+V."""
    path = os.path.join(os.environ["HOME"], "clipboard.txt")
    with open(path, "w") as clipboard:
        clipboard.write(text)
    # In the foreground, so that it ends with the test; it serves the clipboard until then.
    desktop.start_process(["xclip", "-quiet", "-selection", "clipboard", "-in", path])
    desktop.wait_for("the clipboard to hold the text", lambda: desktop.run(
        "xclip", "-out", "-selection", "clipboard", check_status=False) == text)
    program.key("ctrl+v")


def main(program_path):
    screen_reader.turn_on_accessibility()
    desktop.start_desktop()
    orca = screen_reader.Orca()
    try:
        run_example(orca, program_path)
    finally:
        print("What Orca said:")
        print(orca.transcript())


def run_example(orca, program_path):
    since = orca.mark()
    # No switch that turns accessibility on: the program finds the screen reader on the bus.
    program = desktop.Program(program_path)

    # At start: the window by its title, then the field with the task.
    orca.wait_for(rf"(?m)^{TITLE}", since, "the window's title")
    number = heard_task(orca, since)
    check(1 <= number <= 59, f"Orca told the number {number}, not one from 1 to 59")

    since = orca.mark()
    program.key(TITLE_KEY)
    orca.wait_for(rf"(?m)^{TITLE}$", since, "the title on Orca's title command")

    answers = divisors(number)
    type_answers(orca, program, answers)
    hear_field_again(orca, program, len(answers), answers[-1])
    hear_word_navigation(orca, program, answers[-1])
    tab_to(orca, program, "Проверить", most=len(answers) + 1)

    # Check: New example takes the focus and tells the verdict, with no further key.
    since = orca.mark()
    program.key("space")
    orca.wait_for(r"(?m)^Новый пример\b", since, "the button that took the focus")
    orca.wait_for(r"Оценка 5\. Отличное решение", since, "the mark and the comment")

    since = orca.mark()
    program.key(WHERE_AM_I_KEY)
    orca.wait_for(r"Оценка 5\. Отличное решение", since, "the verdict again on where-am-I")

    # Flat review reads the labels by their texts: the number after the task, the mark on a line
    # of its own, the comment.
    flat_review(orca, program, [rf"^{TASK_WORDING}{number}$", r"^5$", r"^Отличное решение$"])

    # One more key on New example: the next number, told with the field that takes the focus.
    since = orca.mark()
    program.key("space")
    next_number = heard_task(orca, since)
    check(next_number != number, f"New example posed {number} again")

    # A paste that is no number: the error box is read aloud, and OK closes it.
    since = orca.mark()
    paste(program, BAD_PASTE)
    orca.wait_for(rf"{BAD_PASTE}\W{{0,3}} is not a valid integer value", since,
                  "the error box's message")
    since = orca.mark()
    program.key("Return")
    orca.wait_for(rf"(?m)^{field(1)}\b", since, f"{field(1)!r} once the box has closed")

    program.key("Escape")
    status = program.wait_for_exit()
    check(status == 0, f"Esc ended the program with exit code {status}")


if __name__ == "__main__":
    desktop.run_test(main, budget=120)
