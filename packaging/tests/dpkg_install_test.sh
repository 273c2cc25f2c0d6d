#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the built Debian package into the system with dpkg -i, unpacks the built source
# package and runs its autopkgtests (debian/tests) against the installed program, then removes
# the package again. It changes the machine, so it runs only as root and only where asked: in CI
# (CI=true) or with DELIMCHIK_INSTALL_TEST=1; elsewhere it reports itself skipped (exit 77).
# Registered with CTest by packaging/CMakeLists.txt under the label "package".
# Usage: dpkg_install_test.sh PACKAGE_DIR
set -euo pipefail
package_dir=$1

if [ "$(id -u)" -ne 0 ] || { [ "${CI:-}" != true ] && [ "${DELIMCHIK_INSTALL_TEST:-}" != 1 ]; }; then
    echo "skipped: installs into the system; runs as root in CI or with DELIMCHIK_INSTALL_TEST=1"
    exit 77
fi
if dpkg-query -W -f='${db:Status-Status}' delimchik 2>/dev/null | grep -qx installed; then
    echo "skipped: a delimchik package is installed already, and this test would remove it"
    exit 77
fi

work=$(mktemp -d)
installed=''
cleanup() {
    [ -z "$installed" ] || dpkg --purge delimchik >/dev/null 2>&1 || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

deb=$(find "$package_dir" -maxdepth 1 -name 'delimchik_*.deb')
dsc=$(find "$package_dir" -maxdepth 1 -name 'delimchik_*.dsc')
[ -f "$deb" ] && [ -f "$dsc" ] || fail "no delimchik .deb and .dsc in $package_dir"

# The tests come from the source package, as autopkgtest takes them.
dpkg-source --no-check -x "$dsc" "$work/source" >"$work/dpkg-source.log" 2>&1 ||
    { cat "$work/dpkg-source.log" >&2; fail "dpkg-source cannot unpack $(basename "$dsc")"; }

installed=yes
dpkg -i "$deb" >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log" >&2; fail "dpkg -i failed"; }

"$(dirname "$0")/run_autopkgtests.py" "$work/source" || fail "the autopkgtests failed"
echo "installed $(basename "$deb") and passed its autopkgtests"
