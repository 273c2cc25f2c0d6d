#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the program on a private Xvfb and checks that its window's WM_CLASS is the launcher's
# StartupWMClass; without that match the desktop shows the running program as a stranger,
# apart from its launcher and without its icon. Registered with CTest by packaging/CMakeLists.txt.
# Usage: wm_class_test.sh PROGRAM DESKTOP_FILE
set -euo pipefail
program=$1 desktop=$2

work=$(mktemp -d)
xvfb_pid='' program_pid=''
cleanup() {
    [ -z "$program_pid" ] || kill "$program_pid" 2>/dev/null || true
    [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

expected=$(sed -n 's/^StartupWMClass=//p' "$desktop")
[ -n "$expected" ] || { echo "FAIL: $desktop has no StartupWMClass" >&2; exit 1; }

source "$(dirname "$0")/../../tests/xvfb.bash"
start_xvfb "$work" || exit 1
export QT_QPA_PLATFORM=xcb

"$program" >"$work/program.log" 2>&1 &
program_pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$program_pid" 2>/dev/null | head -n1) || true
if [ -z "$window" ]; then
    cat "$work/program.log" >&2
    echo "FAIL: the program showed no window" >&2
    exit 1
fi

# WM_CLASS(STRING) = "instance", "class"; desktops match StartupWMClass against the class.
wm_class=$(xprop -id "$window" WM_CLASS)
class=$(sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\([^"]*\)"$/\1/p' <<<"$wm_class")
if [ "$class" != "$expected" ]; then
    echo "FAIL: the window has $wm_class; the launcher says StartupWMClass=$expected" >&2
    exit 1
fi
echo "window class '$class' matches the launcher"
