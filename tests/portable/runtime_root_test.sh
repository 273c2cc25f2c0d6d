#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program file for other Linux systems in a Debian root that has only what the program may
# need (script/portable makes it: minbase, the packages of the allowed libraries, DejaVu's faces
# and no Liberation's, no Qt, no development files). The root is seen through an overlay of the
# test's own: it stays as it is. KIND is one of
#   deb    the .deb installed with apt (apt-get install ./FILE), the program started from it works
#          a whole example (the desktop tests' whole_example_test.py, real X events, the posed
#          number and the mark read back through AT-SPI), the package purged: none of its files left;
#   rpm    the same with the .rpm, installed with rpm into the root as a private rpm root, and
#          erased;
#   texts  the window tests that look at every text and face (fitted_window_test, layout_test),
#          as script/portable built them against the program file's Qt, run in the root: every
#          label's text whole in the built-in faces where the system has only DejaVu's.
# It mounts and enters roots: it runs only as root, and reports itself skipped elsewhere (77).
# Registered with CTest by tests/portable/CMakeLists.txt under the label "portable".
# Usage: runtime_root_test.sh ROOT KIND PORTABLE_DIR APP_ID
set -euo pipefail
root=$1 kind=$2 portable_dir=$3 id=$4
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
source "$source_dir/packaging/tests/expected_files.bash"

if [ "$(id -u)" -ne 0 ]; then
    echo "skipped: entering a Debian root (chroot, mount) needs root"
    exit 77
fi
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
[ -d "$root/usr" ] || fail "no Debian root at $root"

changes=$(mktemp -d)
trap 'rm -rf "$changes"' EXIT
in_root=("$source_dir/script/in-root" --changes "$changes" --private-tmp --clean-environment
         --mount /delimchik/portable="$portable_dir:ro")

# installed present|absent LIST: fails unless the package's files (expected_files' LIST) are in
# the root, the program file itself as /usr/bin/delimchik; or unless none of them is.
installed() {
    local file
    while IFS= read -r file; do
        if [ "$1" = absent ]; then
            [ ! -e "$changes/upper/usr/$file" ] || fail "/usr/$file is left after the removal"
        else
            [ -f "$changes/upper/usr/$file" ] || fail "/usr/$file is not installed"
        fi
    done < <(expected_files "$id" "$2")
    [ "$1" = absent ] || cmp -s "$portable_dir/delimchik" "$changes/upper/usr/bin/delimchik" ||
        fail "the installed /usr/bin/delimchik is not the program file"
}

whole_example() {
    DELIMCHIK_ROOT=$root DELIMCHIK_ROOT_CHANGES=$changes PYTHONDONTWRITEBYTECODE=1 \
        /usr/bin/python3 "$source_dir/tests/desktop/whole_example_test.py" "$here/root_program" ||
        fail "the program installed in $(basename "$root") did not work the whole example"
}

case $kind in
    deb)
        deb=$(cd "$portable_dir" && ls delimchik_*.deb)
        "${in_root[@]}" "$root" env DEBIAN_FRONTEND=noninteractive \
            apt-get install --yes --no-install-recommends "/delimchik/portable/$deb" \
            >"$changes/apt.log" 2>&1 ||
            { cat "$changes/apt.log" >&2; fail "apt-get install ./$deb failed"; }
        installed present --portable-deb
        whole_example
        "${in_root[@]}" "$root" env DEBIAN_FRONTEND=noninteractive \
            apt-get purge --yes delimchik >"$changes/apt.log" 2>&1 ||
            { cat "$changes/apt.log" >&2; fail "apt-get purge delimchik failed"; }
        installed absent --portable-deb
        ;;
    rpm)
        rpm=$(ls "$portable_dir"/delimchik-*.rpm)
        # The root's own files are not rpm's: rpm knows none of its libraries, and installs
        # without asking for them. It writes into the overlay's changes, which the root then
        # shows.
        rpm_here=(rpm --root "$changes/upper" --dbpath /var/lib/rpm)
        "${rpm_here[@]}" --initdb
        "${rpm_here[@]}" --install --nodeps "$rpm" || fail "rpm --install $(basename "$rpm") failed"
        installed present --portable-rpm
        whole_example
        "${rpm_here[@]}" --erase delimchik || fail "rpm --erase delimchik failed"
        installed absent --portable-rpm
        ;;
    texts)
        # Each test with the environment that CTest gives it in the build (tests/window).
        screens=/delimchik/portable/build/tests/window/screens
        for test in "fitted_window_test DELIMCHIK_EXPECTED_CLIENT=800x600" layout_test; do
            read -r program variables <<<"$test"
            "${in_root[@]}" "$root" env QT_QPA_PLATFORM="offscreen:configfile=$screens/1024x768.json" \
                $variables "/delimchik/portable/build/tests/window/$program" ||
                fail "$program failed in $(basename "$root")"
        done
        ;;
    *) fail "no such kind of test: $kind" ;;
esac
echo "$(basename "$root"): $kind passed"
