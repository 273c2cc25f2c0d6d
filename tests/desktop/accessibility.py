# SPDX-License-Identifier: GPL-3.0-or-later
"""Reading the program's window through AT-SPI, as a screen reader does: finding the program
among the accessible applications of the session bus, walking its controls, and reading names,
states, shown texts and the keyboard focus. Used by the desktop tests that drive the program and
read it back; the program must have been started with accessibility on.
"""

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

from desktop_session import check, wait_for  # noqa: E402

State = Atspi.StateType
Role = Atspi.Role


class Window:
    """The accessible tree of the program's top-level window."""

    def __init__(self, pid, timeout=None):
        self.application = wait_for(
            "the program to appear on the accessibility bus", lambda: self._find(pid), timeout
        )
        # The program changes its controls while the test watches; cached names, states and
        # children would hide that.
        self.application.set_cache_mask(Atspi.Cache.NONE)
        self.frame = wait_for(
            "the program's accessible window",
            lambda: self.application.get_child_at_index(0)
            if self.application.get_child_count() > 0
            else None,
        )

    @staticmethod
    def _find(pid):
        desktop = Atspi.get_desktop(0)
        desktop.clear_cache()
        for index in range(desktop.get_child_count()):
            application = desktop.get_child_at_index(index)
            try:
                if application is not None and application.get_process_id() == pid:
                    return application
            except GLib.Error:
                continue  # an application that has just gone away
        return None

    def controls(self):
        """Every accessible below the window, parents before their children."""
        found = []

        def walk(accessible):
            for index in range(accessible.get_child_count()):
                child = accessible.get_child_at_index(index)
                if child is not None:
                    found.append(child)
                    walk(child)

        walk(self.frame)
        return found

    def showing(self):
        return [control for control in self.controls() if has(control, State.SHOWING)]

    def find(self, name, role=None):
        """The one control of this name (and role), showing or not."""
        matches = [
            control
            for control in self.controls()
            if control.get_name() == name and (role is None or control.get_role() == role)
        ]
        check(len(matches) == 1,
              f"expected one control named {name!r}, found {len(matches)}: {describe_all(matches)}")
        return matches[0]

    def label(self, description):
        """The one label that this accessible description tells the purpose of."""
        matches = [
            control
            for control in self.controls()
            if control.get_role() == Role.LABEL and control.get_description() == description
        ]
        check(len(matches) == 1,
              f"expected one label described as {description!r}, found {len(matches)}: "
              f"{describe_all(matches)}")
        return matches[0]

    def focused(self):
        focused = [control for control in self.controls() if has(control, State.FOCUSED)]
        return focused[0] if len(focused) == 1 else None

    def wait_for_focus(self, name):
        """Waits until the control of this name holds the keyboard focus."""
        wait_for(
            lambda: f"the focus to reach {name!r} (it is on {describe(self.focused())})",
            lambda: (focused := self.focused()) is not None and focused.get_name() == name,
        )


def has(accessible, state):
    return accessible.get_state_set().contains(state)


def shown_text(accessible):
    """The text that a control shows, as a screen reader reads it: through the Text interface,
    or, for a control that has none (a label), its name."""
    if "Text" in accessible.get_interfaces():
        return Atspi.Text.get_text(accessible, 0, Atspi.Text.get_character_count(accessible))
    return accessible.get_name()


def wait_for_text(accessible, expected, timeout=None):
    """Waits until the control shows this text."""
    wait_for(
        lambda: f"{describe(accessible)} to show {expected!r} "
        f"(it shows {shown_text(accessible)!r})",
        lambda: shown_text(accessible) == expected,
        timeout,
    )


def describe(accessible):
    if accessible is None:
        return "nothing"
    return f"{accessible.get_role_name()} {accessible.get_name()!r}"


def describe_all(accessibles):
    return ", ".join(describe(accessible) for accessible in accessibles) or "none"
