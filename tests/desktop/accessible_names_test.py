# SPDX-License-Identifier: GPL-3.0-or-later
"""The window as a screen reader presents it through AT-SPI: every control on view has a name,
the ten answer fields have ten different names and open one by one, and the posed number, the
task, the comment and the mark can be read as text.

Run by CTest: accessible_names_test.py <program>.
"""

import accessibility
import desktop_session as desktop
from accessibility import Role, State, describe, describe_all, has, shown_text
from desktop_session import check

FIELDS = [f"Ответ {number}" for number in range(1, 11)]
BUTTONS = {"Закрыть", "Проверить", "Новый пример", "Делители", "Кратные"}
# Each kind of control that the window shows, with the AT-SPI role that Qt gives it.
KINDS = {
    Role.PUSH_BUTTON: "button",
    Role.TEXT: "answer field",
    Role.LABEL: "label",
    Role.PANEL: "group box",
    Role.FILLER: "picture or frame",
}
# Labels whose text a screen reader must reach, and the text each shows at start.
LABELS_AT_START = [
    ("Комментарий", lambda text: text == "Новый пример"),
    ("Оценка", lambda text: text == ""),
    ("Задание", lambda text: text == "Найдите делители  указанного числа:"),
    ("Число", lambda text: text.isdigit() and 1 <= int(text) <= 59),
]


def check_names_on_view(window):
    showing = window.showing()
    nameless = [describe(control) for control in showing if not control.get_name().strip()]
    check(not nameless, f"controls on view without a name: {nameless}")
    for role, kind in KINDS.items():
        check(any(control.get_role() == role for control in showing),
              f"no {kind} ({role.value_nick}) on view among {describe_all(showing)}")


def check_fields(window, open_count):
    fields = [control for control in window.controls() if control.get_role() == Role.TEXT]
    names = [control.get_name() for control in fields]
    check(sorted(names) == sorted(FIELDS), f"the answer fields are named {names}")
    on_view = {control.get_name() for control in fields if has(control, State.SHOWING)}
    check(on_view == set(FIELDS[:open_count]),
          f"with {open_count} fields open, {sorted(on_view)} are on view")


def main(program_path):
    desktop.start_desktop()
    program = desktop.Program(program_path, accessibility=True)
    window = accessibility.Window(program.process.pid)

    check(window.frame.get_name() == desktop.TITLE,
          f"the window is named {window.frame.get_name()!r}, not {desktop.TITLE!r}")
    check_names_on_view(window)
    buttons = {control.get_name() for control in window.showing()
               if control.get_role() == Role.PUSH_BUTTON}
    check(buttons == BUTTONS, f"the buttons on view are {sorted(buttons)}")
    check_fields(window, open_count=1)
    # Unreadable labels are reported at the end, so that they hide none of the other checks.
    unreadable = []
    for name, shows_right in LABELS_AT_START:
        text = shown_text(window.find(name, Role.LABEL))
        if text is None and name != "Оценка":
            unreadable.append(f"{name} at start")
        elif not shows_right(text or ""):
            unreadable.append(f"{name} shows {text!r} at start")

    # A digit and Enter in each field open the next one.
    for number in range(1, 10):
        program.type(str(number))
        program.key("Return")
        window.wait_for_focus(FIELDS[number])
    program.type("1")
    check_fields(window, open_count=10)
    check_names_on_view(window)

    # Tab from the last field reaches Ответ 5, the last of the top row, then Проверить.
    for stop in ("Ответ 5", "Проверить"):
        program.key("Tab")
        window.wait_for_focus(stop)
    program.key("space")
    desktop.wait_for("Проверить to be disabled by the check",
                     lambda: not has(window.find("Проверить"), State.ENABLED))
    check_names_on_view(window)
    mark = shown_text(window.find("Оценка", Role.LABEL))
    if mark not in {"1", "2", "3", "4", "5"}:
        unreadable.append(f"Оценка shows {mark!r} after the check, not a mark from 1 to 5")
    check(not unreadable,
          "labels whose text cannot be read through AT-SPI (they have no Text interface and no "
          f"accessible description) or is wrong: {unreadable}")

if __name__ == "__main__":
    desktop.run_test(main)
