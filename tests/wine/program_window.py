# SPDX-License-Identifier: GPL-3.0-or-later
"""A program file of the build started under wine as a user starts it: from the folder it lies in,
in a virtual desktop of wine's own on the test's X server. Once it shows its window
(shown_window.cpp tells), it takes the keyboard with a click on the title banner, which takes no
input, and closes on Esc, pressed again while it runs.
"""
import contextlib
import os
import shutil
import subprocess
import sys
import tempfile
import time

from real_window_test import start_x_server, wine_environment, x

DESKTOP_SIZE = "1024x768"


@contextlib.contextmanager
def session(name):
    """A folder and an X server of the test's own, for wine's desktops: (environment, folder)."""
    env = wine_environment()
    work = tempfile.mkdtemp(prefix="delimchik-%s-" % name)
    server, env["DISPLAY"] = start_x_server((1024, 768), work)
    try:
        yield env, work
    finally:
        server.terminate()
        server.wait()
        shutil.rmtree(work, ignore_errors=True)


def alone(program, folder, *others):
    """The folder `folder`, made with a copy of `program` in it, and of the files `others`."""
    os.makedirs(folder)
    for file in (program,) + others:
        shutil.copy(file, folder)
    return folder


def show_and_close(folder, program, env, desktop, shown_window, errors=None):
    """Runs `program`, a file in `folder`, until Esc closes it; returns its exit status, or None
    when it did not close. `shown_window` is the build's shown_window.exe. Its standard error, and
    wine's, goes to the file `errors` if given."""
    running = subprocess.Popen(["wine", "explorer", "/desktop=%s,%s" % (desktop, DESKTOP_SIZE),
                                program], cwd=folder, env=env, stdout=subprocess.DEVNULL,
                               stderr=errors)
    try:
        window = x("xdotool", "search", "--sync", "--name", "^%s - Wine desktop$" % desktop,
                   env=env).split()[0]
        # Started in the program's desktop, whose windows alone it sees; explorer returns at
        # once, but the helper's output ends only when the helper does.
        told = subprocess.run(["wine", "explorer", "/desktop=%s" % desktop, shown_window, program],
                              env=dict(env, WINEDEBUG="-all"), stdout=subprocess.PIPE,
                              encoding="utf-8", errors="replace", timeout=90).stdout
        if not told.startswith("shown "):
            print("%s showed no window (%s)" % (program, told.strip() or "no word"),
                  file=sys.stderr)
            return None
        x("xdotool", "windowfocus", "--sync", window, env=env)
        x("xdotool", "mousemove", "--window", window, "400", "120", "click", "1", env=env)
        # Esc again while the program runs, as a pupil presses it again: on a busy machine the
        # window may take the keyboard only after the first.
        for _ in range(5):
            time.sleep(0.5)
            x("xdotool", "key", "Escape", env=env)
            try:
                return running.wait(timeout=6)
            except subprocess.TimeoutExpired:
                pass
        print("%s did not close on Esc" % program, file=sys.stderr)
        return None
    except subprocess.TimeoutExpired as expired:
        print("%s: %s" % (program, expired), file=sys.stderr)
        return None
    finally:
        if running.poll() is None:
            running.kill()
            running.wait()
