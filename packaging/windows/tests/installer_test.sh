#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The installer under wine, silent as an administrator's script runs it: it installs per machine
# into Program Files with a Start-menu shortcut and an entry in Add/Remove Programs; its
# uninstaller removes all of that again. While the program runs the uninstaller refuses and
# removes nothing; run in place (_?=, the form whose exit code NSIS hands back) it exits with 2.
# Needs the wine prefix and the X server of script/windows.
# Usage: installer_test.sh INSTALLER VERSION
set -euo pipefail
installer=$1 version=$2
: "${DELIMCHIK_WINEPREFIX:?run through script/windows}"
export WINEPREFIX=$DELIMCHIK_WINEPREFIX WINEDEBUG=-all
drive=$WINEPREFIX/drive_c
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Delimchik'
failed=0
fail() {
    echo "FAIL: $*" >&2
    failed=1
}

# The uninstall entry as text (reg export writes UTF-16), empty when there is none.
entry() {
    local file=$drive/users/Public/delimchik-entry.reg
    rm -f "$file"
    wine reg export "$key" 'C:\users\Public\delimchik-entry.reg' /y >/dev/null 2>&1 || return 0
    iconv -f UTF-16 -t UTF-8 "$file" | tr -d '\r'
    rm -f "$file"
}

# wait_gone PATH: the relocated uninstaller works on after its first copy has exited.
wait_gone() {
    for _ in $(seq 100); do
        [ -e "$1" ] || return 0
        sleep 0.2
    done
    return 1
}

folder=$drive/Program\ Files/Делимчик
shortcut=$drive/ProgramData/Microsoft/Windows/Start\ Menu/Programs/Делимчик.lnk

# ---- Installed, then removed, from Program Files ------------------------------------------------
wine "$installer" /S || fail "the silent install exited with $?"
for file in delimchik.exe COPYING.txt uninstall.exe; do
    [ -f "$folder/$file" ] || fail "no $file in Program Files\\Делимчик"
done
[ -f "$shortcut" ] || fail "no shortcut «Делимчик» in the Start menu of all users"
installed=$(entry)
echo "$installed"
for value in '"DisplayName"="Делимчик"' "\"DisplayVersion\"=\"$version\"" \
    '"Publisher"="Delimchik developers"' \
    '"DisplayIcon"="C:\\Program Files\\Делимчик\\delimchik.exe,0"' \
    '"UninstallString"="\"C:\\Program Files\\Делимчик\\uninstall.exe\""'; do
    grep -qxF "$value" <<<"$installed" || fail "the uninstall entry lacks $value"
done

wine "$folder/uninstall.exe" /S || fail "the silent uninstall exited with $?"
wait_gone "$folder" || fail "the uninstall left $(ls "$folder")"
[ ! -e "$shortcut" ] || fail "the uninstall left the shortcut"
[ -z "$(entry)" ] || fail "the uninstall left the Add/Remove Programs entry"

# ---- The uninstaller while the program runs -------------------------------------------------------
# Installed where the uninstaller can be run in place (_?= takes the folder unquoted).
wine "$installer" /S '/D=C:\DelimchikTest' || fail "the install into C:\\DelimchikTest exited with $?"
test_folder=$drive/DelimchikTest
wine 'C:\DelimchikTest\delimchik.exe' &
program=$!
trap 'kill "$program" 2>/dev/null || true' EXIT
sleep 3 # started and its file mapped
kill -0 "$program" || fail "the installed program did not start"

wine "$test_folder/uninstall.exe" /S || true
sleep 3
status=0
wine 'C:\DelimchikTest\uninstall.exe' /S '_?=C:\DelimchikTest' || status=$?
[ "$status" -eq 2 ] || fail "run in place while the program runs, the uninstaller exited with $status, not 2"
for file in delimchik.exe COPYING.txt uninstall.exe; do
    [ -f "$test_folder/$file" ] || fail "the refused uninstall removed $file"
done
[ -n "$(entry)" ] || fail "the refused uninstall removed the Add/Remove Programs entry"

kill "$program"
wait "$program" 2>/dev/null || true
wine "$test_folder/uninstall.exe" /S || fail "the uninstall after the program ended exited with $?"
wait_gone "$test_folder" || fail "the uninstall left $(ls "$test_folder")"
[ -z "$(entry)" ] || fail "the uninstall left the Add/Remove Programs entry"
exit "$failed"
