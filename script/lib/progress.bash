# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by script/windows: a step that may take minutes says, once a minute, that it is still
# at work, and how far a Ninja build in it has come.
#
# run_step WHAT LOG COMMAND...: runs COMMAND with all its output in the file LOG. Every
# $progress_seconds (60 unless set) while it runs, prints "windows: WHAT: 3 min 0 s so far", with
# the last "[step/steps]" that Ninja wrote to LOG; a step that said so says its time when it
# ends. Returns COMMAND's exit status.
progress_seconds=${progress_seconds:-60}

# duration SECONDS: "9 min 12 s", or "12 s".
duration() {
    if (($1 >= 60)); then
        echo "$(($1 / 60)) min $(($1 % 60)) s"
    else
        echo "$1 s"
    fi
}

run_step() {
    local what=$1 log=$2
    shift 2
    local start=$SECONDS next=$((SECONDS + progress_seconds)) status=0 step told=""
    "$@" >"$log" 2>&1 &
    local pid=$!
    while kill -0 "$pid" 2>/dev/null; do
        if ((SECONDS >= next)); then
            step=$(grep -o '^\[[0-9]*/[0-9]*\]' "$log" | tail -n 1 | tr -d '[]')
            echo "windows: $what: $(duration $((SECONDS - start))) so far${step:+, step ${step%/*} of ${step#*/}}"
            next=$((next + progress_seconds))
            told=yes
        fi
        sleep 0.2
    done
    wait "$pid" || status=$?
    [ -z "$told" ] || echo "windows: $what took $(duration $((SECONDS - start)))"
    return "$status"
}
