#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Inspects the packages of the program file for other Linux systems that script/portable left in
# PORTABLE_DIR:
# - both hold exactly the expected files (those of the Debian package, the licence where each kind
#   keeps it), owned by root, with the program file itself as /usr/bin/delimchik;
# - the .deb depends only on packages that NEEDED (packaging/portable/needed-libraries) names for
#   the allowed libraries, each with a version that Debian 10 has (so Astra Linux SE 1.7 too);
# - the .rpm requires only what RPM distributions share: sonames of NEEDED's libraries (with their
#   symbol versions, glibc's none above 2.28), the loader's GNU_HASH and rpm's own features; no
#   package name of any distribution;
# - rpmlint (with RPMLINT_CONFIG) finds no error in the .rpm;
# - the .rpm installs into a private rpm root and erases from it again, leaving no file.
# Registered with CTest by packaging/portable/CMakeLists.txt under the label "portable".
# Usage: packages_test.sh PORTABLE_DIR APP_ID PROJECT_VERSION NEEDED RPMLINT_CONFIG
set -euo pipefail
portable_dir=$1 id=$2 project_version=$3 needed=$4 rpmlint_config=$5
source "$(dirname "$0")/../../tests/expected_files.bash"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

program=$portable_dir/delimchik
deb=$(find "$portable_dir" -maxdepth 1 -name 'delimchik_*.deb')
rpm=$(find "$portable_dir" -maxdepth 1 -name 'delimchik-*.rpm')
if [ ! -f "$program" ] || [ ! -f "$deb" ] || [ ! -f "$rpm" ]; then
    ls "$portable_dir" >&2
    echo "FAIL: no program file, single .deb and single .rpm in $portable_dir" >&2
    exit 1
fi

# The allowed libraries (soname, Debian package, Debian 10's version), comments left out.
sed -e 's/#.*//' "$needed" | awk 'NF' >"$work/needed"

# differs_from_expected LIST KIND: whether the package's files under /usr differ from the list.
differs_from_expected() {
    if ! diff -u <(expected_files "$id" "$2") "$1" >"$work/list.diff"; then
        fail "the $2 package's files under /usr differ from the expected list (- expected, + packaged):"
        cat "$work/list.diff" >&2
    fi
}

# ---- .deb ---------------------------------------------------------------------------------------

field() { dpkg-deb -f "$deb" "$1"; }
version=$(field Version)
[ "${version%-*}" = "$project_version" ] ||
    fail "the .deb is version $version, but the project is $project_version"
[ "$(field Package)" = delimchik ] || fail "the .deb's Package is '$(field Package)'"
[ "$(field Architecture)" = amd64 ] || fail "the .deb's Architecture is '$(field Architecture)'"

dpkg-deb -c "$deb" >"$work/deb-contents"
awk '$1 !~ /^d/ { sub(/^\.\/usr\//, "", $6); print $6 }' "$work/deb-contents" | LC_ALL=C sort \
    >"$work/deb-files"
differs_from_expected "$work/deb-files" --portable-deb
not_root=$(awk '$2 != "root/root"' "$work/deb-contents")
[ -z "$not_root" ] || fail "the .deb's entries not owned by root: $not_root"
dpkg-deb -x "$deb" "$work/deb-root"
cmp -s "$program" "$work/deb-root/usr/bin/delimchik" ||
    fail "the .deb's /usr/bin/delimchik is not the program file $program"

# Depends: "package (>= version)" items, each of a package that Debian 10 has at that version.
depends=$(field Depends)
while IFS= read -r item; do
    package=${item%% *}
    known=$(awk -v package="$package" '$2 == package { print $3; exit }' "$work/needed")
    if [ -z "$known" ]; then
        fail "the .deb depends on $item, a package of no allowed library"
    elif [[ $item =~ ^[^\ ]+\ \(\>=\ ([^\)]+)\)$ ]]; then
        dpkg --compare-versions "$known" ge "${BASH_REMATCH[1]}" ||
            fail "the .deb depends on $item, but Debian 10 has $package $known"
    elif [ "$item" != "$package" ]; then
        fail "the .deb depends on $item, which asks more than a lowest version"
    fi
done < <(sed 's/, /\n/g' <<<"$depends")

# ---- .rpm ---------------------------------------------------------------------------------------

[ "$(rpm -qp --qf '%{VERSION}' "$rpm")" = "$project_version" ] ||
    fail "the .rpm is version $(rpm -qp --qf '%{VERSION}' "$rpm"), not $project_version"
# Mode and path of each entry; folders are listed too, and only files count.
rpm -qp --qf '[%{FILEMODES:perms} %{FILENAMES}\n]' "$rpm" |
    awk '$1 !~ /^d/ { sub(/^\/usr\//, "", $2); print $2 }' | LC_ALL=C sort >"$work/rpm-files"
differs_from_expected "$work/rpm-files" --portable-rpm
not_root=$(rpm -qp --qf '[%{FILEUSERNAME}:%{FILEGROUPNAME} %{FILENAMES}\n]' "$rpm" |
    grep -v '^root:root ' || true)
[ -z "$not_root" ] || fail "the .rpm's entries not owned by root: $not_root"

while IFS= read -r need; do
    case $need in
        'rpmlib('*) continue ;; # rpm's own features, which every rpm checks itself
        'rtld(GNU_HASH)') continue ;;
    esac
    if [[ $need =~ ^([^\(]+)\((.*)\)\(64bit\)$ ]]; then
        soname=${BASH_REMATCH[1]} symbols=${BASH_REMATCH[2]}
        awk -v soname="$soname" '$1 == soname { found = 1 } END { exit !found }' "$work/needed" ||
            fail "the .rpm requires $need, a library that is not allowed"
        if [[ $symbols =~ ^GLIBC_([0-9.]+)$ ]] &&
            [ "$(printf '%s\n' "${BASH_REMATCH[1]}" 2.28 | sort -V | tail -n 1)" != 2.28 ]; then
            fail "the .rpm requires $need, above glibc 2.28"
        fi
    else
        fail "the .rpm requires $need, which is no library's soname"
    fi
done < <(rpm -qpR "$rpm")

if ! rpmlint -c "$rpmlint_config" "$rpm" >"$work/rpmlint.log" 2>&1; then
    cat "$work/rpmlint.log" >&2
    fail "rpmlint finds errors in $(basename "$rpm")"
fi

# Installed into a private rpm root and erased again; the machine's own database is not touched.
rpm_root=$work/rpm-root
mkdir -p "$rpm_root"
rpm_here=(rpm --root "$rpm_root" --dbpath /var/lib/rpm)
"${rpm_here[@]}" --initdb
if "${rpm_here[@]}" --install --nodeps "$rpm" 2>"$work/rpm-install.log"; then
    (cd "$rpm_root/usr" && find . -type f -printf '%P\n' | LC_ALL=C sort) >"$work/installed"
    differs_from_expected "$work/installed" --portable-rpm
    cmp -s "$program" "$rpm_root/usr/bin/delimchik" ||
        fail "the .rpm installs a /usr/bin/delimchik that is not the program file $program"
    "${rpm_here[@]}" --erase delimchik 2>"$work/rpm-erase.log" ||
        { cat "$work/rpm-erase.log" >&2; fail "rpm --erase delimchik failed"; }
    left=$(find "$rpm_root/usr" -type f 2>/dev/null || true)
    [ -z "$left" ] || fail "rpm --erase left files behind: $left"
else
    cat "$work/rpm-install.log" >&2
    fail "rpm --install $(basename "$rpm") into a private root failed"
fi

[ "$failures" -eq 0 ] || exit 1
echo "packages: $(basename "$deb") (Depends: $depends), $(basename "$rpm")" \
    "($(rpm -qpR "$rpm" | grep -cv '^rpmlib(') needs), $(wc -l <"$work/deb-files") files each"
