# SPDX-License-Identifier: GPL-3.0-or-later
"""The program on a Wayland desktop: Weston, the reference compositor, with its X server for X
programs (XWayland), nested in a private X server (Weston's x11 backend; its headless backend has
no keyboard), so that keys typed into Weston's window there reach the program. Two ways:

- xwayland: the session names both the Wayland display and XWayland's X server, and the user has
  chosen no platform. The program runs as an X client of XWayland, where its fixed size and the
  rest hold, with the launcher's window class; typed keys reach its fields.
- native: the user chooses Wayland (QT_QPA_PLATFORM=wayland) and no X server is named. The
  window appears as a Wayland window with the launcher's id as its app id, of the fixed size
  800 x 600, takes typed keys, and Esc ends the program with 0.

The fields are read back through AT-SPI. Run by CTest, once per way:
wayland_test.py <program> <way> <application id> <launcher source>.
"""

import ctypes
import os
import re
import signal
import subprocess
import tempfile
import time

import accessibility
import desktop_session as desktop
from accessibility import wait_for_text
from desktop_session import check, run, wait_for

SOCKET = "wayland-delimchik"
# No on-screen keyboard: it would cover the window whenever a field takes the focus.
WESTON_CONFIG = "[input-method]\npath=\n"


def start_weston(folder, width=1024, height=768):
    """Weston in a window of the private X server, with XWayland, its screen of this size;
    returns XWayland's display."""
    config = os.path.join(folder, "weston.ini")
    log = os.path.join(folder, "weston.log")
    with open(config, "w") as out:
        out.write(WESTON_CONFIG)
    desktop.start_process(["weston", "--backend=x11-backend.so", "--use-pixman", f"--width={width}",
                   f"--height={height}", f"--socket={SOCKET}", "--xwayland", f"--config={config}",
                   "--idle-time=0", f"--log={log}"], stderr=subprocess.DEVNULL)

    def xwayland_display():
        with open(log) as shown:
            found = re.search(r"xserver listening on display (:\d+)", shown.read())
        return found and found[1]

    socket = os.path.join(os.environ["XDG_RUNTIME_DIR"], SOCKET)
    wait_for("Weston's Wayland socket", lambda: os.path.exists(socket))
    display = wait_for("Weston's X server", xwayland_display)
    focus_weston()
    return display


def focus_weston():
    """Gives Weston's window the private X server's keyboard focus, once, before the program
    starts: Weston 10 does not always take the keyboard back when its window is focused again
    after a client's surface has been mapped, and the keys typed then are lost."""
    # Weston names its window in _NET_WM_NAME alone, which xdotool's --name does not read.
    window = wait_for("Weston's window",
                      lambda: run("xdotool", "search", "--onlyvisible", "--class",
                                  "Weston Compositor",
                                  check_status=False).split())[0]
    run("xdotool", "windowfocus", "--sync", window)


def type_into_weston(*keys):
    """Types into Weston's window on the private X server, which holds the focus and passes the
    keys on to the window that has its own. Each key is a text to type or, in brackets, a key's
    name."""
    for key in keys:
        if key.startswith("<"):
            run("xdotool", "key", "--delay", "30", key.strip("<>"))
        else:
            run("xdotool", "type", "--delay", "30", key)


def start_program(program_path, variables, log):
    environment = {key: value for key, value in os.environ.items()
                   if key not in ("DISPLAY", "QT_QPA_PLATFORM")}
    environment.update(variables, WAYLAND_DISPLAY=SOCKET, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    return desktop.start_process([program_path], env=environment, stderr=log)


def answers_arrive(program):
    """Types 1, Enter, 2 and reads the two fields back; then Esc, which must end the program
    with 0."""
    window = accessibility.Window(program.pid)
    window.wait_for_focus("Ответ 1")
    type_into_weston("1", "<Return>", "2")
    wait_for_text(window.find("Ответ 1"), "1")
    wait_for_text(window.find("Ответ 2"), "2")
    type_into_weston("<Escape>")
    try:
        status = program.wait(timeout=15)
    except subprocess.TimeoutExpired:
        raise desktop.TestFailure("the program was still running 15 s after Esc")
    check(status == 0, f"the program ended with {status} on Esc, not 0")


def on_display(display, *command):
    done = subprocess.run(command, capture_output=True, text=True, timeout=10,
                          env=dict(os.environ, DISPLAY=display))
    return done.stdout if done.returncode == 0 else ""


def xwayland(program_path, xwayland_display, app_id, wm_class, folder):
    with open(os.path.join(folder, "program.log"), "w") as log:
        program = start_program(program_path, {"DISPLAY": xwayland_display}, log)
    # An X client of XWayland has a window there.
    window = wait_for(
        "the program's window on XWayland's X server (the program did not choose X)",
        lambda: on_display(xwayland_display, "xdotool", "search", "--onlyvisible", "--pid",
                           str(program.pid)).split(), timeout=30)[0]
    shown = on_display(xwayland_display, "xprop", "-id", window, "WM_CLASS")
    check(shown.strip().endswith(f'"{wm_class}"'),
          f"the window has {shown.strip()}; the launcher says StartupWMClass={wm_class}")
    print(f"ok   the program chose XWayland's X server {xwayland_display}: {shown.strip()}")
    info = on_display(xwayland_display, "xwininfo", "-id", window)
    size = tuple(int(re.search(rf"{name}: (\d+)", info)[1]) for name in ("Width", "Height"))
    hints = on_display(xwayland_display, "xprop", "-id", window, "WM_NORMAL_HINTS")
    check(size == (800, 600), f"the client area is {size[0]} x {size[1]}, not 800 x 600")
    check("minimum size: 800 by 600" in hints and "maximum size: 800 by 600" in hints,
          f"the window does not ask for a fixed size of 800 x 600: {hints.strip()}")
    print("ok   a client area of 800 x 600, fixed by its size hints")
    answers_arrive(program)
    print("ok   typed answers reached the fields, and Esc ended the program with 0")


def native(program_path, xwayland_display, app_id, wm_class, folder):
    path = os.path.join(folder, "program.log")
    with open(path, "w") as log:
        # libwayland writes every request and event of the connection on standard error.
        program = start_program(program_path, {"QT_QPA_PLATFORM": "wayland",
                                               "WAYLAND_DEBUG": "client"}, log)
    try:
        answers_arrive(program)
    finally:
        with open(path, errors="replace") as log:
            protocol = log.read()
        # What the program said besides the protocol: a sanitizer's report, Qt's warnings.
        said = [line for line in protocol.splitlines() if not re.match(r"\[\s*\d+\.\d+\]", line)]
        if said:
            print("the program's own output:", *said, sep="\n  ")

    def requested(pattern, what):
        check(re.search(pattern, protocol), f"the program never asked for {what}")

    requested(r"xdg_toplevel@\d+\.set_app_id\(\"" + re.escape(app_id) + r"\"\)",
              f"the app id {app_id}")
    requested(r"xdg_toplevel@\d+\.set_min_size\(800, 600\)", "a least size of 800 x 600")
    requested(r"xdg_toplevel@\d+\.set_max_size\(800, 600\)", "a largest size of 800 x 600")
    requested(r"xdg_toplevel@\d+\.set_title\(\" Тренажер \"Делимчик\"\"\)", "its title")
    check(re.search(r"wl_keyboard@\d+\.enter\(", protocol), "the window never had the keyboard")
    shown = re.findall(r"xdg_surface@\d+\.set_window_geometry\((\d+, \d+, \d+, \d+)\)", protocol)
    print(f"ok   a Wayland window with app id {app_id}, fixed at 800 x 600 (with Qt's own frame"
          f" {shown[-1] if shown else 'unknown'}); typed answers reached the fields, and Esc "
          "ended the program with 0")


WAYS = {way.__name__: way for way in (xwayland, native)}

PR_SET_CHILD_SUBREAPER = 36


def adopt_orphans():
    """Makes this process the parent of every process that its children leave behind: Weston's
    clients outlive Weston for a moment, and would otherwise pass to a parent that may never
    reap them."""
    check(ctypes.CDLL(None, use_errno=True).prctl(PR_SET_CHILD_SUBREAPER, 1) == 0,
          "cannot adopt the processes that Weston leaves behind")


def end_orphans(grace=5.0):
    """Waits for the adopted processes to end, and ends those that do not."""
    deadline = time.monotonic() + grace
    while True:
        try:
            pid, _ = os.waitpid(-1, os.WNOHANG)
        except ChildProcessError:
            return  # none left
        if pid:
            continue
        if time.monotonic() > deadline:
            for entry in os.listdir("/proc"):
                try:
                    with open(f"/proc/{entry}/stat") as stat:
                        parent = int(stat.read().rsplit(")", 1)[1].split()[1])
                except (OSError, ValueError, IndexError):
                    continue
                if parent == os.getpid():
                    os.kill(int(entry), signal.SIGKILL)
            deadline = float("inf")
        time.sleep(0.1)


def main(program_path, way, app_id, launcher):
    check(way in WAYS, f"no way called {way!r}; there are {sorted(WAYS)}")
    with open(launcher) as shown:
        wm_class = re.search(r"^StartupWMClass=(.*)$", shown.read(), re.MULTILINE)[1]
    adopt_orphans()
    desktop.start_x_server()
    try:
        with tempfile.TemporaryDirectory(prefix="delimchik-weston-") as folder:
            xwayland_display = start_weston(folder)
            WAYS[way](program_path, xwayland_display, app_id, wm_class, folder)
    finally:
        desktop.stop_all()
        end_orphans()


if __name__ == "__main__":
    desktop.run_test(main)
