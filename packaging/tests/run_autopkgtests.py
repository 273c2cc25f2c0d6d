#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs a source tree's autopkgtests against the packages installed on this machine, as
autopkgtest's null runner would but without changing the machine's apt configuration: the test
descriptions are read with autopkgtest's own parser (so a control file that autopkgtest rejects
fails here too), every test dependency must be installed already, and each test runs from the
source tree's root with its own AUTOPKGTEST_TMP. A test fails on a non-zero exit status, and on
any output to standard error unless it declares allow-stderr.

Usage: run_autopkgtests.py SOURCE_TREE
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, "/usr/share/autopkgtest/lib")
import testdesc  # noqa: E402 (autopkgtest's own module, from the autopkgtest package)

# What this machine offers as a testbed: root, and nothing that can be reverted afterwards.
CAPABILITIES = ["root-on-testbed"]


def installed(package):
    status = subprocess.run(["dpkg-query", "-W", "-f=${db:Status-Status}", package],
                            capture_output=True, text=True)
    return status.returncode == 0 and status.stdout == "installed"


def missing_dependencies(test):
    """The dependencies of which no alternative is installed, as written in the control file."""
    missing = []
    for dependency in test.depends:
        alternatives = [re.split(r"[\s(:\[]", alternative.strip(), maxsplit=1)[0]
                        for alternative in dependency.split("|")]
        if not any(installed(name) for name in alternatives):
            missing.append(dependency)
    return missing


def run(test, source_tree):
    print(f"autopkgtest {test.name}: running", flush=True)
    missing = missing_dependencies(test)
    if missing:
        print(f"FAIL: {test.name} needs {', '.join(missing)}, which is not installed",
              file=sys.stderr)
        return False
    scratch = tempfile.mkdtemp(prefix=f"autopkgtest-{test.name}.")
    try:
        artifacts = os.path.join(scratch, "artifacts")
        temporary = os.path.join(scratch, "tmp")
        os.mkdir(artifacts)
        os.mkdir(temporary)
        # Nothing of the caller's desktop session reaches the test.
        environment = {
            key: value for key, value in os.environ.items()
            if key not in ("DISPLAY", "WAYLAND_DISPLAY", "XAUTHORITY", "DBUS_SESSION_BUS_ADDRESS")
        }
        environment.update(AUTOPKGTEST_TMP=temporary, AUTOPKGTEST_ARTIFACTS=artifacts,
                           ADTTMP=temporary, ADT_ARTIFACTS=artifacts)
        if test.path is not None:
            command = [os.path.join(source_tree, test.path)]
        else:
            command = ["sh", "-ec", test.command]
        done = subprocess.run(command, cwd=source_tree, env=environment,
                              stdin=subprocess.DEVNULL, capture_output=True, text=True)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    sys.stdout.write(done.stdout)
    sys.stderr.write(done.stderr)
    if done.returncode != 0:
        print(f"FAIL: {test.name} exited with {done.returncode}", file=sys.stderr)
        return False
    if done.stderr and "allow-stderr" not in test.restrictions:
        print(f"FAIL: {test.name} wrote to standard error without allow-stderr", file=sys.stderr)
        return False
    print(f"autopkgtest {test.name}: PASS", flush=True)
    return True


def main(source_tree):
    architecture = subprocess.run(["dpkg", "--print-architecture"], capture_output=True,
                                  text=True, check=True).stdout.strip()
    try:
        tests, some_skipped = testdesc.parse_debian_source(source_tree, CAPABILITIES,
                                                           architecture)
    except testdesc.InvalidControl as error:
        print(f"FAIL: debian/tests/control: {error}", file=sys.stderr)
        return 1
    if some_skipped:
        print("FAIL: autopkgtest would skip some tests on this machine", file=sys.stderr)
        return 1
    if not tests:
        print("FAIL: debian/tests/control declares no test", file=sys.stderr)
        return 1
    results = [run(test, source_tree) for test in tests]
    print(f"{results.count(True)} passed, {results.count(False)} failed")
    return 0 if all(results) else 1


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
