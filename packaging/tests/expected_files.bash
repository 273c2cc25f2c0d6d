# SPDX-License-Identifier: GPL-3.0-or-later
# The files that Delimchik installs under its prefix, one per line, sorted; sourced by the install
# and the package tests so that both hold their trees to the same list.
# Usage: expected_files APP_ID            what cmake --install puts under the prefix
#        expected_files APP_ID --debian   what the Debian package puts under /usr: the same, the
#                                         manual pages compressed, and Debian's copyright,
#                                         changelog and lintian overrides beside them
#        expected_files APP_ID --portable-deb, --portable-rpm
#                                         what the packages of the program file for other Linux
#                                         systems put under /usr: the same, the manual pages
#                                         compressed, and the licence where each kind keeps it
expected_files() {
    local id=$1 man_suffix='' debian_files=()
    case ${2:-} in
        --debian)
            debian_files=(share/doc/delimchik/changelog.Debian.gz share/doc/delimchik/copyright
                share/lintian/overrides/delimchik) ;;
        --portable-deb) debian_files=(share/doc/delimchik/copyright) ;;
        --portable-rpm) debian_files=(share/licenses/delimchik/copyright) ;;
    esac
    [ -z "${2:-}" ] || man_suffix=.gz
    printf '%s\n' \
        bin/delimchik \
        "share/applications/$id.desktop" \
        "share/icons/hicolor/48x48/apps/$id.png" \
        "share/icons/hicolor/96x96/apps/$id.png" \
        "share/icons/hicolor/scalable/apps/$id.svg" \
        "share/man/man1/delimchik.1$man_suffix" \
        "share/man/ru/man1/delimchik.1$man_suffix" \
        "share/metainfo/$id.metainfo.xml" \
        "${debian_files[@]}" |
        LC_ALL=C sort
}
