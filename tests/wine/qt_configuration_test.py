#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Qt in the program file reads no configuration file of its own from beside the program, nor a
qt.conf from anywhere: its qt.conf is the one built into the program.

The program file lies alone in a folder with a qt.conf, a qt6.conf and a qtlogging.ini planted
beside it, as they may lie in a Downloads folder, and is started there, shows its window and
closes on Esc with 0, with wine telling every file that it looks up (WINEDEBUG=+file). It looks
up no qt.conf or qt6.conf anywhere and no qtlogging.ini in its folder. What it still looks up of
Qt's configuration, Qt's rules for its log in the QtProject folders of the user's, the machine's
and the program's, is printed.

Usage: qt_configuration_test.py PROGRAM SHOWN_WINDOW
"""
import os
import re
import sys

from program_window import alone, session, show_and_close
from real_window_test import fail

PLANTED = {
    "qt.conf": "[Paths]\nPrefix=.\n[Platforms]\nWindowsArguments=fontengine=freetype\n",
    "qt6.conf": "[Paths]\nPrefix=.\n",
    "qtlogging.ini": "[Rules]\n*.debug=true\n",
}
# A path that wine looks up for a program, in its own words.
LOOKED_UP = re.compile(r':nt_to_unix_file_name\w*\s+L"([^"]+)"')


def main():
    program, shown_window = sys.argv[1], sys.argv[2]
    with session("qtconf") as (env, work):
        env["WINEDEBUG"] = "-all,+file"
        folder = alone(program, os.path.join(work, "alone"))
        for name, text in PLANTED.items():
            with open(os.path.join(folder, name), "w") as planted:
                planted.write(text)
        trace = os.path.join(work, "trace.log")
        with open(trace, "w") as errors:
            status = show_and_close(folder, "delimchik.exe", env, "delimchik-qtconf", shown_window,
                                    errors)
        if status != 0:
            fail("the program exited with %s" % status)
        with open(trace, errors="replace") as text:
            paths = sorted({match.group(1).replace("\\\\", "\\")
                            for match in LOOKED_UP.finditer(text.read())})
        configuration = [path for path in paths
                         if re.search(r"\\(qt6?\.conf|qtlogging\.ini)$", path, re.IGNORECASE)]
        for path in configuration:
            print("looked up: %s" % path)
        read = [path for path in configuration if re.search(r"qt6?\.conf$", path, re.IGNORECASE) or
                path.lower().endswith("\\alone\\qtlogging.ini")]
        if read:
            fail("Qt looked up its configuration in %s" % ", ".join(read))


if __name__ == "__main__":
    main()
