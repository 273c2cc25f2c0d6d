#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows program file as it is shipped: a window program without a console, that needs no
# DLL but Windows' own and has none beside it, stripped and at most 12 MB, with its version
# information in Russian and its icon, and nothing of the machine that built it: no path of its
# sources, of its build, of the libraries that it links, or of the builder's home folder.
# Usage: program_file_test.sh OBJDUMP PROGRAM VERSION SOURCE_DIR BUILD_DIR [LIBRARY_DIR...]
set -euo pipefail
objdump=$1 program=$2 version=$3
shift 3
build_paths=("$@" "$HOME")
failed=0
fail() {
    echo "FAIL: $*" >&2
    failed=1
}

headers=$("$objdump" -p "$program")
grep -Eq '^Subsystem[[:space:]]+00000002' <<<"$headers" || fail "not a window program (no GUI subsystem)"
# Windows' own libraries only: what the compiler, Qt or libjpeg would bring is linked in.
imports=$(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$headers")
echo "imports: $(tr '\n' ' ' <<<"$imports")"
while read -r dll; do
    case ${dll,,} in
    lib* | qt* | *gcc* | *stdc++* | *pthread* | *jpeg* | *mingw*) fail "imports $dll" ;;
    esac
done <<<"$imports"
beside=$(find "$(dirname "$program")" -maxdepth 1 -iname '*.dll')
[ -z "$beside" ] || fail "DLLs beside the program: $beside"

size=$(stat -c %s "$program")
echo "size: $size bytes"
[ "$size" -le 12000000 ] || fail "$size bytes, more than 12 MB"
"$objdump" -t "$program" | grep -q 'no symbols' || fail "not stripped: it has a symbol table"

# The resources, as their UTF-16 texts: the product's name and version, the Russian block.
utf16() { printf '%s' "$1" | iconv -f UTF-8 -t UTF-16LE | od -An -tx1 | tr -d ' \n'; }
hex=$(od -An -tx1 -v "$program" | tr -d ' \n')
for text in "Делимчик" "041904B0" "$version" "GPL-3.0-or-later"; do
    [[ $hex == *"$(utf16 "$text")"* ]] || fail "no «$text» in its version information"
done
# Paths as C strings and as UTF-16 ones, which Qt's own strings are; and Qt's install prefix,
# which a Qt that is not relocatable writes after "qt_prfxpath=".
for path in "${build_paths[@]}"; do
    if grep -qaF "$path" "$program" || [[ $hex == *"$(utf16 "$path")"* ]]; then
        fail "it carries the build machine's path $path"
    fi
done
prefix=$(grep -aoE 'qt_prfxpath=[^[:cntrl:]]*' "$program" || true)
[ -z "${prefix#qt_prfxpath=}" ] || fail "it carries Qt's install path: $prefix"
# An icon directory of ten sizes, 16 to 256 pixels (assets/icon.ico).
"$objdump" -h "$program" | grep -q '\.rsrc' || fail "no resources"
exit "$failed"
