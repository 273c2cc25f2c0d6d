#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the real program through one whole example on a private Xvfb, under strace, and proves
# that it writes nothing: no file opened for writing or created, no directory made, nothing
# renamed, removed or truncated, and the empty home it was given still empty afterwards (so no
# fontconfig, Qt or D-Bus cache either). Registered with CTest by tests/nothing_written/.
# Usage: nothing_written_test.sh PROGRAM
set -euo pipefail
program=$1

work=$(mktemp -d)
home=$(mktemp -d)
xvfb_pid='' strace_pid=''
cleanup() {
    [ -z "$strace_pid" ] || kill "$strace_pid" 2>/dev/null || true
    # Without its X server a program that is still running ends as well.
    [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work" "$home"
}
trap cleanup EXIT
trap 'exit 143' TERM INT HUP
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

source "$(dirname "$0")/../xvfb.bash"
start_xvfb "$work" || exit 1
display_number=${DISPLAY#:}

# The program gets the environment of a pupil's fresh account and nothing of ours: an empty
# home as its working folder, no XDG_CONFIG_HOME, XDG_CACHE_HOME or XDG_DATA_HOME (so they
# default to folders inside that home). A desktop session always has a runtime folder; the home
# serves as it here, being private and 0700, so that whatever might be put there is seen too.
# The sanitizer options of an instrumented build pass through, without the leak check, which
# cannot run under strace.
environment=(
    PATH=/usr/bin:/bin
    HOME="$home"
    XDG_RUNTIME_DIR="$home"
    DISPLAY="$DISPLAY"
    LANG=C.UTF-8
    QT_QPA_PLATFORM=xcb
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
)
[ -z "${UBSAN_OPTIONS:-}" ] || environment+=(UBSAN_OPTIONS="$UBSAN_OPTIONS")

# -ff gives each process and thread its own log, so that no call is split across lines; -y
# names the file behind every descriptor.
traced_calls=open,openat,openat2,creat,rename,renameat,renameat2,mkdir,mkdirat,unlink,unlinkat
traced_calls+=,truncate,ftruncate
(cd "$home" && exec timeout --kill-after=5 90 strace -ff -y -e trace="$traced_calls" \
    -o "$work/trace" env -i "${environment[@]}" "$program") >"$work/program.log" 2>&1 &
strace_pid=$!

window=$(timeout 30 xdotool search --sync --onlyvisible --classname delimchik 2>/dev/null |
    head -n1) || true
[ -n "$window" ] || { cat "$work/program.log" >&2; fail "the program showed no window"; }
timeout 10 xdotool windowfocus --sync "$window" || fail "the window did not take the focus"

# Three answers, Enter between them, then Tab from the last field on view to Check, and Space.
xdotool type --delay 20 1
xdotool key Return
xdotool type --delay 20 2
xdotool key Return
xdotool type --delay 20 3
xdotool key Tab space

# The mark is drawn in red in the mark group box once Check has run; until then that box holds
# no red at all. Counts the strongly red pixels there.
red_pixels_of_mark() {
    xwd -silent -id "$window" | xwdtopnm 2>/dev/null |
        pamcut -left 480 -top 288 -width 291 -height 89 | ppmhist -noheader |
        awk '$1 > 200 && $2 < 60 && $3 < 60 { n += $5 } END { print n + 0 }'
}
marked=no
for _ in $(seq 100); do
    [ "$(red_pixels_of_mark)" -gt 50 ] && { marked=yes; break; }
    sleep 0.1
done
[ "$marked" = yes ] || fail "no mark appeared: the keys did not reach Check"

xdotool key Escape
for _ in $(seq 200); do
    kill -0 "$strace_pid" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$strace_pid" 2>/dev/null && fail "the program did not close on Esc"
status=0
wait "$strace_pid" || status=$?
strace_pid=''
if [ "$status" -ne 0 ]; then
    cat "$work/program.log" >&2
    fail "the program exited with $status"
fi

# ---- What the log shows ---------------------------------------------------------------------

# Pseudo-file systems and devices are no files that the program writes. Named shared memory in
# /dev/shm and /dev/mqueue outlives the process, so it is no exception.
exempt() {
    case $1 in
    */../* | */..) return 1 ;;
    /dev/shm/* | /dev/mqueue/*) return 1 ;;
    /dev/* | /proc/* | /sys/*) return 0 ;;
    *) return 1 ;;
    esac
}
# Removing or renaming may also touch the X server's own socket and lock of this display.
exempt_for_removal() {
    exempt "$1" || [ "$1" = "/tmp/.X11-unix/X$display_number" ] ||
        [ "$1" = "/tmp/.X$display_number-lock" ]
}

# Regular expressions: a quoted strace string, a path argument with the folder of its
# descriptor (-y) in front when it has one, an open flag that writes, and a descriptor's file.
string='"((\\.|[^"\\])*)"'
path_argument="((AT_FDCWD|[0-9]+)<([^>]*)>, )?$string"
writing_flag='(^|[^A-Z_])O_(WRONLY|RDWR|CREAT|TRUNC)([^A-Z_]|$)'
descriptor_file='^[0-9]+<([^>]*)>'
call_line='^([a-z0-9]+)\((.*)$'
# Every path argument of the line, made absolute with the folder of its descriptor (-y).
paths_of() {
    local rest=$1 dir path
    paths=()
    while [[ $rest =~ $path_argument ]]; do
        dir=${BASH_REMATCH[3]} path=${BASH_REMATCH[4]}
        [[ $path == /* || -z $dir ]] || path=$dir/$path
        paths+=("$path")
        rest=${rest#*"${BASH_REMATCH[0]}"}
    done
}

findings=()
for log in "$work"/trace.*; do
    while IFS= read -r line; do
        [[ $line =~ $call_line ]] || continue # signals and exits
        call=${BASH_REMATCH[1]} arguments=${BASH_REMATCH[2]%) = *}
        paths_of "$arguments"
        case $call in
        open | openat | openat2)
            flags=${arguments##*\"} # what follows the path
            if [[ $flags =~ $writing_flag ]] &&
                ! exempt "${paths[0]}"; then
                findings+=("opened for writing: ${paths[0]}"$'\n'"    $line")
            fi
            ;;
        creat)
            findings+=("created: ${paths[0]}"$'\n'"    $line")
            ;;
        mkdir | mkdirat)
            # Qt makes sure of the runtime folder with mkdir at every start; failing with
            # EEXIST, that makes nothing.
            if [ "${paths[0]}" = "$home" ] && [[ $line == *" = -1 EEXIST "* ]]; then
                continue
            fi
            exempt_for_removal "${paths[0]}" ||
                findings+=("made a folder: ${paths[0]}"$'\n'"    $line")
            ;;
        unlink | unlinkat | rename | renameat | renameat2)
            for path in "${paths[@]}"; do
                exempt_for_removal "$path" ||
                    findings+=("$call: $path"$'\n'"    $line")
            done
            ;;
        truncate)
            exempt "${paths[0]}" || findings+=("truncated: ${paths[0]}"$'\n'"    $line")
            ;;
        ftruncate)
            # Anonymous memory (memfd) is sized with ftruncate; it is no file.
            [[ $arguments =~ $descriptor_file ]] || {
                findings+=("ftruncate of an unnamed descriptor"$'\n'"    $line")
                continue
            }
            target=${BASH_REMATCH[1]}
            [[ $target == /memfd:* ]] || exempt "$target" ||
                findings+=("truncated: $target"$'\n'"    $line")
            ;;
        esac
    done <"$log"
done

left_in_home=$(find "$home" -mindepth 1 | sed 's/^/    /')
[ -z "$left_in_home" ] || findings+=("left in the home:"$'\n'"$left_in_home")

if [ ${#findings[@]} -gt 0 ]; then
    printf 'FAIL: the program wrote to the file system:\n' >&2
    printf '  %s\n' "${findings[@]}" >&2
    exit 1
fi
calls=$(cat "$work"/trace.* | grep -c '^[a-z0-9]*(' || true)
echo "a whole example ran; none of its $calls file-system calls wrote anything"
