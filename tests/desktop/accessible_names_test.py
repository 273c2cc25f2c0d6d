# SPDX-License-Identifier: GPL-3.0-or-later
"""The window as a screen reader presents it through AT-SPI: a window (frame) named by its title,
every control on view has a name, the ten answer fields have ten different names and open one by
one, and every label is named by the text it shows (the posed number, the task, the comment, the
mark, the help), its purpose told by its description or by the group box that labels it.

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
# The labels by the purpose that their descriptions tell, and what each is named at start. Qt
# names a label that shows nothing, the mark before a check, by the caption of its group.
LABELS_AT_START = [
    ("Комментарий", lambda text: text == "Новый пример"),
    ("Оценка", lambda text: text == "Ваша оценка"),
    ("Задание", lambda text: text == "Найдите делители  указанного числа:"),
    ("Число", lambda text: text.isdigit() and 1 <= int(text) <= 59),
]
HELP_TEXT_BEGINS = "Вводите числа в поля раздела"
# Labels that a group box's caption labels, by the beginning of their texts or by purpose.
LABELLED_BY_GROUP = [("help", "Справка"), ("Оценка", "Ваша оценка")]


def check_names_on_view(window):
    showing = window.showing()
    # A label is named by what it shows: the mark before a check shows nothing.
    nameless = [describe(control) for control in showing
                if not control.get_name().strip() and control.get_role() != Role.LABEL]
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


def help_label(window):
    matches = [control for control in window.controls() if control.get_role() == Role.LABEL
               and control.get_name().startswith(HELP_TEXT_BEGINS)]
    check(len(matches) == 1, f"{len(matches)} labels are named by the help text")
    return matches[0]


def labelled_by(accessible):
    """The names of the controls that label this one."""
    return [relation.get_target(index).get_name()
            for relation in accessible.get_relation_set()
            if relation.get_relation_type() == accessibility.Atspi.RelationType.LABELLED_BY
            for index in range(relation.get_n_targets())]


def main(program_path):
    desktop.start_desktop()
    program = desktop.Program(program_path, accessibility=True)
    window = accessibility.Window(program.process.pid)

    check(window.frame.get_name() == desktop.TITLE,
          f"the window is named {window.frame.get_name()!r}, not {desktop.TITLE!r}")
    check(window.frame.get_role() == Role.FRAME,
          f"the window is a {window.frame.get_role_name()}, not a frame")
    check_names_on_view(window)
    buttons = {control.get_name() for control in window.showing()
               if control.get_role() == Role.PUSH_BUTTON}
    check(buttons == BUTTONS, f"the buttons on view are {sorted(buttons)}")
    check_fields(window, open_count=1)
    # Labels read wrongly are reported at the end, so that they hide none of the other checks.
    unreadable = [f"{purpose} shows {shown_text(window.label(purpose))!r} at start"
                  for purpose, shows_right in LABELS_AT_START
                  if not shows_right(shown_text(window.label(purpose)))]
    for which, group in LABELLED_BY_GROUP:
        label = help_label(window) if which == "help" else window.label(which)
        if labelled_by(label) != [group]:
            unreadable.append(
                f"the {which} label is labelled by {labelled_by(label)}, not {group!r}")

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
    mark = shown_text(window.label("Оценка"))
    if mark not in {"1", "2", "3", "4", "5"}:
        unreadable.append(f"Оценка shows {mark!r} after the check, not a mark from 1 to 5")
    check(not unreadable, f"labels that a screen reader reads wrongly: {unreadable}")


if __name__ == "__main__":
    desktop.run_test(main)
