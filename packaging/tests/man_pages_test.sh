#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the manual pages as Debian's tools read them: man renders each without a warning (the
# way lintian runs it), groff finds nothing to warn about in any category, lexgrog reads a
# whatis entry for delimchik from the NAME section; and the translation has the same sections
# and entries as the original, so that neither page is changed without the other.
# Registered with CTest by packaging/CMakeLists.txt.
# Usage: man_pages_test.sh ORIGINAL TRANSLATION
set -euo pipefail
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

for page in "$@"; do
    warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "man warns about $page:"$'\n'"$warnings"
    warnings=$(groff -ww -z -k -man -Tutf8 "$page" 2>&1)
    [ -z "$warnings" ] || fail "groff warns about $page:"$'\n'"$warnings"
    whatis=$(lexgrog "$page" 2>&1) || true
    [[ $whatis == "$page: \"delimchik - "?* ]] || fail "lexgrog reads no whatis entry: $whatis"
done

# The macros that make the pages' structure: section headings and tagged paragraphs.
structure() { grep -Eo '^\.(SH|TP)' "$1" | uniq -c | tr -s ' '; }
if ! diff <(structure "$1") <(structure "$2") >/dev/null; then
    fail "$2 is not laid out as $1: $(diff <(structure "$1") <(structure "$2"))"
fi

[ "$failures" -eq 0 ] || exit 1
echo "manual pages: $# pages render without warnings"
