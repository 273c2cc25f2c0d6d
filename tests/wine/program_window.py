# SPDX-License-Identifier: GPL-3.0-or-later
"""A program file of the build started under wine as a user starts it: from the folder it lies in,
in a virtual desktop of wine's own on the test's X server. It shows its window and decodes its
pictures, takes the keyboard with a click on the title banner, which takes no input, and closes on
Esc.
"""
import subprocess
import time

from real_window_test import x

DESKTOP_SIZE = "1024x768"


def show_and_close(folder, program, env, desktop, errors=None):
    """Runs `program`, a file in `folder`, until Esc closes it; returns its exit status, or None
    when it did not close. Its standard error, and wine's, goes to the file `errors` if given."""
    running = subprocess.Popen(["wine", "explorer", "/desktop=%s,%s" % (desktop, DESKTOP_SIZE),
                                program], cwd=folder, env=env, stdout=subprocess.DEVNULL,
                               stderr=errors)
    try:
        window = x("xdotool", "search", "--sync", "--name", "^%s - Wine desktop$" % desktop,
                   env=env).split()[0]
        time.sleep(4)  # shown, and the pictures decoded after its first frame
        x("xdotool", "windowfocus", "--sync", window, env=env)
        x("xdotool", "mousemove", "--window", window, "400", "120", "click", "1", env=env)
        time.sleep(0.5)
        x("xdotool", "key", "Escape", env=env)
        return running.wait(timeout=30)
    except subprocess.TimeoutExpired:
        return None
    finally:
        if running.poll() is None:
            running.kill()
            running.wait()
