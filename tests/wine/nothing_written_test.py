#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The shipped program file under wine writes nothing: no registry key, no file.

The program file is copied alone into an empty folder, as a user has it after the download, and
started in a virtual desktop of wine's own on an X server of the test's own. It shows its window,
takes a click and closes on Esc, with exit code 0. The registry's software keys (those of the
user and of the machine, wine's own left out) are the same before and after, and no file in the
wine prefix's drive C or beside the program is newer than the start.

Usage: nothing_written_test.py PROGRAM SHOWN_WINDOW
"""
import os
import sys
import time

from program_window import alone, session, show_and_close
from real_window_test import fail
from wine_state import changed, registry, written_since

def main():
    program, shown_window = sys.argv[1], sys.argv[2]
    with session("written") as (env, work):
        prefix = env["WINEPREFIX"]
        folder = alone(program, os.path.join(work, "alone"))
        before = registry(env, work)
        start = time.time()
        time.sleep(1.1)  # every later change has a later time

        status = show_and_close(folder, "delimchik.exe", env, "delimchik-written", shown_window)
        if status is None:
            fail("the program did not close on Esc")
        if status != 0:
            fail("the program exited with %d" % status)

        after = registry(env, work)
        keys = changed(before, after)
        if keys:
            fail("registry keys changed: %s" % ", ".join(keys))
        written = written_since(start, os.path.join(prefix, "drive_c"), folder)
        if written:
            fail("files written: %s" % ", ".join(written))
        print("%d software keys unchanged, no file written" % len(after))


if __name__ == "__main__":
    main()
