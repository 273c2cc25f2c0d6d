#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The NSIS installer under wine, silent, as an administrator's script or a deployment tool runs
# it. It installs per machine into Program Files with a Start-menu shortcut and an entry in
# Add/Remove Programs, and wine makes no menu entry of it in the home folder. The entry's quiet
# uninstall command, run and waited for as a deployment tool does (command_line.exe), returns
# 0 only once every file, folder, shortcut and key is gone, and leaves nothing in %TEMP%. The
# installer remembers its folder: installed again with /D elsewhere it moves there and removes the
# old copy, installed once more without /D it stays there; the uninstaller of a copy left in
# another folder removes that copy and leaves the entry and the shortcut, which are not its own;
# the folders that the install made go with the uninstall. While the program runs the quiet
# uninstall refuses with 2 and removes nothing. Command lines whose folders hold spaces go through
# command_line.exe, which hands them to Windows as they are written.
# Needs the wine prefix and the X server of script/windows.
# Usage: installer_test.sh INSTALLER VERSION COMMAND_LINE
set -euo pipefail
installer=$1 version=$2 command_line=$3
: "${DELIMCHIK_WINEPREFIX:?run through script/windows}"
export WINEPREFIX=$DELIMCHIK_WINEPREFIX WINEDEBUG=-all
drive=$WINEPREFIX/drive_c
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Delimchik'
work=$(mktemp -d)
program=''
cleanup() {
    [ -z "$program" ] || kill "$program" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
# Where wine's menu builder would write its menu entries and icons, were it on.
export XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config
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

# has_value NAME VALUE: the entry holds NAME, as reg export writes it.
has_value() {
    grep -qxF "\"$1\"=\"$2\"" <<<"$(entry)"
}

# quiet_uninstall: the entry's QuietUninstallString, run and waited for; its exit code.
quiet_uninstall() {
    local status=0
    wine "$command_line" --entry Delimchik QuietUninstallString || status=$?
    return "$status"
}

# removed FOLDER WHAT: nothing of the install in FOLDER is left, now that the uninstall returned.
removed() {
    [ ! -e "$1" ] || fail "$2 left $1: $(ls -A "$1")"
}

# removed_quietly FOLDER WHAT: the quiet uninstall returns 0, and by then FOLDER, the shortcut
# and the entry are gone.
removed_quietly() {
    local status=0
    quiet_uninstall || status=$?
    [ "$status" -eq 0 ] || fail "$2 exited with $status"
    removed "$1" "$2"
    [ ! -e "$shortcut" ] || fail "$2 left the shortcut"
    [ -z "$(entry)" ] || fail "$2 left the Add/Remove Programs entry"
}

# wait_gone FOLDER: an uninstaller run alone leaves its own file to cmd.exe, which removes it,
# and the folder, once the uninstaller has ended.
wait_gone() {
    for _ in $(seq 50); do
        [ -e "$1" ] || return 0
        sleep 0.2
    done
}

temp=$(wine cmd /c 'echo %TEMP%' | tr -d '\r')
temp=$(winepath --unix "$temp")
temp_before=$(ls -A "$temp")
folder=$drive/Program\ Files/Делимчик
shortcut=$drive/ProgramData/Microsoft/Windows/Start\ Menu/Programs/Делимчик.lnk

# ---- Installed into Program Files, then removed by the quiet uninstall ----------------------------
wine "$installer" /S || fail "the silent install exited with $?"
for file in delimchik.exe COPYING.txt uninstall.exe; do
    [ -f "$folder/$file" ] || fail "no $file in Program Files\\Делимчик"
done
[ -f "$shortcut" ] || fail "no shortcut «Делимчик» in the Start menu of all users"
entry
for value in 'DisplayName=Делимчик' "DisplayVersion=$version" 'Publisher=Delimchik developers' \
    'DisplayIcon=C:\\Program Files\\Делимчик\\delimchik.exe,0' \
    'InstallLocation=C:\\Program Files\\Делимчик' \
    'UninstallString=\"C:\\Program Files\\Делимчик\\uninstall.exe\" _?=C:\\Program Files\\Делимчик'; do
    has_value "${value%%=*}" "${value#*=}" || fail "the uninstall entry lacks $value"
done
# The quiet one under cmd.exe, which waits for the uninstaller and then removes its file.
quiet='"QuietUninstallString"="\"C:\\windows\\system32\\cmd.exe\" /d /q /v:on /s /c \"\"C:\\Program Files\\Делимчик\\uninstall.exe\" /S /WAITED _?=C:\\Program Files\\Делимчик & '
grep -qF "$quiet" <<<"$(entry)" || fail "the uninstall entry's quiet command is not $quiet..."
menus=$(find "$work" -type f)
[ -z "$menus" ] || fail "wine made menu entries in the home folder: $menus"

removed_quietly "$folder" "the quiet uninstall"

# ---- The folder remembered, and moved with /D -------------------------------------------------------
school='C:\School Apps\Math Drill'
school_folder=$drive/School\ Apps/Math\ Drill
wine "$installer" /S || fail "the silent install exited with $?"
wine "$command_line" "$(winepath --windows "$installer")" /S "/D=$school" ||
    fail "the install into $school exited with $?"
has_value InstallLocation 'C:\\School Apps\\Math Drill' ||
    fail "after the install into $school, the entry names $(entry | grep InstallLocation)"
removed "$folder" "the install into $school"
[ -f "$school_folder/delimchik.exe" ] || fail "no delimchik.exe in $school"
# Installed again without /D: into the same folder, not into Program Files.
touch --date=@1 "$school_folder/delimchik.exe"
wine "$installer" /S || fail "the second silent install exited with $?"
[ "$(stat -c %Y "$school_folder/delimchik.exe")" -gt 1 ] ||
    fail "installed again, it did not install into $school"
[ ! -e "$folder" ] || fail "installed again, it installed into Program Files"
# A copy that an older installer left in another folder: its uninstaller removes it, but not the
# entry and the shortcut of the install in $school.
cp -r "$school_folder" "$drive/Orphan"
wine 'C:\Orphan\uninstall.exe' /S '_?=C:\Orphan' || fail "the orphan's uninstall exited with $?"
wait_gone "$drive/Orphan"
removed "$drive/Orphan" "the orphan's uninstall"
[ -f "$shortcut" ] || fail "the orphan's uninstall removed the shortcut of the install in $school"
has_value InstallLocation 'C:\\School Apps\\Math Drill' ||
    fail "the orphan's uninstall removed the entry of the install in $school"
# The quiet uninstall removes the install and both folders that it made.
removed_quietly "$drive/School Apps" "the quiet uninstall from $school"

# ---- The quiet uninstall while the program runs ---------------------------------------------------
wine "$installer" /S '/D=C:\DelimchikTest' || fail "the install into C:\\DelimchikTest exited with $?"
test_folder=$drive/DelimchikTest
wine 'C:\DelimchikTest\delimchik.exe' &
program=$!
sleep 3 # started and its file mapped
kill -0 "$program" || fail "the installed program did not start"
status=0
quiet_uninstall || status=$?
[ "$status" -eq 2 ] || fail "while the program runs, the quiet uninstall exited with $status, not 2"
for file in delimchik.exe COPYING.txt uninstall.exe; do
    [ -f "$test_folder/$file" ] || fail "the refused uninstall removed $file"
done
[ -n "$(entry)" ] || fail "the refused uninstall removed the Add/Remove Programs entry"
kill "$program"
wait "$program" 2>/dev/null || true
program=''
removed_quietly "$test_folder" "the quiet uninstall after the program ended"

# ---- Nothing in %TEMP% ------------------------------------------------------------------------------
# What each uninstall moved there of itself goes once it has ended.
for _ in $(seq 50); do
    [ "$(ls -A "$temp")" = "$temp_before" ] && break
    sleep 0.2
done
left=$(comm -13 <(echo "$temp_before") <(ls -A "$temp"))
[ -z "$left" ] || fail "the uninstalls left in %TEMP%: $left"
exit "$failed"
