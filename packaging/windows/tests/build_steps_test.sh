#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The steps of script/windows: a long step says once a minute (here once a second) how long it has
# taken and Ninja's last step, and how long it took; a quick one says nothing; either hands back
# its command's exit status. Two runs that fill the cache at once take turns: the second waits,
# finds the library made by the first and makes it not again, and no folder ends up inside
# another; a finished folder is never renamed into one that is there.
# Usage: build_steps_test.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() {
    echo "FAIL: $*" >&2
    failed=1
}

# ---- Progress -----------------------------------------------------------------------------------
progress_seconds=1
source "$source_dir/script/lib/progress.bash"
status=0
run_step "building something" "$work/long.log" \
    bash -c 'for i in 1 2 3 4; do echo "[$i/4] Building"; sleep 0.9; done; exit 3' \
    >"$work/long.out" || status=$?
cat "$work/long.out"
[ "$status" -eq 3 ] || fail "the long step handed back $status, not its command's 3"
lines=$(grep -c '^windows: building something: [0-9]* s so far, step [1-4] of 4$' "$work/long.out" || true)
[ "$lines" -ge 3 ] || fail "the long step said how far it had come $lines times in about 4 seconds"
grep -q '^windows: building something took [0-9]* s$' "$work/long.out" ||
    fail "the long step did not say how long it took"
[ "$(grep -c Building "$work/long.log")" -eq 4 ] || fail "the step's output is not all in its log"
run_step "doing something quick" "$work/quick.log" true >"$work/quick.out" ||
    fail "the quick step failed"
[ ! -s "$work/quick.out" ] || fail "the quick step said: $(cat "$work/quick.out")"

# ---- The cache's lock ---------------------------------------------------------------------------
cache=$work/cache
mkdir "$cache"
fill() { # one run of script/windows that finds the library missing and builds it
    source "$source_dir/script/lib/cache_lock.bash"
    cache_lock "$cache"
    if [ ! -d "$cache/library" ]; then
        mkdir "$cache/library.part"
        echo "$1" >"$cache/library.part/made-by"
        sleep 1
        cache_commit "$cache/library.part" "$cache/library"
        echo "$1" >>"$cache/builds"
    fi
    cache_unlock
}
fill first >"$work/first.out" &
sleep 0.3
fill second >"$work/second.out"
wait
[ "$(wc -l <"$cache/builds")" -eq 1 ] || fail "the library was built $(wc -l <"$cache/builds") times"
grep -q 'waiting' "$work/second.out" || fail "the second run did not say that it waits"
[ -z "$(find "$cache/library" -mindepth 1 -type d)" ] || fail "a folder inside the library's"
# The library's folder as another run left it complete.
mkdir "$work/made" "$work/there"
touch "$work/there/complete"
source "$source_dir/script/lib/cache_lock.bash"
if cache_commit "$work/made" "$work/there" 2>/dev/null; then
    fail "a finished folder was renamed onto one that is there"
fi
[ ! -e "$work/there/made" ] && [ -e "$work/there/complete" ] ||
    fail "a finished folder went inside, or in the place of, one that is there"
exit "$failed"
