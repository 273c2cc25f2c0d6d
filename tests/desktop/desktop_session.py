# SPDX-License-Identifier: GPL-3.0-or-later
"""A private desktop for one test of the real program: its own D-Bus session, X server (Xvfb)
and window manager (xfwm4), the program started in it, and the X facts read from outside the
program with the X utilities. Every test script of this folder runs its checks through
run_test(); nothing that a test starts outlives it.
"""

import os
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SCREEN_WIDTH, SCREEN_HEIGHT = 1024, 768
TITLE = ' Тренажер "Делимчик"'

_INSIDE = "DELIMCHIK_DESKTOP_SESSION"


class TestFailure(Exception):
    pass


class TimeUp(Exception):
    pass


def check(condition, message):
    if not condition:
        raise TestFailure(message)


# What the test waits for now, innermost last: when its budget runs out, the failure says it.
_awaited = []


def _describe(what):
    return what() if callable(what) else what


def wait_for(what, probe, timeout=None, interval=0.1):
    """Polls probe() until it returns something true and returns that. what names the awaited
    thing for the failure message; a callable is asked only then. Without a timeout only the
    test's budget (run_test) ends the wait: on a loaded machine a thing may come late, and a clock
    of its own would call that a failure; with one, it fails after timeout seconds."""
    deadline = None if timeout is None else time.monotonic() + timeout
    _awaited.append(what)
    try:
        while True:
            value = probe()
            if value:
                return value
            if deadline is not None and time.monotonic() > deadline:
                raise TestFailure(f"timed out after {timeout:.0f} s waiting for {_describe(what)}")
            time.sleep(interval)
    finally:
        _awaited.pop()


_WAKE = "_DELIMCHIK_TEST_WAKE"


def wait_on(what, probe, windows, process=None):
    """Returns probe()'s value as soon as it is true, asking it again whenever an X event comes
    for one of the windows (X window ids, or "-root"): a change of a property, of the window's
    place or size, of its focus; or when `process` ends. No clock: only the test's budget
    (run_test) ends a wait for a thing that never comes, and says what was awaited. Each window
    is watched by an xev of its own, which is known to listen once it reports a property that
    this sets on the window, before probe() is first asked: nothing that happens after that
    first question goes unseen."""
    watchers = [subprocess.Popen(["xev", "-event", "property", "-event", "structure", "-event",
                                  "focus", *(["-root"] if window == "-root" else ["-id", window])],
                                 stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                 stderr=subprocess.DEVNULL)
                for window in windows]
    sources = [watcher.stdout.fileno() for watcher in watchers]
    # A process already ended and reaped has no descriptor to wait on: probe() is asked at once.
    ended = os.pidfd_open(process.pid) if process and process.poll() is None else None
    _awaited.append(what)
    try:
        for window, source in zip(windows, sources):
            # xev selects the events only once it has started: until it reports the property,
            # the property is set again, a tenth of a second apart.
            while True:
                run("xprop", *(["-root"] if window == "-root" else ["-id", window]), "-f",
                    _WAKE, "8s", "-set", _WAKE, "1")
                if select.select([source], [], [], 0.1)[0]:
                    break
            _read_some(source, what)
        while True:
            value = probe()
            if value:
                return value
            ready, _, _ = select.select(sources + ([ended] if ended is not None else []), [], [])
            for source in ready:
                if source != ended:
                    _read_some(source, what)
    finally:
        _awaited.pop()
        if ended is not None:
            os.close(ended)
        for watcher in watchers:
            _end(watcher)


def _read_some(source, what):
    if not os.read(source, 65536):
        raise TestFailure(f"xev ended while the test waited for {_describe(what)}")


def run(*command, timeout=10, check_status=True):
    done = subprocess.run(command, capture_output=True, text=True, timeout=timeout)
    if check_status and done.returncode != 0:
        raise TestFailure(f"{' '.join(command)} failed ({done.returncode}): {done.stderr.strip()}")
    return done.stdout


def run_test(body, budget=90):
    """Runs body(program_path, *arguments) on a private desktop and exits with 0 when it passes.

    The first call makes a private home and runtime directory, so that the window manager's and
    the accessibility bus's files never meet those of a test running beside it, and starts this
    same script again under dbus-run-session; the second call, inside the session, runs the body.
    """
    sys.dont_write_bytecode = True
    if _INSIDE not in os.environ:
        sys.exit(_run_in_private_session(budget))
    # The session's daemons chatter on the session's output; the test's own goes on the outer
    # script's.
    output, errors = (int(number) for number in os.environ.pop(_INSIDE).split(","))
    os.dup2(output, sys.stdout.fileno())
    os.dup2(errors, sys.stderr.fileno())

    def time_up(signum, frame):
        waiting = f" waiting for {_describe(_awaited[-1])}" if _awaited else ""
        raise TimeUp(f"the test ran out of its {budget} s{waiting}{_window_manager_ended()}")

    signal.signal(signal.SIGALRM, time_up)
    signal.signal(signal.SIGTERM, time_up)
    signal.alarm(budget)
    try:
        while True:
            try:
                body(*sys.argv[1:])
                break
            except DesktopEnded as ended:
                # Before the program under test has started: nothing of it is judged yet.
                print(f"note: {ended}; the desktop is set up again")
                stop_all()
    except (TestFailure, TimeUp) as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        sys.exit(1)
    finally:
        signal.alarm(0)
        stop_all()
    print("PASS")


def _run_in_private_session(budget):
    home = tempfile.mkdtemp(prefix="delimchik-desktop-")
    sys.stdout.flush()
    output, errors = os.dup(sys.stdout.fileno()), os.dup(sys.stderr.fileno())
    try:
        environment = {
            key: value
            for key, value in os.environ.items()
            if not key.startswith(("DBUS_", "AT_SPI_", "QT_", "XDG_", "WAYLAND_"))
            and key not in ("DISPLAY", "XAUTHORITY", "SESSION_MANAGER", "GTK_MODULES")
        }
        for name in ("config", "cache", "data", "runtime"):
            os.mkdir(os.path.join(home, name), 0o700)
        environment.update(
            {
                _INSIDE: f"{output},{errors}",
                "HOME": home,
                "XDG_CONFIG_HOME": os.path.join(home, "config"),
                "XDG_CACHE_HOME": os.path.join(home, "cache"),
                "XDG_DATA_HOME": os.path.join(home, "data"),
                "XDG_RUNTIME_DIR": os.path.join(home, "runtime"),
                "PYTHONDONTWRITEBYTECODE": "1",
            }
        )
        command = ["dbus-run-session", "--", sys.executable, *sys.argv]
        # Its own process group, so that whatever the session starts can be ended together if
        # the inner script cannot end it itself.
        session = subprocess.Popen(command, env=environment, start_new_session=True,
                                   pass_fds=(output, errors), stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        try:
            return session.wait(timeout=budget + 20)
        except subprocess.TimeoutExpired:
            print(f"FAIL: the private session did not end within {budget + 20} s", file=sys.stderr)
            return 1
        finally:
            try:
                os.killpg(session.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            session.wait()
    finally:
        shutil.rmtree(home, ignore_errors=True)


# ---- Processes ----------------------------------------------------------------------------------

_started = []  # newest last, ended newest first
_programs = []  # the program's processes that the test has started


def start_process(command, **options):
    """Starts a process that the test ends when it ends (stop_all)."""
    options.setdefault("stdout", subprocess.DEVNULL)
    process = subprocess.Popen(command, stdin=subprocess.DEVNULL, **options)
    _started.append(process)
    return process


def _end(process, grace=5.0):
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(timeout=grace)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def stop_all():
    while _started:
        _end(_started.pop())
    _programs.clear()


# ---- The X server and the window manager --------------------------------------------------------


def start_x_server(width=SCREEN_WIDTH, height=SCREEN_HEIGHT, more_screens=(), randr=True):
    """Starts Xvfb with a screen of this size on a free display, and more X screens of the sizes
    (width, height) given; sets DISPLAY for everything after, at the first screen, and returns it.
    Without RandR Qt names the screens by their numbers (":1.0", ":1.1"); with it Xvfb calls each
    one's output "screen"."""
    reader, writer = os.pipe()
    screens = [(width, height), *more_screens]
    start_process(
        [
            "Xvfb", "-displayfd", str(writer),
            *(word for number, (w, h) in enumerate(screens)
              for word in ("-screen", str(number), f"{w}x{h}x24")),
            "-nolisten", "tcp", "-noreset", *([] if randr else ["-extension", "RANDR"]),
        ],
        pass_fds=(writer,),
        stderr=subprocess.DEVNULL,
    )
    os.close(writer)
    display = b""
    deadline = time.monotonic() + 20
    while not display.endswith(b"\n"):
        ready, _, _ = select.select([reader], [], [], max(0.0, deadline - time.monotonic()))
        chunk = os.read(reader, 64) if ready else b""
        if not chunk:
            raise TestFailure("Xvfb did not report its display")
        display += chunk
    os.close(reader)
    os.environ["DISPLAY"] = ":" + display.decode().strip()
    return os.environ["DISPLAY"]


def start_desktop(width=SCREEN_WIDTH, height=SCREEN_HEIGHT, theme=None, **screens):
    """Starts Xvfb with a screen of this size on a free display (and more, as start_x_server()
    takes them) and xfwm4 on it, with its own theme (its frames) where one is named; sets DISPLAY
    for everything after."""
    start_x_server(width, height, **screens)
    if theme:
        # Read by xfwm4's settings daemon when it starts, from the private home's settings.
        folder = os.path.join(os.environ["XDG_CONFIG_HOME"], "xfce4", "xfconf",
                              "xfce-perchannel-xml")
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, "xfwm4.xml"), "w", encoding="utf-8") as settings:
            settings.write('<?xml version="1.0" encoding="UTF-8"?>\n'
                           '<channel name="xfwm4" version="1.0">\n'
                           '  <property name="general" type="empty">\n'
                           f'    <property name="theme" type="string" value="{theme}"/>\n'
                           '  </property>\n'
                           '</channel>\n')
    _start_window_manager()


_window_manager = None


def _start_window_manager():
    """Starts xfwm4 and returns once it has said on the root window that it runs. Its messages
    go to a file of the private home, for the note of a window manager that ended."""
    global _window_manager
    log = open(os.path.join(os.environ["HOME"], "xfwm4.log"), "a", encoding="utf-8")
    _window_manager = start_process(["xfwm4", "--compositor=off"], stderr=log)
    log.close()
    manager = _window_manager
    wait_on("the window manager",
            lambda: _window_manager_ended_before_the_program(manager)
            or "window id #" in run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK"),
            ["-root"], manager)


class DesktopEnded(Exception):
    """The window manager ended while the desktop was set up, before the program started."""


def _window_manager_ended_before_the_program(manager):
    # xfwm4 4.18 at times ends with an X error (BadGC) as it starts or takes a new panel's strip
    # off the work area on a loaded machine, and a second xfwm4 on the same X server ends the
    # same way at its first window: run_test sets the desktop up anew, on an X server of its own.
    if manager.poll() is None:
        return False
    check(not _programs, f"the window manager ended with the program running"
                         f"{_window_manager_ended()}")
    raise DesktopEnded(f"the desktop lost its window manager as it was set up"
                       f"{_window_manager_ended()}")


def _window_manager_ended():
    """' (the window manager ended with 1: its X error)' once it has ended, else ''."""
    if _window_manager is None or _window_manager.poll() is None:
        return ""
    with open(os.path.join(os.environ["HOME"], "xfwm4.log"), encoding="utf-8",
              errors="replace") as log:
        errors = [line.strip() for line in log if line.startswith("The error was")]
    return (f" (the window manager ended with {_window_manager.returncode}"
            f"{': ' + errors[-1] if errors else ''})")


# ---- The program --------------------------------------------------------------------------------


class Program:
    """The program under test, started on the private desktop, and its top-level window."""

    def __init__(self, path, accessibility=False, variables=None):
        """variables: more of the program's environment, over the session's."""
        environment = dict(os.environ, QT_QPA_PLATFORM="xcb", **(variables or {}))
        if accessibility:
            # Qt's bridge to AT-SPI stays off unless a screen reader has asked for it.
            environment["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        # Its error output is the test's, where a sanitizer's report is seen.
        self.process = start_process([path], env=environment)
        _programs.append(self.process)
        # The window manager lists every window that it manages on the root window.
        self.window = wait_on("the program's window", self._find_window, ["-root"],
                              self.process)
        # The window manager has taken the window once it has put its frame around it.
        wait_on("the window manager's frame",
                lambda: len(property_cardinals(self.window, "_NET_FRAME_EXTENTS")) == 4,
                [self.window])
        # xfwm4 may hold the focus back from a new window: its focus-stealing prevention judges
        # a new window by X timestamps, which a loaded machine can bring in the wrong order, and
        # with two X screens it may keep the focus on the other one's. A window that has not
        # taken the focus by the time that it is framed is activated the way a pupil's click on
        # it would do; no event tells that xfwm4 has held it back.
        if not self.has_focus():
            run("wmctrl", "-i", "-a", self.window)
        wait_on("the window to take the focus", self.has_focus, [self.window, "-root"])

    def _find_window(self):
        check(self.process.poll() is None,
              f"the program ended before showing its window (exit code {self.process.poll()})")
        found = run("xdotool", "search", "--onlyvisible", "--pid", str(self.process.pid),
                    "--name", "Делимчик", check_status=False).split()
        return found[0] if found else None

    def has_focus(self):
        return run("xdotool", "getwindowfocus", check_status=False).strip() == self.window

    def wait_for_exit(self):
        """The program's exit status, once it has ended; only the test's budget ends the wait."""
        _awaited.append("the program to end")
        try:
            return self.process.wait()
        finally:
            _awaited.pop()

    def end_by_escape(self):
        """Esc, which must end the program with 0: under the sanitizers a fault met on the way
        shows in the exit code."""
        self.key("Escape")
        status = self.wait_for_exit()
        check(status == 0, f"Esc ended the program with exit code {status}")

    # Input, as a user gives it.
    def type(self, text):
        run("xdotool", "type", "--delay", "30", text)

    def key(self, *keys):
        run("xdotool", "key", "--delay", "30", *keys)

    def click(self, x, y):
        """Clicks at a point of the window's client area."""
        run("xdotool", "mousemove", "--window", self.window, str(x), str(y), "click", "1")


# ---- Other windows -----------------------------------------------------------------------------


def start_other_window(geometry=f"{SCREEN_WIDTH}x{SCREEN_HEIGHT}+0+0"):
    """Starts another program's window, over the whole screen unless an X geometry
    ("WIDTHxHEIGHT+LEFT+TOP") is given; returns its window id."""
    process = start_process(["xlogo", "-geometry", geometry], stderr=subprocess.DEVNULL)

    def find():
        check(process.poll() is None, "the other window's program ended")
        # xlogo, an Xt program, does not set _NET_WM_PID.
        found = run("xdotool", "search", "--onlyvisible", "--class", "xlogo",
                    check_status=False).split()
        return found[0] if found else None

    return wait_on("the other window", find, ["-root"], process)


_SIDES = ("left", "right", "top", "bottom")


def start_panel(width, height, side, thickness):
    """A window along one side of a screen of width x height that reserves a strip `thickness`
    pixels wide (_NET_WM_STRUT_PARTIAL), as a desktop's panel does; returns once the window
    manager has taken the strip off the work area."""
    left = width - thickness if side == "right" else 0
    top = height - thickness if side == "bottom" else 0
    across = side in ("top", "bottom")
    size = f"{width}x{thickness}" if across else f"{thickness}x{height}"
    panel = start_other_window(f"{size}+{left}+{top}")
    # left, right, top, bottom, then the start and end of each strip along its side.
    strut = [0] * 12
    strut[_SIDES.index(side)] = thickness
    strut[4 + 2 * _SIDES.index(side) + 1] = (width if across else height) - 1
    run("xprop", "-id", panel, "-f", "_NET_WM_STRUT_PARTIAL", "32c", "-set",
        "_NET_WM_STRUT_PARTIAL", ",".join(map(str, strut)))
    free = {"left": (thickness, 0, width - thickness, height),
            "right": (0, 0, width - thickness, height),
            "top": (0, thickness, width, height - thickness),
            "bottom": (0, 0, width, height - thickness)}[side]
    manager = _window_manager
    wait_on(lambda: f"the work area {free}; it is {work_area()}",
            lambda: work_area() == free or _window_manager_ended_before_the_program(manager),
            ["-root"], manager)


def window_at(x, y):
    """The top-level window that the pointer is over at this point of the screen."""
    run("xdotool", "mousemove", str(x), str(y))
    location = dict(line.split("=", 1)
                    for line in run("xdotool", "getmouselocation", "--shell").split())
    return location.get("WINDOW")


# ---- Reading X properties -----------------------------------------------------------------------


def _values(window, name, format_):
    """The property's values as xprop prints them in this format, or [] when it is not set."""
    shown = run("xprop", "-id", window, "-notype", "-f", name, format_, " = $0+\\n", name)
    if " = " not in shown:
        return []
    return [value.strip() for value in shown.split(" = ", 1)[1].strip().split(",")]


def property_atoms(window, name):
    return _values(window, name, "32a")


def property_cardinals(window, name):
    """A 32-bit property as a list of unsigned integers."""
    return [int(value, 0) for value in _values(window, name, "32c")]


def property_bytes(window, name):
    """An 8-bit property's type and raw bytes, or (None, b'') when it is not set."""
    typed = run("xprop", "-id", window, name).split(" = ", 1)[0]
    kind = typed.split("(", 1)[1].rstrip(")") if "(" in typed else None
    return kind, bytes(int(value, 16) for value in _values(window, name, "8x"))


def normal_hints(window):
    """WM_NORMAL_HINTS as xprop describes it: {'program specified minimum size': '800 by 600'}."""
    lines = run("xprop", "-id", window, "WM_NORMAL_HINTS").splitlines()[1:]
    return dict(line.strip().split(": ", 1) for line in lines if ": " in line)


def outer_rectangle(window):
    """The window with the window manager's frame around it: left, top, width, height; or None
    while the frame's size (_NET_FRAME_EXTENTS) is not known."""
    left, top, width, height = client_geometry(window)
    extents = property_cardinals(window, "_NET_FRAME_EXTENTS")
    if len(extents) != 4:
        return None
    frame_left, frame_right, frame_top, frame_bottom = extents
    return (left - frame_left, top - frame_top, width + frame_left + frame_right,
            height + frame_top + frame_bottom)


def work_area():
    """The part of the screen that panels leave free, as the window manager sets it in
    _NET_WORKAREA: left, top, width, height."""
    shown = run("xprop", "-root", "-notype", "_NET_WORKAREA")
    check(" = " in shown, f"the window manager sets no _NET_WORKAREA: {shown.strip()}")
    return tuple(int(value) for value in shown.split(" = ", 1)[1].split(",")[:4])


# How far in from the work area's start xfwm4 puts a window that is larger than the work area:
# it maximises such a window along that axis, which for a window of fixed size means a few
# pixels in from the start. It then also draws a thinner frame (no side borders, a lower title
# bar) around a window that the program had placed by its usual frame, so that along the other
# axis the window stands up to as far from its centred place.
OVERSIZE_INSET = 8


def placement_error(window):
    """None when the window's outer rectangle, border and title bar included, stands where the
    program places it: centred in the work area, and on an axis where it does not fit, at the
    work area's start (give or take the window manager's inset), so that the title bar can be
    reached. Else what is wrong."""
    outer = outer_rectangle(window)
    if outer is None:
        return "the window manager has not said the frame's size (_NET_FRAME_EXTENTS)"
    area = work_area()
    oversize = outer[2] > area[2] or outer[3] > area[3]
    for axis, name in ((0, "left"), (1, "top")):
        start, length = area[axis], area[axis + 2]
        if outer[axis + 2] <= length:
            wanted = start + (length - outer[axis + 2]) // 2
            if abs(outer[axis] - wanted) > (OVERSIZE_INSET if oversize else 1):
                break
        elif not start <= outer[axis] <= start + OVERSIZE_INSET:
            wanted = start
            break
    else:
        return None
    return (f"the outer rectangle {outer[2]} x {outer[3]} stands at {outer[0]}, {outer[1]}; "
            f"placed in the work area {area[2]} x {area[3]} at {area[0]}, {area[1]} its "
            f"{name} would be {wanted}")


def check_placed(window):
    """Returns once the window stands in its place: the program may learn the frame's size only
    once the window is on the screen, and then moves it into place. A window that never gets
    there fails the test when its budget runs out, with placement_error()."""
    wait_on(lambda: placement_error(window), lambda: placement_error(window) is None,
            [window, "-root"])


def client_pixels(window):
    """The client area as the X server shows it: (width, height, rows of RGB bytes)."""
    shot = subprocess.run(["xwd", "-silent", "-id", window], capture_output=True, timeout=10,
                          check=True).stdout
    image = subprocess.run(["xwdtopnm"], input=shot, capture_output=True, timeout=10,
                           check=True).stdout
    # Binary PPM: "P6", width, height, largest value, one blank, then the samples.
    header = re.match(rb"P6\s+(\d+)\s+(\d+)\s+255\s", image)
    check(header is not None, "xwdtopnm gave no 8-bit binary PPM")
    width, height = int(header[1]), int(header[2])
    samples = image[header.end():]
    return width, height, [samples[row * width * 3:(row + 1) * width * 3] for row in range(height)]


def client_geometry(window):
    """The client area's left and top on the screen, its width and its height."""
    info = run("xwininfo", "-id", window)
    fields = dict(line.strip().split(": ", 1) for line in info.splitlines() if ": " in line)
    return tuple(
        int(fields[key])
        for key in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height")
    )
