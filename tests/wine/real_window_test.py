#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""One whole example through the real window under wine, as a pupil works it.

The program's window (window_probe.exe, the same window library as the shipped program) runs in
a virtual desktop of wine's own, of the screen size and density of the row given, on an X server
of the test's own: the keys go to the X server's focus, which the windows of other tests would
take. The keys and the click arrive as real X events (xdotool, through
the XTEST extension) at wine's window. The probe tells the posed number and what the window
shows; this test works out the divisors itself, types them with Enter between them, clicks
Check and reads the mark. It also checks that the window, frame included as wine draws it, is in
view and centred in the part of wine's desktop that its taskbar leaves free, with its client area
of 800 x 600, or drawn smaller where the screen is too small for that, and that every group box
shows all four edges of its frame.

Usage: real_window_test.py PROBE ROW
"""
import math
import os
import queue
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time

# The screens that the window is tried on: name, desktop size, dots per inch, whether the window
# fits there as laid out (its client area 800 x 600) or is drawn smaller to fit, and whether wine's
# desktop shows its taskbar along the bottom: the usual laptop's 1366 x 768 at 125 % leaves 1093 x
# 614 of Windows' pixels, less than the window with its frame needs, and 1093 x 595 above the
# taskbar.
SCREENS = {
    "1024x768": ((1024, 768), 96, "as laid out", False),
    "1920x1080_120dpi": ((1920, 1080), 120, "as laid out", False),
    "1366x768_120dpi": ((1366, 768), 120, "smaller", False),
    "1366x768_120dpi_taskbar": ((1366, 768), 120, "smaller", True),
}

# The window's colour, which the inside of every group box shows.
WINDOW_COLOUR = (0xf1, 0xff, 0xff)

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
            if line:
                self._take(line)
        return self.state

    def take_said(self):
        """Takes in what the probe has said so far without waiting for more."""
        while True:
            try:
                line = self.lines.get_nowait()
            except queue.Empty:
                return
            if line:
                self._take(line)

    def _take(self, line):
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


def windows_on_desktop(desktop, env):
    """The top-level windows in wine's desktop window, as X windows of their own in it: each as
    (name, (x, y, width, height)) in the desktop's pixels, frame and title bar included."""
    tree = x("xwininfo", "-root", "-tree", env=env)
    found = []
    inside = False
    for line in tree.splitlines():
        if re.search(r'"%s - Wine desktop"' % re.escape(desktop), line):
            inside = True
            continue
        match = re.match(r'\s+0x[0-9a-f]+ (?:"(.*?)": \(|\(has no name\)).*?'
                         r'(\d+)x(\d+)\+(-?\d+)\+(-?\d+)', line)
        if inside and match and line.startswith(" " * 8):
            name, w, h, left, top = match.groups()
            found.append((name or "", (int(left), int(top), int(w), int(h))))
        elif inside and not line.startswith(" " * 8):
            break
    return found


def shown_frame_and_work_area(desktop, size, taskbar, env):
    """The program's window as wine draws it in its desktop, frame included, and the part of the
    desktop that the taskbar leaves free: both in the desktop's pixels."""
    windows = windows_on_desktop(desktop, env)
    program = [rect for name, rect in windows if name.endswith('Тренажер "Делимчик"')]
    if len(program) != 1:
        fail("no one window of the program in wine's desktop: %s" % windows)
    width, height = size
    work = (0, 0, width, height)
    if taskbar:
        bars = [rect for name, rect in windows
                if rect[2] == width and rect[1] + rect[3] == height and 0 < rect[3] < 100]
        if len(bars) != 1:
            fail("no taskbar along the bottom of wine's desktop: %s" % windows)
        work = (0, 0, width, height - bars[0][3])
    return program[0], work


def desktop_pixels(window, env):
    """The desktop window's pixels: (width, height, a function from x, y to an (r, g, b))."""
    shot = subprocess.run(["xwd", "-silent", "-id", window], env=env, check=True,
                          capture_output=True).stdout
    image = subprocess.run(["xwdtopnm"], input=shot, check=True, capture_output=True).stdout
    # Binary PPM of 8 or 16 bits a sample: xwdtopnm chooses 16 for wine's desktop.
    header = re.match(rb"P6\s+(\d+)\s+(\d+)\s+(255|65535)\s", image)
    if not header:
        fail("xwdtopnm gave no binary PPM: %r" % image[:20])
    width, height = int(header[1]), int(header[2])
    size = 1 if header[3] == b"255" else 2
    samples = image[header.end():]

    def pixel(px, py):
        at = size * 3 * (py * width + px)
        return tuple(samples[at + size * channel] for channel in range(3))
    return width, height, pixel


def frame_edges_missing(box, ratio, pixel):
    """Which edges of a group box's frame do not show in the desktop's pixels: on each side, a
    pixel other than the window's colour within 3 of the window's pixels of the box's edge,
    across the middle of the side (the top line, under or through the caption, in the upper half
    of the box). A box's edges fall inside screen pixels at 125 %: the pixel that holds an edge
    counts as the box's."""
    left = math.floor(box[0] * ratio)
    top = math.floor(box[1] * ratio)
    right = math.ceil((box[0] + box[2]) * ratio) - 1
    bottom = math.ceil((box[1] + box[3]) * ratio) - 1
    near = math.ceil(3 * ratio)
    middle_x, middle_y = (left + right) // 2, (top + bottom) // 2

    def drawn(points):
        return any(pixel(px, py) != WINDOW_COLOUR for px, py in points)
    missing = []
    if not drawn((left + step, middle_y) for step in range(near)):
        missing.append("left")
    if not drawn((right - step, middle_y) for step in range(near)):
        missing.append("right")
    if not drawn((middle_x, bottom - step) for step in range(near)):
        missing.append("bottom")
    if not drawn((middle_x, top + step) for step in range((bottom - top) // 2)):
        missing.append("top")
    return missing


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
    (width, height), dpi, fit, taskbar = SCREENS[row]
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
        # Wine's desktop shows its taskbar when it is called "shell".
        desktop = "shell" if taskbar else "delimchik-" + row
        probe = Probe(["wine", "explorer", "/desktop=%s,%dx%d" % (desktop, width, height),
                       program], env)
        try:
            run_example(probe, desktop, (width, height), fit, taskbar, env)
        finally:
            if probe.process.poll() is None:
                probe.process.kill()
            if dpi != 96:
                subprocess.run(["wineserver", "-k"], env=env)
    finally:
        server.terminate()
        server.wait()
        shutil.rmtree(work, ignore_errors=True)


def run_example(probe, desktop, size, fit, taskbar, env):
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

    # Wine's desktop is one X window; the window's screen coordinates are the desktop's, in
    # device pixels.
    window = x("xdotool", "search", "--sync", "--name", "^%s - Wine desktop$" % desktop,
               env=env).split()[0]
    # The window as wine draws it, centred in the free part of the desktop: its frame is larger than the one that Qt tells (Qt takes off it the
    # invisible borders of Windows 10's frames, which wine does not draw).
    shown, work = shown_frame_and_work_area(desktop, size, taskbar, env)
    if not contains(work, shown):
        fail("wine draws the window at %s, not all in the free part %s of its desktop" %
             (shown, work))
    # Each side of the frame is rounded up to the window's pixels: a pixel or two at 125 %.
    slack = math.ceil(probe.ratio)
    if (abs((shown[0] - work[0]) - (work[0] + work[2] - shown[0] - shown[2])) > slack or
            abs((shown[1] - work[1]) - (work[1] + work[3] - shown[1] - shown[3])) > slack):
        fail("wine draws the window at %s, not centred in the free part %s of its desktop" %
             (shown, work))
    _, _, pixel = desktop_pixels(window, env)
    probe.take_said()
    cut = {name: edges for name, box in sorted(probe.geometry.items())
           if name.startswith("GroupBox")
           for edges in [frame_edges_missing(box, probe.ratio, pixel)] if edges}
    if cut:
        fail("group boxes drawn without some edges of their frames: %s" % cut)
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
    print("client area %d x %d, frame %s in the work area %s, drawn at %s in %s; posed %d, "
          "typed %s, marked %s: %s" %
          (client + (geometry["frame"], geometry["work"], shown, work, number, answers,
                     state["mark"], state["comment"])))
    if state["mark"] != "5" or state["comment"] != "Отличное решение":
        fail("all the divisors of %d were marked %s, «%s»" %
             (number, state["mark"], state["comment"]))
    x("xdotool", "key", "Escape", env=env)
    probe.wait_for("the window closed", lambda s: s.get("closed"))
    if probe.process.wait(timeout=TIMEOUT) != 0:
        fail("the program exited with %d" % probe.process.returncode)


if __name__ == "__main__":
    main()
