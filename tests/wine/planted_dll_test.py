#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""No DLL beside the program file is loaded, whatever its name.

A downloaded program lies in the Downloads folder, among whatever else was downloaded there, and
Windows looks for the DLLs that a program imports in the program's own folder first, unless they
are KnownDLLs, which it always maps from System32. The program file imports only KnownDLLs (and
API sets, which are no files) and loads the others from System32 alone, at their first call.

Harmless DLLs of those other names (planted_dll.cpp), each of which leaves a marker file beside
itself when it is loaded and forwards its functions to the real DLL, lie beside the program in a
folder of its own. The program is started there with Windows' order (native DLLs first, as
Windows has only those) and with wine's, shows its window and closes on Esc with 0; no marker is
found. A program of the build that imports those DLLs as usual (the probe) is started the same way
and leaves every marker, which shows that the markers would be found.

Usage: planted_dll_test.py OBJDUMP SHOWN_WINDOW PROGRAM CONTROL PLANTED_DLL...
"""
import glob
import os
import re
import subprocess
import sys

from program_window import alone, session, show_and_close
from real_window_test import fail

# The KnownDLLs of Windows 10 and 11 (HKLM\SYSTEM\CurrentControlSet\Control\Session
# Manager\KnownDLLs), which Windows maps from System32 whatever lies beside the program, and
# ntdll, which every process has before its imports are read.
KNOWN_DLLS = {
    "advapi32", "clbcatq", "combase", "comdlg32", "coml2", "difxapi", "gdi32", "gdiplus",
    "imagehlp", "imm32", "kernel32", "msctf", "msvcrt", "normaliz", "nsi", "ntdll", "ole32",
    "oleaut32", "psapi", "rpcrt4", "sechost", "setupapi", "shcore", "shell32", "shlwapi",
    "user32", "wldap32", "ws2_32",
}


def imports(objdump, program):
    """The DLLs of the program's import table, as it names them."""
    headers = subprocess.run([objdump, "-p", program], check=True, capture_output=True,
                             text=True).stdout
    return re.findall(r"^\s*DLL Name: (\S+)$", headers, re.MULTILINE)


def loaded_by_wine(objdump, system32, imported, names):
    """Those of `names` that wine's own DLLs of `imported`, or the DLLs that these import, may load
    themselves: whose name they hold. Wine loads some of them in their DllMain, at the process's
    start (its comctl32 loads uxtheme.dll), and takes its own delay-loaded ones, which objdump
    does not show, by name."""
    files = {name.lower(): name for name in os.listdir(system32)}
    needed, waiting = set(), [name.lower() for name in imported]
    while waiting:
        name = waiting.pop()
        if name in needed or name not in files:
            continue
        needed.add(name)
        waiting += [dll.lower() for dll in imports(objdump, os.path.join(system32, files[name]))]
    named = set()
    for dll in needed:
        with open(os.path.join(system32, files[dll]), "rb") as image:
            data = image.read().lower()
        named.update(name for name in names
                     if (name.lower() + ".dll").encode() in data
                     or (name.lower() + ".dll").encode("utf-16-le") in data)
    return named


def run_among_planted(program, planted, overrides, work, row, env, shown_window):
    """The names of the planted DLLs that `program`, started among them, loaded."""
    folder = alone(program, os.path.join(work, row, "Downloads"), *planted)
    if overrides:
        env = dict(env, WINEDLLOVERRIDES=env["WINEDLLOVERRIDES"] + ";" + overrides)
    status = show_and_close(folder, os.path.basename(program), env, "delimchik-" + row,
                            shown_window)
    if status is None:
        fail("%s: the program did not close on Esc" % row)
    if status != 0:
        fail("%s: the program exited with %d" % (row, status))
    return sorted(os.path.basename(marker)[:-len(".loaded")]
                  for marker in glob.glob(os.path.join(folder, "*.loaded")))


def main():
    objdump, shown_window, program, control = sys.argv[1:5]
    planted = sys.argv[5:]

    imported = imports(objdump, program)
    print("imports: %s" % " ".join(imported))
    searched = [dll for dll in imported if dll.lower()[:-len(".dll")] not in KNOWN_DLLS
                and not dll.lower().startswith("api-ms-win-")]
    if searched:
        fail("the program imports %s, which Windows looks for beside it first" %
             ", ".join(searched))

    with session("planted") as (env, work):
        run_rows(objdump, shown_window, program, control, planted, imported, env, work)


def run_rows(objdump, shown_window, program, control, planted, imported, env, work):
    """The control's row, then the program's with Windows' order and with wine's."""
    names = [os.path.basename(dll)[:-len(".dll")] for dll in planted]
    # Windows takes the DLLs that a KnownDLL needs from System32 too; wine's own stand-ins for
    # the KnownDLLs need others than Windows' do (its user32 imports version.dll, its comctl32
    # loads uxtheme.dll as it starts) and look for them beside the program, before the
    # program's first instruction. Those are left to wine's order, which finds its own.
    system32 = os.path.join(env["WINEPREFIX"], "drive_c", "windows", "system32")
    wines = loaded_by_wine(objdump, system32, imported, names)
    left = [name for name in names if name in wines]
    if left:
        print("left to wine's order, as wine's own DLLs need them: %s" % ", ".join(left))
    windows_order = ",".join(name for name in names if name not in left) + "=n,b"
    loaded = run_among_planted(control, planted, ",".join(names) + "=n,b", work, "control",
                               env, shown_window)
    if len(loaded) != len(planted):
        fail("the probe, which imports them, loaded only %s of the planted %s" % (loaded, names))
    for row, overrides in (("windows-order", windows_order), ("wine-order", "")):
        loaded = run_among_planted(program, planted, overrides, work, row, env, shown_window)
        if loaded:
            fail("%s: the program loaded the planted %s" % (row, ", ".join(loaded)))
        print("%s: none of the %d planted DLLs loaded" % (row, len(planted)))


if __name__ == "__main__":
    main()
