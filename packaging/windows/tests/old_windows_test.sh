#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Both installers refuse the Windows that the program cannot run on: on Windows 7 and 8.1 the NSIS
# installer, silent, ends with 2 and the MSI with Windows Installer's 1603 (67 as wine hands it on:
# a Unix exit status has 8 bits), and neither installs anything; on Windows 10 both install. In a wine prefix of the test's own, whose Windows version
# it sets (winecfg -v), as the shared prefix of the other tests must stay at Windows 10.
# Usage: old_windows_test.sh INSTALLER MSI
set -euo pipefail
installer=$1 msi=$2
work=$(mktemp -d)
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
trap 'wineserver -k 2>/dev/null || true; rm -rf "$work"' EXIT
failed=0
fail() {
    echo "FAIL: $*" >&2
    failed=1
}
wineboot --init >/dev/null 2>&1
folder=$WINEPREFIX/drive_c/Program\ Files/Делимчик
# The NSIS installer into a folder without spaces, which its uninstaller's _?= takes unquoted.
nsis_folder=$WINEPREFIX/drive_c/DelimchikOld

# try VERSION EXPECTED_NSIS EXPECTED_MSI: both installers on Windows VERSION; each must end with
# its expected code, and installs only when that is 0 (removed again).
try() {
    local version=$1 status
    wine winecfg -v "$version"
    wineserver -w
    status=0
    wine "$installer" /S '/D=C:\DelimchikOld' || status=$?
    [ "$status" -eq "$2" ] || fail "on $version the NSIS installer ended with $status, not $2"
    if [ "$2" -eq 0 ]; then
        [ -f "$nsis_folder/delimchik.exe" ] || fail "on $version the NSIS installer installed nothing"
        wine "$nsis_folder/uninstall.exe" /S '_?=C:\DelimchikOld' || true
        # Run alone, it leaves its own file to cmd.exe, which removes it once it has ended.
        for _ in $(seq 50); do
            [ -e "$nsis_folder" ] || break
            sleep 0.2
        done
    fi
    [ ! -e "$nsis_folder" ] || fail "on $version the NSIS installer left $nsis_folder"
    status=0
    wine msiexec /i "Z:$msi" /qn || status=$?
    [ "$status" -eq "$3" ] || fail "on $version msiexec ended with $status, not $3"
    if [ "$3" -eq 0 ]; then
        [ -f "$folder/delimchik.exe" ] || fail "on $version the MSI installed nothing"
        wine msiexec /x "Z:$msi" /qn || true
    fi
    [ ! -e "$folder" ] || fail "on $version the MSI left $folder"
    echo "$version: the NSIS installer and msiexec ended with $2 and $3"
}
failure=$((1603 % 256))
try win7 2 "$failure"
try win81 2 "$failure"
try win10 0 0
exit "$failed"
