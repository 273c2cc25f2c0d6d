# SPDX-License-Identifier: GPL-3.0-or-later
"""The program started where no display can be opened: no X server named, a display with no server
behind it, a Wayland display that is not there, a platform that does not exist; or with a desktop
scale at which no window can be drawn (0, negative, not a number, far too small or too large).
Each time it must write one line on standard error, in Russian and in English, naming what it
tried, and exit with 1, not abort with a core dump or go on without a window. All cases run and
every failing one is reported.

Run by CTest: display_failure_test.py <program>.
"""

import os
import subprocess
import sys
import tempfile


def free_x_display():
    """A display number that no X server on this machine serves."""
    for number in range(990, 900, -1):
        if not (os.path.exists(f"/tmp/.X11-unix/X{number}")
                or os.path.exists(f"/tmp/.X{number}-lock")):
            return f":{number}"
    raise RuntimeError("no free X display number between :901 and :990")


def line(russian, english):
    return f"delimchik: Не удалось открыть экран: {russian} / cannot open the display: {english}"


def cases(dead_x, dead_wayland):
    no_x = ("X11 (переменная DISPLAY не задана)", "X11 (DISPLAY is not set)")
    x = (f"X11 «{dead_x}»", f'X11 "{dead_x}"')
    wayland = (f"Wayland «{dead_wayland}»", f'Wayland "{dead_wayland}"')

    def both(first, second):
        return line(f"{first[0]}, {second[0]}", f"{first[1]}, {second[1]}")

    # name, the variables of the case, the line expected
    return [
        ("no display named", {}, line(*no_x)),
        ("an empty DISPLAY", {"DISPLAY": ""}, line(*no_x)),
        ("an X display with no server", {"DISPLAY": dead_x}, line(*x)),
        ("X chosen, no server", {"QT_QPA_PLATFORM": "xcb", "DISPLAY": dead_x}, line(*x)),
        ("a Wayland display that is not there", {"WAYLAND_DISPLAY": dead_wayland},
         both(wayland, no_x)),
        # With both named the program tries the X server first, then Wayland.
        ("neither display there", {"DISPLAY": dead_x, "WAYLAND_DISPLAY": dead_wayland},
         both(x, wayland)),
        ("Wayland chosen, not there",
         {"QT_QPA_PLATFORM": "wayland", "DISPLAY": dead_x, "WAYLAND_DISPLAY": dead_wayland},
         line(*wayland)),
        ("an unknown platform", {"QT_QPA_PLATFORM": "nonesuch", "DISPLAY": dead_x},
         line("платформа «nonesuch»", 'platform "nonesuch"')),
        ("a list of platforms, none there",
         {"QT_QPA_PLATFORM": "nonesuch;;xcb", "DISPLAY": dead_x},
         line(f"платформа «nonesuch», {x[0]}", f'platform "nonesuch", {x[1]}')),
    ] + [
        # A scale at which no window can be drawn is refused before any display is opened.
        (f"QT_SCALE_FACTOR={given!r}", {"QT_SCALE_FACTOR": given, "DISPLAY": dead_x},
         scale_line(shown, "QT_SCALE_FACTOR"))
        for given, shown in [("0", "0"), ("-1", "-1"), ("-0.5", "-0.5"), ("nan", "nan"),
                             ("inf", "inf"), ("-inf", "-inf"), ("1e9", "1e+09"),
                             ("1e-300", "1e-300"), ("1e308", "1e+308"), (" 100 ", "100"),
                             ("0.49", "0.49"), ("8.5", "8.5")]
    ] + [
        # A factor of one screen is judged only for the screen that the window opens on, once a
        # display is open (desktop.scale_limits): before that, nothing is said of it.
        (f"QT_SCREEN_SCALE_FACTORS={given!r}, one screen's", {"QT_SCREEN_SCALE_FACTORS": given,
                                                               "DISPLAY": dead_x},
         line(*x))
        for given in ("1e-300", "1.5;20", "DP-1=2;HDMI-1=inf")
    ] + [
        # Scales that Qt takes and that the window can be drawn at, or that Qt passes over,
        # leave the line of a display that is not there.
        (f"QT_SCALE_FACTOR={given!r}, usable", {"QT_SCALE_FACTOR": given, "DISPLAY": dead_x},
         line(*x))
        for given in ("0.5", "8", "1.25", "abc", "")
    ] + [
        ("QT_SCREEN_SCALE_FACTORS='0;-2', passed over",
         {"QT_SCREEN_SCALE_FACTORS": "0;-2", "DISPLAY": dead_x}, line(*x)),
    ]


def scale_line(shown, variable):
    russian = shown.replace(".", ",")
    return (f"delimchik: Масштаб {russian} из {variable} не годится: нужен от 0,5 до 8 / "
            f"unusable scale {shown} from {variable}: it must be from 0.5 to 8")


def run_case(program, variables, folder):
    environment = {
        "PATH": "/usr/bin:/bin",
        "HOME": folder,
        "XDG_RUNTIME_DIR": folder,
        "LANG": "C.UTF-8",
        # An instrumented build reports through these; its leak check has nothing to say here.
        **{key: value for key, value in os.environ.items()
           if key in ("ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS")},
        **variables,
    }
    return subprocess.run([program], env=environment, cwd=folder, capture_output=True,
                          timeout=30, stdin=subprocess.DEVNULL)


def main(program):
    program = os.path.abspath(program)
    failures = []
    with tempfile.TemporaryDirectory(prefix="delimchik-display-") as folder:
        os.chmod(folder, 0o700)
        for name, variables, expected in cases(free_x_display(), "delimchik-no-such-display"):
            done = run_case(program, variables, folder)
            errors = done.stderr.decode("utf-8", errors="replace")
            problems = []
            if done.returncode < 0:
                problems.append(f"killed by signal {-done.returncode}")
            elif done.returncode != 1:
                problems.append(f"exit code {done.returncode}, not 1")
            if errors != expected + "\n":
                problems.append(f"standard error is {errors!r}, not {expected + chr(10)!r}")
            if done.stdout:
                problems.append(f"standard output is {done.stdout!r}")
            left = os.listdir(folder)
            if left:
                problems.append(f"left {left} behind")
            if problems:
                failures.append(name)
                print(f"FAIL {name}: " + "; ".join(problems))
            else:
                print(f"ok   {name}")
    if failures:
        print(f"FAIL: {len(failures)} cases wrong: {failures}", file=sys.stderr)
        sys.exit(1)
    print("PASS")


if __name__ == "__main__":
    main(sys.argv[1])
