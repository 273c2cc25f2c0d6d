#!/usr/bin/env bash
# Installs the Debian package into the system with dpkg -i, starts the program the way its
# launcher says (Exec=), waits for its window on a private Xvfb, closes it with Esc, and removes
# the package again. It changes the machine, so it runs only as root and only where asked: in CI
# (CI=true) or with DELIMCHIK_INSTALL_TEST=1; elsewhere it reports itself skipped (exit 77).
# Registered with CTest by packaging/CMakeLists.txt under the label "package".
# Usage: dpkg_install_test.sh CPACK CPACK_CONFIG APP_ID VERSION
set -euo pipefail
cpack=$1 config=$2 id=$3 version=$4

if [ "$(id -u)" -ne 0 ] || { [ "${CI:-}" != true ] && [ "${DELIMCHIK_INSTALL_TEST:-}" != 1 ]; }; then
    echo "skipped: installs into the system; runs as root in CI or with DELIMCHIK_INSTALL_TEST=1"
    exit 77
fi
if dpkg-query -W -f='${db:Status-Status}' delimchik 2>/dev/null | grep -qx installed; then
    echo "skipped: a delimchik package is installed already, and this test would remove it"
    exit 77
fi

work=$(mktemp -d)
installed='' xvfb_pid='' program_pid=''
cleanup() {
    [ -z "$program_pid" ] || kill "$program_pid" 2>/dev/null || true
    [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    [ -z "$installed" ] || dpkg -r delimchik >/dev/null 2>&1 || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

"$cpack" --config "$config" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; fail "cpack failed"; }
deb=$work/out/delimchik_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "cpack made no $(basename "$deb")"

installed=yes
dpkg -i "$deb" >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log" >&2; fail "dpkg -i failed"; }
launcher=/usr/share/applications/$id.desktop
[ -f "$launcher" ] || fail "no launcher at $launcher"
[ -f "/usr/share/icons/hicolor/48x48/apps/$id.png" ] || fail "no icon for $id"
exec_line=$(sed -n 's/^Exec=//p' "$launcher")
[ "$exec_line" = delimchik ] || fail "the launcher runs '$exec_line'"
[ "$(command -v delimchik)" = /usr/bin/delimchik ] || fail "delimchik is not /usr/bin/delimchik"

source "$(dirname "$0")/../../tests/xvfb.bash"
start_xvfb "$work" || exit 1

# The launcher's command, found on PATH as a desktop would find it.
env -u QT_QPA_PLATFORM sh -c "$exec_line" >"$work/program.log" 2>&1 &
program_pid=$!
# The shell may start the program as a child of its own, so the window is found by its class.
window=$(timeout 20 xdotool search --sync --onlyvisible --class delimchik 2>/dev/null | head -n1) || true
[ -n "$window" ] || { cat "$work/program.log" >&2; fail "the installed program showed no window"; }
title=$(xdotool getwindowname "$window")
[ "$title" = ' Тренажер "Делимчик"' ] || fail "the window is titled '$title'"

xdotool windowfocus --sync "$window" key Escape
status=0
timeout 10 tail --pid="$program_pid" -f /dev/null || fail "the program did not end on Esc"
wait "$program_pid" || status=$?
program_pid=''
[ "$status" -eq 0 ] || fail "the program ended with status $status"
echo "installed $(basename "$deb"), started it from its launcher, closed it with Esc"
