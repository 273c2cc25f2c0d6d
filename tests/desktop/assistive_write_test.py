# SPDX-License-Identifier: GPL-3.0-or-later
"""A screen reader's client writes into the answer fields through AT-SPI's EditableText, as Qt's
bridge takes the calls: no more than a paste may. An insertion far past the end of the text goes
at its end; one whose length runs past its text brings in nothing that was not sent; contents
longer than any answer are refused, the field keeps its text and the error box says so, while
the call has its answer at once (the client waits on it, and libatspi gives up on a call after
a moment); a field not yet on view takes nothing.

Run by CTest: assistive_write_test.py <program>.
"""

import time

import accessibility
import desktop_session as desktop
from accessibility import Atspi, Role, has, shown_text
from desktop_session import check

TOO_LONG = "5" * 5000
# libatspi's own wait for a call's answer is 0.8 s; a held answer fails the call.
ANSWERED_WITHIN = 5.0


def write(what, call, *arguments):
    """Makes the call and returns how long its answer took; fails when it has none."""
    started = time.monotonic()
    try:
        done = call(*arguments)
    except accessibility.GLib.Error as error:
        raise desktop.TestFailure(f"{what}: the call failed ({error.message})")
    took = time.monotonic() - started
    check(done, f"{what}: the call answered false")
    check(took < ANSWERED_WITHIN, f"{what}: the call took {took:.1f} s to be answered")
    return took


def error_box(window):
    """The error box, once the program shows it: a window of its own, an alert."""
    for index in range(window.application.get_child_count()):
        child = window.application.get_child_at_index(index)
        if (child is not None and child.get_role() == Role.ALERT
                and has(child, accessibility.State.SHOWING)):
            return child
    return None


def main(program_path):
    desktop.start_desktop()
    program = desktop.Program(program_path, accessibility=True)
    window = accessibility.Window(program.process.pid)
    first = window.find("Ответ 1", Role.TEXT)
    second = window.find("Ответ 2", Role.TEXT)

    write("an insertion far past the end", Atspi.EditableText.insert_text, first, 10_000_000,
          "12", 2)
    accessibility.wait_for_text(first, "12")
    # Qt's bridge makes the text as long as the length that comes with it.
    write("an insertion with a length past its text", Atspi.EditableText.insert_text, first, 0,
          "8", 100)
    accessibility.wait_for_text(first, "812")

    took = write("contents longer than any answer", Atspi.EditableText.set_text_contents, first,
                 TOO_LONG)
    desktop.wait_for("the error box", lambda: error_box(window))
    check(shown_text(first) == "812",
          f"the field shows {shown_text(first)[:20]!r}… after refusing the contents")
    print(f"ok   contents of 5,000 digits refused, the call answered in {took * 1000:.0f} ms, "
          "then the error box")
    program.key("Return")
    desktop.wait_for("the error box to close", lambda: error_box(window) is None)

    write("contents for a field not yet on view", Atspi.EditableText.set_text_contents, second,
          "12")
    write("an insertion into a field not yet on view", Atspi.EditableText.insert_text, second, 0,
          "3", 1)
    check(shown_text(second) == "", f"the hidden field took {shown_text(second)!r}")
    check(not has(second, accessibility.State.SHOWING), "the second field came on view")
    window.wait_for_focus("Ответ 1")
    program.end_by_escape()


if __name__ == "__main__":
    desktop.run_test(main)
