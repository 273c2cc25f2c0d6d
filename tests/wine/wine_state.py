# SPDX-License-Identifier: GPL-3.0-or-later
"""What a program may have changed in a wine prefix: its registry's software keys, as the tests
compare them before and after.
"""
import os
import subprocess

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


def changed(before, after):
    """The sections of two registry() snapshots that differ."""
    return sorted(name for name in before.keys() | after.keys() if before.get(name) != after.get(name))


def written_since(start, *tops):
    """The files under the folders `tops` that are newer than the time `start`."""
    return sorted(os.path.join(folder, name) for top in tops for folder, _, names in os.walk(top)
                  for name in names if os.path.getmtime(os.path.join(folder, name)) > start)
