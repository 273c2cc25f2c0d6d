#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the real program through one whole example on a private Xvfb, under strace, and proves
# that it writes nothing: no file opened for writing or created, no directory made, nothing
# renamed, removed or truncated, and the empty home it was given still empty afterwards (so no
# fontconfig, Qt or D-Bus cache either); and that no process that it started outlives it. It runs
# twice: with a session bus of its own (dbus-run-session), as every desktop session has one, and
# with none at all, where libdbus would autolaunch a bus through dbus-launch. Registered with
# CTest by tests/nothing_written/.
# Usage: nothing_written_test.sh PROGRAM
set -euo pipefail
program=$(realpath -e "$1")

work=$(mktemp -d)
xvfb_pid='' launcher_pid='' outliving=()
cleanup() {
    [ -z "$launcher_pid" ] || kill "$launcher_pid" 2>/dev/null || true
    # Processes that the program left behind were started by this test; they end with it.
    [ ${#outliving[@]} -eq 0 ] || kill "${outliving[@]}" 2>/dev/null || true
    # Without its X server a program that is still running ends as well.
    [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 143' TERM INT HUP
fail() {
    echo "FAIL ($case_name): $*" >&2
    exit 1
}

source "$(dirname "$0")/../xvfb.bash"
start_xvfb "$work" || exit 1
display_number=${DISPLAY#:}

# -ff gives each process and thread its own log, so that no call is split across lines; -y
# names the file behind every descriptor. execve shows which log is the program's own.
traced_calls=open,openat,openat2,creat,rename,renameat,renameat2,mkdir,mkdirat,unlink,unlinkat
traced_calls+=,truncate,ftruncate,execve

# ---- One run --------------------------------------------------------------------------------

# start_program BUS: starts the program under strace, in the environment of a pupil's fresh
# account and nothing of ours: an empty home as its working folder, no XDG_CONFIG_HOME,
# XDG_CACHE_HOME or XDG_DATA_HOME (so they default to folders inside that home). A desktop
# session always has a runtime folder; the home serves as it here, being private and 0700, so
# that whatever might be put there is seen too. BUS is "own" for a session bus that
# dbus-run-session starts and ends around the program, "none" for no bus. The bus daemon keeps
# its own files in a folder of its own, as a desktop's bus does; only its address reaches the
# program. The sanitizer options of an instrumented build pass through, without the leak check,
# which cannot run under strace.
start_program() {
    local environment=(
        PATH=/usr/bin:/bin
        HOME="$home"
        XDG_RUNTIME_DIR="$home"
        DISPLAY="$DISPLAY"
        LANG=C.UTF-8
        QT_QPA_PLATFORM=xcb
        ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
    )
    [ -z "${UBSAN_OPTIONS:-}" ] || environment+=(UBSAN_OPTIONS="$UBSAN_OPTIONS")
    local traced=("${environment[@]}" strace -ff -y -e trace="$traced_calls" -o "$trace/trace"
        "$program")
    local launch=(env -i "${traced[@]}")
    if [ "$1" = own ]; then
        mkdir -m 700 "$run/session"
        launch=(env -i PATH=/usr/bin:/bin HOME="$run/session" XDG_RUNTIME_DIR="$run/session"
            dbus-run-session -- sh -c \
            'exec env -i "DBUS_SESSION_BUS_ADDRESS=$DBUS_SESSION_BUS_ADDRESS" "$@"' sh "${traced[@]}")
    fi
    (cd "$home" && exec timeout --kill-after=5 90 "${launch[@]}") >"$run/program.log" 2>&1 &
    launcher_pid=$!
}

# Three answers, Enter between them, then Tab from the last field on view to Check, and Space;
# then Esc.
run_example() {
    window=$(timeout 30 xdotool search --sync --onlyvisible --classname delimchik 2>/dev/null |
        head -n1) || true
    [ -n "$window" ] || { cat "$run/program.log" >&2; fail "the program showed no window"; }
    timeout 10 xdotool windowfocus --sync "$window" || fail "the window did not take the focus"

    xdotool type --delay 20 1
    xdotool key Return
    xdotool type --delay 20 2
    xdotool key Return
    xdotool type --delay 20 3
    xdotool key Tab space

    local marked=no
    for _ in $(seq 100); do
        [ "$(red_pixels_of_mark)" -gt 50 ] && { marked=yes; break; }
        sleep 0.1
    done
    [ "$marked" = yes ] || fail "no mark appeared: the keys did not reach Check"
    xdotool key Escape
}

# The mark is drawn in red in the mark group box once Check has run; until then that box holds
# no red at all. Counts the strongly red pixels there.
red_pixels_of_mark() {
    xwd -silent -id "$window" | xwdtopnm 2>/dev/null |
        pamcut -left 480 -top 288 -width 291 -height 89 | ppmhist -noheader |
        awk '$1 > 200 && $2 < 60 && $3 < 60 { n += $5 } END { print n + 0 }'
}

# The log of the process that became the program, and whether that process has ended.
program_log() { grep -l -F "execve(\"$program\"" "$trace"/trace.* 2>/dev/null | head -n1; }
ended() { grep -q -E '^\+\+\+ (exited with|killed by)' "$1"; }

# Waits for the program to end on Esc, then for everything that it started: strace, and so the
# launcher, ends only when the last process that it traces has ended. What is still running
# a few seconds after the program is reported, and ended by the cleanup.
wait_for_the_end() {
    local log=''
    for _ in $(seq 200); do
        log=$(program_log)
        [ -n "$log" ] && ended "$log" && break
        sleep 0.1
    done
    { [ -n "$log" ] && ended "$log"; } || fail "the program did not close on Esc"

    for _ in $(seq 50); do
        kill -0 "$launcher_pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$launcher_pid" 2>/dev/null; then
        local still=() task process
        for log in "$trace"/trace.*; do
            ended "$log" && continue
            task=${log##*.}
            process=$(awk '/^Tgid:/ { print $2 }' "/proc/$task/status" 2>/dev/null) || continue
            [ -n "$process" ] || continue
            outliving+=("$process")
            still+=("$process: $(tr '\0' ' ' <"/proc/$process/cmdline" 2>/dev/null)")
        done
        printf '  %s\n' "${still[@]}" | sort -u >&2
        fail "processes that the program started outlived it (above)"
    fi

    local status=0
    wait "$launcher_pid" || status=$?
    launcher_pid=''
    if [ "$status" -ne 0 ]; then
        cat "$run/program.log" >&2
        fail "the program exited with $status"
    fi
}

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

# Fails with every write that the logs show.
check_nothing_written() {
    local findings=() log line call arguments flags target
    for log in "$trace"/trace.*; do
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

    local left_in_home
    left_in_home=$(find "$home" -mindepth 1 | sed 's/^/    /')
    [ -z "$left_in_home" ] || findings+=("left in the home:"$'\n'"$left_in_home")

    if [ ${#findings[@]} -gt 0 ]; then
        printf 'FAIL (%s): the program wrote to the file system:\n' "$case_name" >&2
        printf '  %s\n' "${findings[@]}" >&2
        exit 1
    fi
}

# ---- The two runs ---------------------------------------------------------------------------

for bus in own none; do
    case_name="session bus: $bus"
    run=$(mktemp -d "$work/run.XXXXXX")
    home=$run/home trace=$run/trace
    mkdir -m 700 "$home"
    mkdir "$trace"
    start_program "$bus"
    run_example
    wait_for_the_end
    check_nothing_written
    calls=$(cat "$trace"/trace.* | grep -c '^[a-z0-9]*(' || true)
    echo "$case_name: a whole example ran; none of its $calls file-system calls wrote anything," \
        "and nothing that it started outlived it"
done
