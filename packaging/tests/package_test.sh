#!/usr/bin/env bash
# Builds the Debian package from a built tree into a temporary directory and inspects it: its
# file name, its exact file list, root ownership, the AppStream view of its unpacked tree, the
# Depends that dpkg-shlibdeps and the build add, the section, and lintian's verdict (no errors).
# Registered with CTest by packaging/CMakeLists.txt under the label "package".
# Usage: package_test.sh CPACK CPACK_CONFIG APP_ID VERSION
set -euo pipefail
cpack=$1 config=$2 id=$3 version=$4
source "$(dirname "$0")/expected_files.bash"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

if ! "$cpack" --config "$config" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log" >&2
    echo "FAIL: cpack failed" >&2
    exit 1
fi
deb=$work/out/delimchik_${version}_$(dpkg --print-architecture).deb
if [ ! -f "$deb" ]; then
    ls "$work/out" >&2
    echo "FAIL: cpack made no $(basename "$deb")" >&2
    exit 1
fi

# dpkg-deb -c lists like tar -tv: mode, owner/group, size, date, time, ./path.
dpkg-deb -c "$deb" >"$work/contents"
files=$(awk '$1 !~ /^d/ { sub(/^\.\/usr\//, "", $6); print $6 }' "$work/contents" | LC_ALL=C sort)
if ! diff -u <(expected_files "$id") <(printf '%s\n' "$files") >"$work/list.diff"; then
    fail "the package's files under /usr differ from the expected list (- expected, + packaged):"
    cat "$work/list.diff" >&2
fi
not_root=$(awk '$2 != "root/root"' "$work/contents")
[ -z "$not_root" ] || fail "entries not owned by root: $not_root"
grep -q '^-rwxr-xr-x .* \./usr/bin/delimchik$' "$work/contents" ||
    fail "usr/bin/delimchik is not mode 0755: $(grep 'usr/bin/delimchik' "$work/contents")"

# The unpacked tree as AppStream sees it: the metadata valid, and its launcher where it says.
dpkg-deb -x "$deb" "$work/root"
if ! appstreamcli validate-tree --no-net "$work/root" >"$work/appstream.log" 2>&1; then
    cat "$work/appstream.log" >&2
    fail "appstreamcli validate-tree rejects the unpacked package"
fi

field() { dpkg-deb -f "$deb" "$1"; }
depends=$(field Depends)
for package in libqt6widgets6 fonts-liberation qt6-qpa-plugins qt6-translations-l10n; do
    grep -Eq "(^|, )$package( |,|$)" <<<"$depends" || fail "Depends lacks $package: $depends"
done
[ "$(field Package)" = delimchik ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', not '$version'"
[ "$(field Section)" = education ] || fail "Section is '$(field Section)'"

# Lintian exits with 1 when it finds an error and with 2 when it cannot check at all.
lintian_status=0
lintian --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1 || lintian_status=$?
cat "$work/lintian.log"
if [ "$lintian_status" -ne 0 ] || grep -q '^E: ' "$work/lintian.log"; then
    fail "lintian reports errors (exit status $lintian_status)"
fi

[ "$failures" -eq 0 ] || exit 1
echo "package $(basename "$deb"): $(wc -l <<<"$files") files, Depends: $depends"
