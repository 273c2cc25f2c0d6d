#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The shipped program file under wine writes nothing: no registry key, no file.

The program file is copied alone into an empty folder, as a user has it after the download, and
started in a virtual desktop of wine's own on an X server of the test's own. It shows its window,
takes a click and closes on Esc, with exit code 0. The registry's software keys (those of the
user and of the machine, wine's own left out) are the same before and after, and no file in the
wine prefix's drive C or beside the program is newer than the start.

Usage: nothing_written_test.py PROGRAM
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

from real_window_test import fail, start_x_server, x

KEYS = [r"HKCU\Software", r"HKLM\Software"]


def registry(env, work):
    """The software keys as {section: its lines}, wine's own keys left out."""
    sections = {}
    for number, key in enumerate(KEYS):
        exported = os.path.join(work, "export-%d.reg" % number)
        subprocess.run(["wine", "reg", "export", key, "Z:" + exported, "/y"], env=env,
                       check=True, capture_output=True)
        with open(exported, encoding="utf-16") as text:
            section = None
            for line in text.read().splitlines():
                if line.startswith("["):
                    section = line
                    sections[section] = []
                elif section is not None and line:
                    sections[section].append(line)
        os.remove(exported)
    return {name: lines for name, lines in sections.items() if "\\Software\\Wine" not in name}


def main():
    program = sys.argv[1]
    env = dict(os.environ)
    prefix = env.get("DELIMCHIK_WINEPREFIX")
    if not prefix:
        fail("run through script/windows: it makes the wine prefix")
    env["WINEPREFIX"] = prefix
    work = tempfile.mkdtemp(prefix="delimchik-written-")
    server, env["DISPLAY"] = start_x_server((1024, 768), work)
    try:
        alone = os.path.join(work, "alone")
        os.mkdir(alone)
        shutil.copy(program, alone)
        before = registry(env, work)
        start = time.time()
        time.sleep(1.1)  # every later change has a later time

        desktop = "delimchik-written"
        running = subprocess.Popen(["wine", "explorer", "/desktop=%s,1024x768" % desktop,
                                    "delimchik.exe"], cwd=alone, env=env)
        window = x("xdotool", "search", "--sync", "--name", "^%s - Wine desktop$" % desktop,
                   env=env).split()[0]
        # Wine gives the program's window an X window of its own inside its desktop's once it is
        # shown; the pictures decoded after its first frame come a moment later.
        x("xdotool", "search", "--sync", "--onlyvisible", "--name", "Делимчик", env=env)
        time.sleep(1)
        # A click on the title banner, which takes no input, gives the window the keyboard. Wine
        # hands an Esc that comes before the click has made the window active to its desktop,
        # which does nothing with it: Esc is pressed again until the program has ended.
        x("xdotool", "windowfocus", "--sync", window, env=env)
        x("xdotool", "mousemove", "--window", window, "400", "120", "click", "1", env=env)
        status = None
        for _ in range(30):
            x("xdotool", "key", "Escape", env=env)
            try:
                status = running.wait(timeout=1)
                break
            except subprocess.TimeoutExpired:
                continue
        if status is None:
            running.kill()
            fail("the program did not close on Esc")
        if status != 0:
            fail("the program exited with %d" % status)

        after = registry(env, work)
        changed = sorted(name for name in before.keys() | after.keys()
                         if before.get(name) != after.get(name))
        if changed:
            fail("registry keys changed: %s" % ", ".join(changed))
        written = [os.path.join(folder, name)
                   for top in (os.path.join(prefix, "drive_c"), alone)
                   for folder, _, names in os.walk(top) for name in names
                   if os.path.getmtime(os.path.join(folder, name)) > start]
        if written:
            fail("files written: %s" % ", ".join(written))
        print("%d software keys unchanged, no file written" % len(after))
    finally:
        server.terminate()
        server.wait()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
