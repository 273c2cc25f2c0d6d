# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by script/windows: one run at a time fills the cache of built libraries. Two runs that
# start cold together would otherwise share the apt folder and the half-made (.part) folders, and
# the second rename would put one library's folder inside the other's.
#
# cache_lock CACHE: waits, saying so once, until no other run holds the cache's lock, then holds
# it until cache_unlock or the end of the shell. Holding it, the caller may remove what a run cut
# off left behind, since no other run is using it.
# cache_commit PART DIR: renames the complete folder PART to DIR, and fails rather than put PART
# inside a DIR that is already there.
cache_lock() {
    local cache=$1
    exec {cache_lock_fd}>"$cache/.lock"
    if ! flock --nonblock "$cache_lock_fd"; then
        echo "windows: another run is filling $cache; waiting for it"
        flock "$cache_lock_fd"
    fi
}

cache_unlock() {
    exec {cache_lock_fd}>&-
}

cache_commit() {
    mv --no-target-directory "$1" "$2"
}
