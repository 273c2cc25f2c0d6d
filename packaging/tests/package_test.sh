#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Inspects the Debian packages that script/package built: the binary package's name and version
# (the upstream part the project's own), its exact file list, root ownership and modes, the
# AppStream view of its unpacked tree, the packaged program's dynamic section and hardening, the
# Depends that dpkg-shlibdeps and debian/control give, the section, and that the source package
# is complete: it unpacks, and it holds every file that the tree tracks. Registered with CTest by packaging/CMakeLists.txt under the label
# "package".
# Usage: package_test.sh PACKAGE_DIR APP_ID PROJECT_VERSION
set -euo pipefail
package_dir=$1 id=$2 project_version=$3
here=$(dirname "$0")
source "$here/expected_files.bash"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

deb=$(find "$package_dir" -maxdepth 1 -name 'delimchik_*.deb')
dsc=$(find "$package_dir" -maxdepth 1 -name 'delimchik_*.dsc')
if [ ! -f "$deb" ] || [ ! -f "$dsc" ]; then
    ls "$package_dir" >&2
    echo "FAIL: no single delimchik .deb and .dsc in $package_dir" >&2
    exit 1
fi

field() { dpkg-deb -f "$deb" "$1"; }
version=$(field Version)
[ "${version%-*}" = "$project_version" ] ||
    fail "the package is version $version, but the project is $project_version"
[ "$(basename "$deb")" = "delimchik_${version}_$(dpkg --print-architecture).deb" ] ||
    fail "the package file is named $(basename "$deb")"

# dpkg-deb -c lists like tar -tv: mode, owner/group, size, date, time, ./path.
dpkg-deb -c "$deb" >"$work/contents"
files=$(awk '$1 !~ /^d/ { sub(/^\.\/usr\//, "", $6); print $6 }' "$work/contents" | LC_ALL=C sort)
if ! diff -u <(expected_files "$id" --debian) <(printf '%s\n' "$files") >"$work/list.diff"; then
    fail "the package's files under /usr differ from the expected list (- expected, + packaged):"
    cat "$work/list.diff" >&2
fi
not_root=$(awk '$2 != "root/root"' "$work/contents")
[ -z "$not_root" ] || fail "entries not owned by root: $not_root"
grep -q '^-rwxr-xr-x .* \./usr/bin/delimchik$' "$work/contents" ||
    fail "usr/bin/delimchik is not mode 0755: $(grep 'usr/bin/delimchik' "$work/contents")"
other_modes=$(awk '$6 != "./usr/bin/delimchik" && $1 !~ /^(drwxr-xr-x|-rw-r--r--)$/' "$work/contents")
[ -z "$other_modes" ] || fail "entries neither 0755 folders nor 0644 files: $other_modes"

# The unpacked tree as AppStream sees it: the metadata valid, and its launcher where it says.
dpkg-deb -x "$deb" "$work/root"
"$here/metainfo_test.sh" validate-tree "$work/root" ||
    fail "appstreamcli validate-tree rejects the unpacked package"

"$here/elf_test.sh" --hardened "$work/root/usr/bin/delimchik" ||
    fail "the packaged program carries a RUNPATH or lacks Debian's hardening"

depends=$(field Depends)
for package in libqt6widgets6 libjpeg62-turbo libxcb-xkb1 fonts-liberation qt6-qpa-plugins \
    qt6-translations-l10n; do
    grep -Eq "(^|, )$package( |,|$)" <<<"$depends" || fail "Depends lacks $package: $depends"
done
[ "$(field Package)" = delimchik ] || fail "Package is '$(field Package)'"
[ "$(field Section)" = education ] || fail "Section is '$(field Section)'"

# The source package unpacks, and rebuilding from it needs nothing that the tree does not ship.
if dpkg-source --no-check -x "$dsc" "$work/source" >"$work/dpkg-source.log" 2>&1; then
    source_dir=$(cd "$here/../.." && pwd)
    if git -C "$source_dir" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        tracked=$(git -C "$source_dir" ls-files | while IFS= read -r file; do
            [ ! -e "$source_dir/$file" ] || echo "$file"
        done | LC_ALL=C sort)
        shipped=$(cd "$work/source" && find . -path ./.pc -prune -o -type f -printf '%P\n' |
            LC_ALL=C sort)
        missing=$(LC_ALL=C comm -23 <(printf '%s\n' "$tracked") <(printf '%s\n' "$shipped"))
        [ -z "$missing" ] || fail "the source package lacks tracked files: $missing"
    fi
else
    cat "$work/dpkg-source.log" >&2
    fail "dpkg-source cannot unpack $(basename "$dsc")"
fi

[ "$failures" -eq 0 ] || exit 1
echo "package $(basename "$deb"): $(wc -l <<<"$files") files, Depends: $depends"
