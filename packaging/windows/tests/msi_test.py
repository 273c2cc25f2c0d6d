#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The Windows Installer package under wine, as Group Policy or a deployment tool installs it:
msiexec /qn, no questions.

- msiexec /i installs for the whole machine into Program Files the program file (the build's
  own, byte for byte) and the licence, with the Start menu's shortcut «Делимчик» and the entry
  in Add/Remove Programs: its name, version and publisher, and its icon registered.
- A second msiexec /i of the same package changes nothing: no file, no registry key.
- A package of an older version, made here from the same source, is replaced by this one: one
  entry, this version's; installed after it, the older one is refused.
- msiexec /x removes every file, folder, shortcut and registry key that the install made: the
  software keys are as they were before the first install.

Usage: msi_test.py MSI VERSION PRODUCT_CODE PYTHON MAKE_MSI WIXL MSIBUILD SOURCE NAME=VALUE...
(the last arguments are the build's own command that made the package, without its output)
"""
import filecmp
import hashlib
import os
import shutil
import subprocess
import sys
import tempfile
import uuid

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..",
                                "tests", "wine"))
from real_window_test import fail, wine_environment  # noqa: E402
from wine_state import changed, registry  # noqa: E402

UNINSTALL = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall"
OLDER = "0.9.0"


def msiexec(env, *arguments):
    return subprocess.run(["wine", "msiexec"] + list(arguments) + ["/qn"], env=env).returncode


def entry(env, work, code):
    """The values of the Add/Remove Programs entry of the product `code`, empty when none."""
    exported = os.path.join(work, "entry.reg")
    done = subprocess.run(["wine", "reg", "export", UNINSTALL + "\\{%s}" % code, "Z:" + exported,
                           "/y"], env=env, capture_output=True)
    if done.returncode != 0:
        return {}
    with open(exported, encoding="utf-16") as text:
        lines = [line for line in text.read().splitlines() if line.startswith('"')]
    return dict(line[1:].split('"=', 1) for line in lines)


def contents(folders):
    """{path: digest} of every file under the folders; a shortcut's digest is that it is there."""
    def digest(path):
        if path.endswith(".lnk"):
            return "a shortcut"
        with open(path, "rb") as content:
            return hashlib.sha256(content.read()).hexdigest()
    return {os.path.join(top, name): digest(os.path.join(top, name)) for folder in folders
            for top, _, names in os.walk(folder) for name in names}


def packed(code):
    """A product code as Windows Installer's own keys spell it."""
    digits = code.replace("-", "")
    swapped = digits[7::-1] + digits[11:7:-1] + digits[15:11:-1]
    return swapped + "".join(digits[i + 1] + digits[i] for i in range(16, 32, 2))


def main():
    msi, version, code = sys.argv[1], sys.argv[2], sys.argv[3]
    maker = [argument for argument in sys.argv[4:] if "=" not in argument]
    given = [argument for argument in sys.argv[4:] if "=" in argument]
    variables = dict(argument.split("=", 1) for argument in given)
    env = wine_environment()
    drive = os.path.join(env["WINEPREFIX"], "drive_c")
    folder = os.path.join(drive, "Program Files", "Делимчик")
    # Wine's msiexec puts a shortcut of a package for the whole machine into the user's Start
    # menu; Windows puts it into the one of all users.
    menus = [os.path.join(drive, "ProgramData", "Microsoft", "Windows", "Start Menu", "Programs"),
             os.path.join(drive, "users", os.environ.get("USER", "root"), "AppData", "Roaming",
                          "Microsoft", "Windows", "Start Menu", "Programs")]
    if os.path.exists(folder):
        fail("Program Files\\Делимчик is there before the test: %s" % os.listdir(folder))
    work = tempfile.mkdtemp(prefix="delimchik-msi-")
    try:
        untouched = registry(env, work)
        path = "Z:" + msi

        status = msiexec(env, "/i", path)
        if status != 0:
            fail("msiexec /i exited with %d" % status)
        for name in ("delimchik.exe", "COPYING.txt"):
            if not os.path.isfile(os.path.join(folder, name)):
                fail("no %s in Program Files\\Делимчик" % name)
        if not filecmp.cmp(os.path.join(folder, "delimchik.exe"), variables["Program"],
                           shallow=False):
            fail("the installed program file is not the build's")
        shortcuts = [menu for menu in menus if os.path.isfile(os.path.join(menu, "Делимчик.lnk"))]
        if len(shortcuts) != 1:
            fail("%d shortcuts «Делимчик» in the Start menus" % len(shortcuts))
        values = entry(env, work, code)
        print("entry: %s" % values)
        for name, value in (("DisplayName", "Делимчик"), ("DisplayVersion", version),
                            ("Publisher", "Delimchik developers")):
            if values.get(name) != '"%s"' % value:
                fail("the entry's %s is %s, not %s" % (name, values.get(name), value))
        product = r"HKLM\Software\Classes\Installer\Products" + "\\" + packed(code)
        icon = subprocess.run(["wine", "reg", "query", product, "/v", "ProductIcon"], env=env,
                              capture_output=True, text=True).stdout.split("REG_SZ")[-1].strip()
        if not icon.endswith("delimchik.ico") or not os.path.isfile(
                subprocess.run(["winepath", "--unix", icon], env=env, capture_output=True,
                               text=True).stdout.strip()):
            fail("no product icon registered: %s" % icon)

        # Once more: nothing changes. Wine's msiexec writes the files and the shortcut once
        # more, the same as they were, but for the times of its target that a shortcut holds.
        places = [folder, os.path.join(drive, "windows", "Installer", "{%s}" % code)] + menus
        installed, files = registry(env, work), contents(places)
        status = msiexec(env, "/i", path)
        if status != 0:
            fail("the second msiexec /i exited with %d" % status)
        # Windows Installer notes where the package was last found (SourceList): its own record.
        keys = [key for key in changed(installed, registry(env, work)) if "\\SourceList" not in key]
        if keys:
            fail("the second install changed the keys %s" % ", ".join(keys))
        after = contents(places)
        names = sorted(name for name in files.keys() | after.keys()
                       if files.get(name) != after.get(name))
        if names:
            fail("the second install changed %s" % ", ".join(names))

        # An older version, then this one.
        status = msiexec(env, "/x", path)
        if status != 0:
            fail("msiexec /x exited with %d" % status)
        older = os.path.join(work, "older.msi")
        older_code = str(uuid.uuid5(uuid.UUID(variables["UpgradeCode"]), OLDER)).upper()
        subprocess.run(maker + [older] + given + ["Version=" + OLDER, "ProductCode=" + older_code],
                       check=True, capture_output=True)
        for package in (older, msi):
            status = msiexec(env, "/i", "Z:" + package)
            if status != 0:
                fail("msiexec /i %s exited with %d" % (os.path.basename(package), status))
        if entry(env, work, older_code):
            fail("the newer version left the older one's entry")
        if entry(env, work, code).get("DisplayVersion") != '"%s"' % version:
            fail("after the older version, this one is not installed")
        # The older one, once more, does not replace the newer one.
        if msiexec(env, "/i", "Z:" + older) == 0 or entry(env, work, older_code):
            fail("the older version replaced the newer one")
        if entry(env, work, code).get("DisplayVersion") != '"%s"' % version:
            fail("the older version, refused, took this one away")

        status = msiexec(env, "/x", path)
        if status != 0:
            fail("msiexec /x exited with %d" % status)
        if os.path.exists(folder):
            fail("msiexec /x left %s" % os.listdir(folder))
        if any(os.path.exists(os.path.join(menu, "Делимчик.lnk")) for menu in menus):
            fail("msiexec /x left the shortcut")
        # But for the empty keys of Windows Installer's own that wine makes at its first install
        # (Windows has them from the start).
        removed = registry(env, work)
        keys = [key for key in changed(untouched, removed)
                if not ("\\Installer" in key and key not in untouched and not removed.get(key))]
        if keys:
            fail("msiexec /x left the keys %s" % ", ".join(keys))
        print("installed, installed again unchanged, upgraded from %s, removed without a trace"
              % OLDER)
    finally:
        # Whatever a failure left installed goes, so that it misleads no later test.
        for product in (code, str(uuid.uuid5(uuid.UUID(variables["UpgradeCode"]), OLDER)).upper()):
            msiexec(env, "/x", "{%s}" % product)
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
