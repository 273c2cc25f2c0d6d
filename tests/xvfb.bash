# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the shell tests that need a real X server of their own.
#
# start_xvfb WORK [SIZE]: starts a private Xvfb (SIZE, 1024x768 when not given) on a display that
# it picks itself, keeping its files in the folder WORK; sets xvfb_pid and exports DISPLAY. Prints the server's log and
# returns 1 when the server did not start. The caller stops it (kill "$xvfb_pid").
start_xvfb() {
    local work=$1 size=${2:-1024x768}
    # Xvfb writes the display's number to the file once it accepts clients.
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [ -s "$work/display" ] && break
        kill -0 "$xvfb_pid" 2>/dev/null || break
        sleep 0.1
    done
    if [ ! -s "$work/display" ]; then
        cat "$work/xvfb.log" >&2
        echo "FAIL: Xvfb did not start" >&2
        return 1
    fi
    export DISPLAY=:$(head -n1 "$work/display")
}
