#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Reads the dynamic section and the program headers of ELF files and fails on what would let the
# program load code it did not mean to, or leave it less protected than Debian's package:
# - no file may carry an RPATH or RUNPATH (the program links only system libraries, and an empty
#   entry of such a path means the current folder);
# - each file after --hardened must also be position independent, have its relocations read-only
#   and bound at start (GNU_RELRO and BIND_NOW), and use the stack protector and FORTIFY's checked
#   functions.
# Usage: elf_test.sh FILE_OR_FOLDER... [--hardened FILE_OR_FOLDER...]
#        (a folder: every ELF executable under it)
set -euo pipefail
hardened=false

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
echo "elf: $checked files checked, none with a RUNPATH"
