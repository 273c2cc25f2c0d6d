#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs a built tree into a temporary prefix and checks what lands there: exactly the expected
# files, an executable program, icons of the size their folder names, and a launcher and metadata
# that name each other and the icon by the one application id. Registered with CTest by
# packaging/CMakeLists.txt.
# Usage: install_test.sh CMAKE BUILD_DIR APP_ID
set -euo pipefail
cmake=$1 build_dir=$2 id=$3
source "$(dirname "$0")/expected_files.bash"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

if ! "$cmake" --install "$build_dir" --prefix "$prefix" >"$work/install.log" 2>&1; then
    cat "$work/install.log" >&2
    echo "FAIL: cmake --install failed" >&2
    exit 1
fi

actual=$(cd "$prefix" && find . \( -type f -o -type l \) -printf '%P\n' | LC_ALL=C sort)
if ! diff -u <(expected_files "$id") <(printf '%s\n' "$actual") >"$work/list.diff"; then
    fail "installed files differ from the expected list (- expected, + installed):"
    cat "$work/list.diff" >&2
fi

[ -x "$prefix/bin/delimchik" ] || fail "bin/delimchik is missing or not executable"

# Width and height from the PNG header (IHDR), as WIDTHxHEIGHT.
png_size() {
    local -a b
    read -ra b < <(od -An -tu1 -j16 -N8 "$1")
    echo "$(((b[0] << 24) | (b[1] << 16) | (b[2] << 8) | b[3]))x$(((b[4] << 24) | (b[5] << 16) | (b[6] << 8) | b[7]))"
}
for size in 48x48 96x96; do
    icon=$prefix/share/icons/hicolor/$size/apps/$id.png
    [ -f "$icon" ] || continue
    actual_size=$(png_size "$icon")
    [ "$actual_size" = "$size" ] || fail "the icon in hicolor/$size is $actual_size"
done
svg=$prefix/share/icons/hicolor/scalable/apps/$id.svg
[ ! -f "$svg" ] || grep -q '<svg' "$svg" || fail "hicolor/scalable/apps/$id.svg is no SVG"

desktop=$prefix/share/applications/$id.desktop
if [ -f "$desktop" ]; then
    icon_name=$(sed -n 's/^Icon=//p' "$desktop")
    [ "$icon_name" = "$id" ] || fail "the launcher's Icon is '$icon_name', not '$id'"
    exec_name=$(sed -n 's/^Exec=//p' "$desktop")
    [ -x "$prefix/bin/${exec_name%% *}" ] || fail "the launcher runs '$exec_name', which is not in bin/"
fi

metainfo=$prefix/share/metainfo/$id.metainfo.xml
if [ -f "$metainfo" ]; then
    component_id=$(sed -n 's:.*<id>\(.*\)</id>.*:\1:p' "$metainfo")
    [ "$component_id" = "$id" ] || fail "the metadata's id is '$component_id', not '$id'"
    launchable=$(sed -n 's:.*<launchable type="desktop-id">\(.*\)</launchable>.*:\1:p' "$metainfo")
    [ "$launchable" = "$id.desktop" ] || fail "the metadata launches '$launchable', not '$id.desktop'"
fi

[ "$failures" -eq 0 ] || exit 1
echo "install layout: $(wc -l <<<"$actual") files as expected"
