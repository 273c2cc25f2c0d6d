#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Reads the dynamic section and the program headers of ELF files and fails on what would let the
# program load code it did not mean to, or leave it less protected than Debian's package:
# - no file may carry an RPATH or RUNPATH (the program links only system libraries, and an empty
#   entry of such a path means the current folder);
# - each file after --hardened must also be position independent, have its relocations read-only
#   and bound at start (GNU_RELRO and BIND_NOW), and use the stack protector and FORTIFY's checked
#   functions.
# For a program file that runs on other systems than the one it was built on (script/portable):
# - with --glibc=VERSION, no file may need a version of glibc's functions above VERSION (2.28),
#   nor any version of libstdc++'s or of its ABI's (GLIBCXX_, CXXABI_): those it carries inside;
# - with --needed=LIST, every library that a file needs (NEEDED) must be one that LIST allows
#   (its first column: packaging/portable/needed-libraries);
# - with --no-path=PATH, given once for each folder of the build machine, no file may hold PATH.
# Usage: elf_test.sh [--glibc=VERSION] [--needed=LIST] [--no-path=PATH...]
#                    FILE_OR_FOLDER... [--hardened FILE_OR_FOLDER...]
#        (a folder: every ELF executable under it)
set -euo pipefail
hardened=false
glibc='' allowed=() paths=()
while [ $# -gt 0 ]; do
    case $1 in
        --glibc=*) glibc=${1#*=} ;;
        --needed=*) mapfile -t allowed < <(sed -e 's/#.*//' "${1#*=}" | awk 'NF { print $1 }') ;;
        --no-path=*) paths+=("${1#*=}") ;;
        *) break ;;
    esac
    shift
done

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

is_elf() { [ "$(head -c 4 "$1" | od -An -c | tr -d ' ')" = '177ELF' ]; }

check() {
    local file=$1 dynamic
    dynamic=$(readelf -dW "$file")
    if grep -Eq '\((RPATH|RUNPATH)\)' <<<"$dynamic"; then
        fail "$file has $(grep -E '\((RPATH|RUNPATH)\)' <<<"$dynamic" | sed 's/.*(\(R[A-Z]*PATH\))/\1/')"
    fi
    if [ -n "$glibc" ]; then
        local version
        # The versions that the file needs, one per line: "Name: GLIBC_2.28  Flags: ..."
        for version in $(readelf -VW "$file" | sed -n 's/.*Name: \([A-Z]*_[0-9.]*\) .*/\1/p' |
            sort -u); do
            case $version in
                GLIBCXX_* | CXXABI_*) fail "$file needs libstdc++'s $version" ;;
                GLIBC_*)
                    [ "$(printf '%s\n' "${version#GLIBC_}" "$glibc" | sort -V | tail -n 1)" = "$glibc" ] ||
                        fail "$file needs $version, above glibc $glibc"
                    ;;
            esac
        done
    fi
    if [ ${#allowed[@]} -gt 0 ]; then
        local library
        for library in $(sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' <<<"$dynamic"); do
            printf '%s\n' "${allowed[@]}" | grep -qxF "$library" ||
                fail "$file needs $library, which the list of allowed libraries does not name"
        done
    fi
    local path
    for path in "${paths[@]}"; do
        ! grep -qaF -- "$path" "$file" || fail "$file holds the build machine's path $path"
    done
    $hardened || return 0
    grep -Eq '\(FLAGS_1\).*\bPIE\b' <<<"$dynamic" || fail "$file is not position independent"
    grep -Eq '\(FLAGS\).*\bBIND_NOW\b|\(FLAGS_1\).*\bNOW\b' <<<"$dynamic" ||
        fail "$file binds its relocations lazily (no BIND_NOW)"
    readelf -lW "$file" | grep -q GNU_RELRO || fail "$file has no read-only relocations (GNU_RELRO)"
    local symbols
    symbols=$(readelf --dyn-syms -W "$file")
    grep -q '__stack_chk_fail' <<<"$symbols" || fail "$file is built without the stack protector"
    grep -Eq '__[a-z_]+_chk@' <<<"$symbols" || fail "$file calls none of FORTIFY's checked functions"
}

checked=0
for target in "$@"; do
    if [ "$target" = --hardened ]; then
        hardened=true
    elif [ -d "$target" ]; then
        while IFS= read -r -d '' file; do
            if is_elf "$file"; then
                check "$file"
                checked=$((checked + 1))
            fi
        done < <(find "$target" -path '*/CMakeFiles' -prune -o -type f -perm -u+x -print0)
    elif is_elf "$target"; then
        check "$target"
        checked=$((checked + 1))
    else
        fail "$target is no ELF file"
    fi
done
[ "$checked" -gt 0 ] || fail "no ELF file found in $*"
[ "$failures" -eq 0 ] || exit 1
echo "elf: $checked files checked, none with a RUNPATH${glibc:+, none above glibc $glibc}"
