#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the packages a second time into another folder, with another time zone, locale and
# umask than the first build, and checks that every .deb is byte for byte the one of the first
# build. On a difference it shows which files inside differ. Registered with CTest by
# packaging/CMakeLists.txt under the label "package".
# Usage: reproducible_test.sh PACKAGE_SCRIPT FIRST_BUILD_DIR SECOND_BUILD_DIR
set -euo pipefail
package=$1 first=$2 second=$3

if ! (umask 0002 && TZ=Pacific/Kiritimati LC_ALL=C.UTF-8 "$package" "$second") \
    >"$second.log" 2>&1; then
    cat "$second.log" >&2
    echo "FAIL: the second build failed" >&2
    exit 1
fi
rm -f "$second.log"

debs() { (cd "$1" && find . -maxdepth 1 -name '*.deb' -printf '%P\n' | LC_ALL=C sort); }
if [ "$(debs "$first")" != "$(debs "$second")" ]; then
    echo "FAIL: the builds made different packages: $(debs "$first" | tr '\n' ' ')" \
        "and $(debs "$second" | tr '\n' ' ')" >&2
    exit 1
fi
[ -n "$(debs "$first")" ] || { echo "FAIL: the first build made no .deb" >&2; exit 1; }

# Every file of a package with its checksum, mode, owner and date, to say where two differ.
describe() {
    dpkg-deb -c "$1"
    local root
    root=$(mktemp -d)
    dpkg-deb -R "$1" "$root"
    (cd "$root" && find . -type f -exec sha256sum {} + | LC_ALL=C sort -k2)
    rm -rf "$root"
}
failures=0
while IFS= read -r deb; do
    if ! cmp -s "$first/$deb" "$second/$deb"; then
        echo "FAIL: $deb differs between the builds:" >&2
        diff <(describe "$first/$deb") <(describe "$second/$deb") >&2 || true
        failures=$((failures + 1))
    fi
done < <(debs "$first")
[ "$failures" -eq 0 ] || exit 1
echo "reproducible: $(debs "$first" | tr '\n' ' ')identical in both builds"
