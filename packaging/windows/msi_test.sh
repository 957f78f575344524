#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vialdex Authors
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The installer: its tables (read with msiinfo) make a per-user install with
# no Program Files folder and no HKEY_LOCAL_MACHINE key, a Start-menu
# shortcut, an entry in "Apps" and a major upgrade; under Wine on a virtual
# display, msiexec /i installs it into the user's programs folder, the
# shortcut starts the program, and a probe in the shortcut's target folder
# lists "Bog Sight"; a 1.0.1 package made here installs over it and leaves one
# copy; msiexec /x leaves no file and no registry key of the program.
#
#   packaging/windows/msi_test.sh BUILD_DIR
#
# Builds the program, the zip and both packages into BUILD_DIR with
# build.sh. Exits 77 when the cached Qt for Windows is not built
# (packaging/windows/build.sh qt builds it).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/../../scripts/test_support.sh"
build=$(vialdex_folder_argument BUILD_DIR "$@")
vialdex_need_windows_qt "The Windows installer test"
vialdex_need_commands wixl msiinfo wine wineserver Xvfb openbox xdotool dbus-run-session

version=$(sed -n 's/^project(Vialdex VERSION \([0-9.]*\).*/\1/p' "$vialdex_root/CMakeLists.txt")
next=${version%.*}.$((${version##*.} + 1))
bash "$here/build.sh" --build "$build" app zip msi >/dev/null
bash "$here/build.sh" --build "$build" --msi-version "$next" msi >/dev/null
cmake --build "$build/app" --target vialdex_smoke_probe >/dev/null
msi="$build/vialdex-$version-windows-x86_64.msi"
msi_next="$build/vialdex-$next-windows-x86_64.msi"
deploy=$(ls -d "$build"/deploy/vialdex-*-windows-x86_64)

# 1. The tables.
table() { msiinfo export "$msi" "$1" | tr -d '\r' | tail -n +4; }
property() { table Property | awk -F'\t' -v name="$1" '$1 == name { print $2 }'; }
# Word count bit 8: no elevated rights needed.
word_count=$(msiinfo suminfo "$msi" | sed -n 's/^Source: \([0-9]*\).*/\1/p')
[ $((word_count & 8)) -eq 8 ] || fail "the package asks for elevated rights (word count $word_count)"
[ -z "$(property ALLUSERS)" ] || fail "ALLUSERS is $(property ALLUSERS): not a per-user install"
table Directory | cut -f1 | grep -qx 'ProgramFiles\(64\)\?Folder' && fail "a Program Files folder"
[ "$(table Directory | awk -F'\t' '$1 == "INSTALLDIR" { print $2, $3 }')" = "UserProgramsFolder Vialdex" ] &&
    [ "$(table Directory | awk -F'\t' '$1 == "UserProgramsFolder" { print $2, $3 }')" = "LocalAppDataFolder Programs" ] ||
    fail "not installed into LocalAppData\\Programs\\Vialdex: $(table Directory)"
# Registry roots: 1 is HKEY_CURRENT_USER; 2 (HKLM) and -1 (per machine when
# installed so) are refused.
roots=$(table Registry | cut -f2 | sort -u | tr '\n' ' ')
[ "$roots" = "1 " ] || fail "registry roots other than HKEY_CURRENT_USER: $roots"
shortcut=$(table Shortcut | awk -F'\t' '{ print $2, $3, $5, $9 }')
[ "$shortcut" = "ProgramMenuFolder Vialdex [INSTALLDIR]vialdex.exe vialdex.ico" ] ||
    fail "not one Start-menu shortcut to vialdex.exe with its icon: $shortcut"
[ "$(property ARPPRODUCTICON)" = vialdex.ico ] || fail "no icon for the Apps entry"
[ "$(property Manufacturer)" = "The Vialdex Authors" ] && [ "$(property ProductVersion)" = "$version" ] ||
    fail "publisher or version: $(property Manufacturer), $(property ProductVersion)"
upgrade_code=$(property UpgradeCode)
table Upgrade | awk -F'\t' -v code="$upgrade_code" '$1 == code && $7 == "WIX_UPGRADE_DETECTED"' | grep -q . ||
    fail "no major upgrade of older versions"
table InstallExecuteSequence | cut -f1 | grep -qx RemoveExistingProducts ||
    fail "the older version is never removed"
files=$(table File | wc -l)
[ "$files" -eq "$(find "$deploy" -type f | wc -l)" ] ||
    fail "$files files in the package, $(find "$deploy" -type f | wc -l) in the deploy folder"
[ "$(msiinfo export "$msi_next" Property | tr -d '\r' | awk -F'\t' '$1 == "UpgradeCode" { print $2 }')" = "$upgrade_code" ] &&
    [ "$(msiinfo export "$msi_next" Property | tr -d '\r' | awk -F'\t' '$1 == "ProductCode" { print $2 }')" != "$(property ProductCode)" ] ||
    fail "$next is no major upgrade of $version: the same product code, or another upgrade code"
echo "Tables: per user, no elevation, no Program Files, HKEY_CURRENT_USER only, one shortcut," \
    "$files files, a major upgrade"

# 2. Under Wine.
source "$vialdex_root/scripts/virtual_display.sh"
tmp=$vialdex_state
source "$here/wine_session.sh"
vialdex_start_wine

# The whole registry, as text, and the program's traces in it: its name,
# its product and upgrade codes, also as Windows Installer packs them.
registry() {
    wine regedit /E "$(winepath -w "$tmp/registry.reg")" >/dev/null 2>&1
    iconv -f UTF-16LE -t UTF-8 "$tmp/registry.reg" | tr -d '\r'
}
packed() {
    local g=${1//[\{\}-]/} out i
    out=$(rev <<<"${g:0:8}")$(rev <<<"${g:8:4}")$(rev <<<"${g:12:4}")
    for ((i = 16; i < 32; i += 2)); do out+=${g:i+1:1}${g:i:1}; done
    echo "$out"
}
codes=("$upgrade_code" "$(property ProductCode)"
    "$(msiinfo export "$msi_next" Property | tr -d '\r' | awk -F'\t' '$1 == "ProductCode" { print $2 }')")
traces() {
    local pattern=vialdex code
    for code in "${codes[@]}"; do pattern+="|${code//[\{\}]/}|$(packed "$code")"; done
    registry | grep -iE "$pattern" || true
}
before=$(traces)

user=$(wine cmd /c 'echo %USERNAME%' 2>/dev/null | tr -d '\r')
local_appdata="$WINEPREFIX/drive_c/users/$user/AppData/Local"
installed="$local_appdata/Programs/Vialdex"
start_menu="$WINEPREFIX/drive_c/users/$user/AppData/Roaming/Microsoft/Windows/Start Menu/Programs"
install() {
    wine msiexec /i "$(winepath -w "$1")" /qn >"$tmp/msiexec.log" 2>&1 ||
        { cat "$tmp/msiexec.log" >&2; fail "msiexec /i $(basename "$1") failed"; }
}

install "$msi"
[ -f "$installed/vialdex.exe" ] || fail "no vialdex.exe in $installed"
diff <(cd "$deploy" && find . | sort) <(cd "$installed" && find . | sort) ||
    fail "the installed folder is not the deploy folder"
compgen -G "$WINEPREFIX/drive_c/Program Files*/Vialdex" >/dev/null && fail "a Vialdex folder under Program Files"
[ -f "$start_menu/Vialdex.lnk" ] || fail "no Start-menu shortcut"
# Wine's installer keeps its own records of a per-user product (the Apps
# entry, the upgrade code, the components) under HKEY_LOCAL_MACHINE, where
# Windows keeps them under HKEY_CURRENT_USER or the user's own UserData key;
# the package itself writes nothing there.
installer_records='^\[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows\\CurrentVersion\\(Installer\\|Uninstall\\\{)'
machine_keys=$(traces | grep '^\[HKEY_LOCAL_MACHINE' || true)
grep -vE "$installer_records" <<<"$machine_keys" | grep -q . && {
    echo "$machine_keys" >&2
    fail "a key of the program under HKEY_LOCAL_MACHINE"
}
# The Apps entry, wherever the installer keeps it.
apps_entry() {
    local root
    for root in HKCU HKLM; do
        wine reg query "$root\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall" /s 2>/dev/null |
            tr -d '\r' | awk '/^HKEY/ { key = $0 } /Vialdex|The Vialdex Authors|DisplayVersion/ { print key ": " $0 }'
    done
}
apps=$(apps_entry)
grep -q "DisplayName.*Vialdex" <<<"$apps" && grep -q "Publisher.*The Vialdex Authors" <<<"$apps" &&
    grep -q "DisplayVersion.*$version" <<<"$apps" || fail "no Apps entry with version and publisher: $apps"
echo "Installed per user into $(winepath -w "$installed"), with a Start-menu shortcut and an Apps entry"
echo "(Wine's own records of it under HKEY_LOCAL_MACHINE: $(grep -c . <<<"$machine_keys") keys)"

# The shortcut's target: the installed program, which the shortcut starts;
# a probe beside it looks "Bog Sight" up there.
target=$(winepath -w "$installed/vialdex.exe")
{ strings -e l "$start_menu/Vialdex.lnk"; strings "$start_menu/Vialdex.lnk"; } | grep -qixF "$target" ||
    fail "the shortcut does not point to $target: $(strings "$start_menu/Vialdex.lnk" | tr '\n' ' ')"
# "start" hands a shortcut to the shell and returns before the program ends:
# the program is found by its command line in this prefix.
vialdex_start_on_own_bus "$tmp" wine start /unix "$start_menu/Vialdex.lnk" >"$tmp/shortcut.log" 2>&1
vialdex_program_pid=$vialdex_bus_pid
vialdex_program_runner=$vialdex_bus_runner
window=$(vialdex_wait_window '^Quellmoor Alchemy Database' 120) ||
    { cat "$tmp/shortcut.log" >&2; fail "the shortcut started no window"; }
[ -n "$(vialdex_wine_pids 'Vialdex\\vialdex\.exe')" ] || fail "the window is not the installed program's"
# Closed as a user closes it (Alt+F4), so that none of its files stays in use;
# pressed again if a window still being mapped lost the first press.
for _ in 1 2 3; do
    xdotool windowactivate --sync "$window" 2>/dev/null || true
    xdotool key --clearmodifiers alt+F4
    for _ in $(seq 100); do [ -z "$(vialdex_wine_pids 'vialdex\.exe')" ] && break 2; sleep 0.1; done
done
[ -z "$(vialdex_wine_pids 'vialdex\.exe')" ] || fail "the program did not close on Alt+F4"
vialdex_end_program
cp "$build/app/packaging/windows/vialdex_smoke_probe.exe" "$installed/"
vialdex_start_on_own_bus "$installed" wine vialdex_smoke_probe.exe >"$tmp/probe.log" 2>&1
vialdex_program_pid=$vialdex_bus_pid
vialdex_program_runner=$vialdex_bus_runner
for _ in $(seq 600); do
    tr -d '\r' <"$tmp/probe.log" | grep -qx ready && break
    sleep 0.1
done
touch "$installed/close"
for _ in $(seq 200); do kill -0 "$vialdex_program_pid" 2>/dev/null || break; sleep 0.1; done
vialdex_end_program
rm -f "$installed/close" "$installed/vialdex_smoke_probe.exe"
found=$(tr -d '\r' <"$tmp/probe.log" | sed -n 's/^found: //p')
[[ "$found" =~ ^[1-9][0-9]*\ Potions\ Found$ ]] || { cat "$tmp/probe.log" >&2; fail "the installed program listed nothing"; }
echo "The shortcut starts the installed program; beside it \"Bog Sight\": $found"

# 3. The next version replaces this one.
install "$msi_next"
apps=$(apps_entry)
[ "$(grep -c 'DisplayName.*Vialdex' <<<"$apps")" -eq 1 ] || fail "not one Apps entry after the upgrade: $apps"
grep -q "DisplayVersion.*$next" <<<"$apps" || fail "the Apps entry is not $next: $apps"
[ "$(find "$WINEPREFIX/drive_c" -iname vialdex.exe | wc -l)" -eq 1 ] ||
    fail "not one vialdex.exe after the upgrade: $(find "$WINEPREFIX/drive_c" -iname vialdex.exe)"
diff <(cd "$deploy" && find . | sort) <(cd "$installed" && find . | sort) ||
    fail "the upgraded folder is not the deploy folder"
echo "$next installed over $version: one Apps entry, one copy"

# 4. Uninstalled, nothing of it is left. A program still ending keeps its
# files in use, and Wine may remove them a moment after msiexec returns: the
# check waits for both, a few seconds at most.
for _ in $(seq 100); do [ -z "$(vialdex_wine_pids 'vialdex(_smoke_probe)?\.exe')" ] && break; sleep 0.1; done
wine msiexec /x "$(winepath -w "$msi_next")" /qn >"$tmp/msiexec.log" 2>&1 ||
    { cat "$tmp/msiexec.log" >&2; fail "msiexec /x failed"; }
for _ in $(seq 100); do
    left=$(find "$WINEPREFIX/drive_c" -iname '*vialdex*')
    [ -z "$left" ] && break
    sleep 0.1
done
[ -z "$left" ] || {
    # What Wine's installer said, and what still runs, for the next look.
    tail -n 30 "$tmp/msiexec.log" >&2
    pgrep -fa 'wine|\.exe' >&2 || true
    fail "left after the uninstall: $left"
}
after=$(traces)
[ "$after" = "$before" ] || {
    diff <(echo "$before") <(echo "$after") >&2 || true
    fail "registry keys of the program left after the uninstall"
}
echo "Uninstalled: no file and no registry key of the program left"
