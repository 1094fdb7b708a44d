#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The installer under Wine, silently (/S), in the run's prefix: installed, then uninstalled.
#   installer.sh SETUP_EXE FOLDER SHORTCUT
# FOLDER is the Noctila/ the installer was packed from; SHORTCUT the file the Start menu's
# shortcut opens. The player's save and sheet left in the program's folder must outlive the
# uninstaller.
set -uo pipefail
setup=$1
folder=$2
shortcut=$3
. "$(dirname "$0")/wine_env.sh"
failures=0
fail() {
    echo "FAIL $1"
    failures=$((failures + 1))
}
pass() { echo "ok   $1"; }
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Noctila'
windows_folder() { winepath -u "$(wine cmd /c echo "%$1%" 2>/dev/null | tr -d '\r')" 2>/dev/null; }
local_data=$(windows_folder LOCALAPPDATA)
start_menu=$(windows_folder APPDATA)/Microsoft/Windows/Start\ Menu/Programs
[ -d "$local_data" ] && [ -d "$start_menu" ] || { echo "FAIL no AppData in $WINEPREFIX"; exit 1; }
installed=$local_data/Programs/Noctila
link=$start_menu/Noctila.lnk
rm -rf "$installed" "$link"

wine "$setup" /S
status=$?
[ $status -eq 0 ] && pass "install /S: status 0" || fail "install /S: status $status"
# Every file of the folder, the same bytes, and the uninstaller.
(cd "$folder" && ls; echo desinstalar.exe) | LC_ALL=C sort >expected-files
(cd "$installed" 2>/dev/null && ls) | LC_ALL=C sort >installed-files
cmp -s expected-files installed-files && pass "install: the files in %LOCALAPPDATA%\\Programs\\Noctila" ||
    fail "install: the files are $(tr '\n' ' ' <installed-files)"
diff -rq -x desinstalar.exe "$folder" "$installed" >/dev/null && pass "install: the same bytes" ||
    fail "install: bytes differ from the package's folder"
# The shortcut opens the program in its own folder (its saves go there).
# (The link's target is in its ANSI part, its working folder in its UTF-16 part.)
if [ -f "$link" ] && strings -a "$link" | grep -qiF "\\Programs\\Noctila\\$shortcut" &&
    strings -a -el "$link" | grep -qiE '\\Programs\\Noctila$'; then
    pass "install: the Start menu's shortcut to $shortcut, starting in its folder"
else
    fail "install: no shortcut to $shortcut in $start_menu"
fi
wine reg query "$key" /v UninstallString 2>/dev/null | grep -qF 'desinstalar.exe' &&
    pass "install: the uninstaller in HKCU's list of programs" || fail "install: no $key"

# A player's save and sheet, then the uninstaller. NSIS runs it from a copy in the temporary
# folder and returns at once: wait until its work is done.
printf 'save' >"$installed/pj001.dat"
printf 'sheet' >"$installed/hoja.txt"
wine "$installed/desinstalar.exe" /S
gone() {  # gone PATH: waits up to 10 s for the uninstaller's copy to remove PATH
    for _ in $(seq 100); do
        [ -e "$1" ] || return 0
        sleep 0.1
    done
    return 1
}
# The uninstaller removes itself last, then the folder if it is empty.
gone "$installed/desinstalar.exe" || fail "uninstall /S: the uninstaller is still there"
sleep 0.2
left=$(cd "$installed" 2>/dev/null && ls | LC_ALL=C sort | tr '\n' ' ')
[ "$left" = "hoja.txt pj001.dat " ] && pass "uninstall /S: only the player's files left" ||
    fail "uninstall /S: left '$left'"
[ "$(cat "$installed/pj001.dat" 2>/dev/null)" = save ] && [ "$(cat "$installed/hoja.txt" 2>/dev/null)" = sheet ] &&
    pass "uninstall: the save and the sheet unchanged" || fail "uninstall: the save or sheet changed"
[ ! -e "$link" ] && pass "uninstall: the shortcut removed" || fail "uninstall: the shortcut is still there"
wine reg query "$key" >/dev/null 2>&1 && fail "uninstall: $key still there" ||
    pass "uninstall: out of the list of programs"
# With nothing of the player's in it, the folder goes too.
rm -f "$installed/pj001.dat" "$installed/hoja.txt"
wine "$setup" /S && wine "$installed/desinstalar.exe" /S
gone "$installed" && pass "uninstall: the emptied folder removed" || fail "uninstall: left $(ls "$installed")"
echo "$failures failed"
[ $failures -eq 0 ]
