#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""One whole example through the real window under wine, as a pupil works it.

The program's window (window_probe.exe, the same window library as the shipped program) runs in
a virtual desktop of wine's own, of the screen size and density of the row given, on an X server
of the test's own: the keys go to the X server's focus, which the windows of other tests would
take. The keys and the click arrive as real X events (xdotool, through
the XTEST extension) at wine's window. The probe tells the posed number and what the window
shows; this test works out the divisors itself, types them with Enter between them, clicks
Check and reads the mark. It also checks that the window, frame included, is in view and centred
in the screen's work area, with its client area of 800 x 600, or drawn smaller where the screen
is too small for that.

Usage: real_window_test.py PROBE ROW
"""
import os
import queue
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time

# The screens that the window is tried on: name, desktop size, dots per inch, and whether the
# window fits there as laid out (its client area 800 x 600) or is drawn smaller to fit: the usual
# laptop's 1366 x 768 at 125 % leaves 1093 x 614 of Windows' pixels, less than the window with
# its frame needs.
SCREENS = {
    "1024x768": ((1024, 768), 96, "as laid out"),
    "1920x1080_120dpi": ((1920, 1080), 120, "as laid out"),
    "1366x768_120dpi": ((1366, 768), 120, "smaller"),
}

TIMEOUT = 60


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def rectangle(text):
    x, y, w, h = (int(v) for v in text.split(","))
    return x, y, w, h


def contains(outer, inner):
    ox, oy, ow, oh = outer
    ix, iy, iw, ih = inner
    return ox <= ix and oy <= iy and ix + iw <= ox + ow and iy + ih <= oy + oh


class Probe:
    """The probe's lines as they come, read on a thread of their own."""

    def __init__(self, command, env):
        self.process = subprocess.Popen(command, env=env, stdout=subprocess.PIPE,
                                        stderr=subprocess.PIPE, text=True, encoding="utf-8")
        self.lines = queue.Queue()
        self.state = {}
        self.geometry = {}
        self.ratio = 1.0
        self.heard = []
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self.process.stdout:
            self.lines.put(line.rstrip("\n"))
        self.lines.put(None)

    def wait_for(self, what, test):
        """Reads lines until `test(state)` holds; fails after TIMEOUT."""
        end = time.monotonic() + TIMEOUT
        while not test(self.state):
            try:
                line = self.lines.get(timeout=max(0.1, end - time.monotonic()))
            except queue.Empty:
                line = ""
            if line is None or time.monotonic() > end:
                fail("the window never showed %s; it said:\n  %s\n%s" %
                     (what, "\n  ".join(self.heard[-10:]), self.process.stderr.read()
                      if line is None else ""))
            if not line:
                continue
            self.heard.append(line)
            kind, _, rest = line.partition(" ")
            fields = dict(re.findall(r"(\w+)=(.*?)(?= \w+=|$)", rest))
            if kind == "state":
                self.state = fields
            elif kind == "geometry":
                self.ratio = float(fields.pop("ratio"))
                self.geometry = {name: rectangle(value) for name, value in fields.items()}
            elif kind == "closed":
                self.state = {"closed": "yes"}
        return self.state


def divisors(number):
    return [d for d in range(1, number + 1) if number % d == 0]


def x(*arguments, env):
    return subprocess.run(arguments, env=env, check=True, capture_output=True, text=True).stdout


def start_x_server(size, work):
    """A private Xvfb of `size`; returns the process and its display."""
    read, write = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0",
                               "%dx%dx24" % size, "-nolisten", "tcp"], pass_fds=(write,),
                              stderr=open(os.path.join(work, "xvfb.log"), "w"))
    os.close(write)
    with os.fdopen(read) as display:
        number = display.readline().strip()
    if not number:
        fail("Xvfb did not start")
    return server, ":" + number


def wine_environment():
    """The environment of the tests' wine calls, in the wine prefix that script/windows makes:
    wine quiet unless WINEDEBUG asks otherwise (without -all, Debian's wine script tells of its
    missing 32-bit half at every call) and its menu builder off, so that no shortcut makes a menu
    entry in the home folder."""
    env = dict(os.environ)
    prefix = env.get("DELIMCHIK_WINEPREFIX")
    if not prefix:
        fail("run through script/windows: it makes the wine prefix")
    env["WINEPREFIX"] = prefix
    env.setdefault("WINEDEBUG", "-all")
    env["WINEDLLOVERRIDES"] = "mscoree,mshtml=;winemenubuilder.exe=d"
    return env


def make_prefix(prefix, dpi, env):
    """A wine prefix as script/windows makes it, at `dpi` dots per inch."""
    env = dict(env, WINEPREFIX=prefix)
    settings = os.path.join(os.path.dirname(os.path.abspath(__file__)), "prefix.reg")
    for command in (["wineboot", "--init"], ["wine", "winecfg", "-v", "win10"],
                    ["wine", "regedit", "Z:" + settings],
                    ["wine", "reg", "add", r"HKCU\Control Panel\Desktop", "/v", "LogPixels",
                     "/t", "REG_DWORD", "/d", str(dpi), "/f"]):
        subprocess.run(command, env=env, check=True, capture_output=True)


def main():
    probe_file, row = sys.argv[1], sys.argv[2]
    (width, height), dpi, fit = SCREENS[row]
    env = wine_environment()
    prefix = env["WINEPREFIX"]
    work = tempfile.mkdtemp(prefix="delimchik-wine-")
    server, env["DISPLAY"] = start_x_server((width, height), work)
    try:
        if dpi != 96:
            # A density of its own needs a prefix of its own: the setting is the whole prefix's.
            prefix = os.path.join(work, "prefix")
            make_prefix(prefix, dpi, env)
        env["WINEPREFIX"] = prefix
        program = x("winepath", "--windows", probe_file, env=env).strip()
        desktop = "delimchik-" + row
        probe = Probe(["wine", "explorer", "/desktop=%s,%dx%d" % (desktop, width, height),
                       program], env)
        try:
            run_example(probe, desktop, fit, env)
        finally:
            if probe.process.poll() is None:
                probe.process.kill()
            if dpi != 96:
                subprocess.run(["wineserver", "-k"], env=env)
    finally:
        server.terminate()
        server.wait()
        shutil.rmtree(work, ignore_errors=True)


def run_example(probe, desktop, fit, env):
    state = probe.wait_for("a posed number", lambda s: s.get("number", "").isdigit() and
                           s.get("focus") == "Edit1")
    number = int(state["number"])
    geometry = probe.geometry
    if not contains(geometry["work"], geometry["frame"]):
        fail("the window %s is not all in the work area %s" % (geometry["frame"], geometry["work"]))
    client = geometry["client"][2:]
    if fit == "as laid out" and client != (800, 600):
        fail("the window's client area is %d x %d, not 800 x 600" % client)
    # Drawn smaller by one factor, from three quarters of the layout on.
    if fit == "smaller" and not (600 <= client[0] < 800 and abs(client[0] * 3 - client[1] * 4) <= 4):
        fail("the window's client area is %d x %d, not the layout drawn smaller" % client)
    # Centred in the work area, the frame included, to the pixel that halving leaves over.
    fx, fy, fw, fh = geometry["frame"]
    wx, wy, ww, wh = geometry["work"]
    if abs((fx - wx) - (wx + ww - fx - fw)) > 1 or abs((fy - wy) - (wy + wh - fy - fh)) > 1:
        fail("the window %s is not centred in the work area %s" %
             (geometry["frame"], geometry["work"]))

    # Wine's desktop is one X window; the window's screen coordinates are the desktop's, in
    # device pixels.
    window = x("xdotool", "search", "--sync", "--name", "^%s - Wine desktop$" % desktop,
               env=env).split()[0]
    x("xdotool", "windowfocus", "--sync", window, env=env)

    def click(control):
        cx, cy, cw, ch = geometry[control]
        x("xdotool", "mousemove", "--window", window, str(round((cx + cw / 2) * probe.ratio)),
          str(round((cy + ch / 2) * probe.ratio)), "click", "1", env=env)

    # The pupil clicks into the first field, which activates the window, and types.
    click("Edit1")
    answers = divisors(number)
    for i, answer in enumerate(answers):
        field = "Edit%d" % (i + 1)
        x("xdotool", "type", "--delay", "30", str(answer), env=env)
        probe.wait_for("%s holding %d" % (field, answer),
                       lambda s: s.get("focus") == field and s.get("text") == str(answer))
        if i + 1 < len(answers):
            x("xdotool", "key", "Return", env=env)
            probe.wait_for("field %d opened" % (i + 2),
                           lambda s, n=i + 2: s.get("fields") == str(n) and
                           s.get("focus") == "Edit%d" % n)
    click("Button5")
    state = probe.wait_for("a mark", lambda s: s.get("mark"))
    print("client area %d x %d, frame %s in the work area %s; posed %d, typed %s, marked %s: %s" %
          (client + (geometry["frame"], geometry["work"], number, answers, state["mark"],
                     state["comment"])))
    if state["mark"] != "5" or state["comment"] != "Отличное решение":
        fail("all the divisors of %d were marked %s, «%s»" %
             (number, state["mark"], state["comment"]))
    x("xdotool", "key", "Escape", env=env)
    probe.wait_for("the window closed", lambda s: s.get("closed"))
    if probe.process.wait(timeout=TIMEOUT) != 0:
        fail("the program exited with %d" % probe.process.returncode)


if __name__ == "__main__":
    main()
