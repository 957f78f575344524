#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vialdex Authors
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The Windows program under Wine on a virtual display: vialdex.exe starts and
# shows its window; a probe beside it (smoke_probe.cpp) completes "Bog" to
# "Bog Sight", lists its potions and opens the About box, whose logo must be
# drawn; the program loads each Qt plugin of its folder, from its folder, and
# none that the folder lacks (QT_DEBUG_PLUGINS); from folders named in
# Cyrillic, Japanese, with an emoji and with a path of about 300 characters
# it lists "Bog Sight", and names such a folder right when an effect file is
# missing; without data\pindex.dat the probe sees the error box with the
# Windows path. A screenshot of each step is left in BUILD_DIR/screenshots.
#
#   packaging/windows/smoke_test.sh BUILD_DIR
#
# Builds the program into BUILD_DIR with build.sh. Exits 77 when the cached
# Qt for Windows is not built (packaging/windows/build.sh qt builds it), or
# Wine or the virtual display's programs are missing.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/../../scripts/test_support.sh"
build=$(vialdex_folder_argument BUILD_DIR "$@")
vialdex_need_windows_qt "The Windows program test"
missing=()
for tool in x86_64-w64-mingw32-g++-posix wine wineserver Xvfb openbox xdotool xprop import \
    dbus-run-session; do
    command -v "$tool" >/dev/null || missing+=("$tool")
done
[ ${#missing[@]} -eq 0 ] || vialdex_missing "the Windows program test needs ${missing[*]}, not installed"

qt=$vialdex_windows_qt
bash "$here/build.sh" --build "$build" app zip >/dev/null
cmake --build "$build/app" --target vialdex_smoke_probe >/dev/null

source "$vialdex_root/scripts/virtual_display.sh"
tmp=$vialdex_state
shots="$build/screenshots"
rm -rf "$shots"
mkdir -p "$shots"

source "$here/wine_session.sh"
vialdex_start_wine

app="$tmp/app"
cp -r "$build/deploy/vialdex-"*"-windows-x86_64" "$app"
cp "$build/app/packaging/windows/vialdex_smoke_probe.exe" "$app/"

# Starts a Windows program from the program folder on a session bus of its
# own, its output in a log.
start_windows_program() {
    local log=$1
    shift
    vialdex_start_on_own_bus "$app" wine "$@" >"$log" 2>&1
    vialdex_program_pid=$vialdex_bus_pid
    vialdex_program_runner=$vialdex_bus_runner
}

# Waits until the probe has printed "ready"; fails if it ends first.
wait_ready() {
    local log=$1 _
    for _ in $(seq 600); do
        tr -d '\r' <"$log" | grep -qx ready && return 0
        kill -0 "$vialdex_program_pid" 2>/dev/null || break
        sleep 0.1
    done
    cat "$log" >&2
    fail "the probe did not get ready"
}

# Asks the probe to close its window and waits until it has ended.
close_probe() {
    local folder=${app_dir:-$app}
    touch "$folder/close"
    for _ in $(seq 200); do
        kill -0 "$vialdex_program_pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$vialdex_program_pid" 2>/dev/null && fail "the probe did not close"
    vialdex_end_program
    rm -f "$folder/close"
}

# Its one line that starts with a key, without the key.
probe_says() {
    tr -d '\r' <"$1" | sed -n "s/^$2: //p" | head -n 1
}

# A path below the run's folder as the Windows program spells it (winepath
# stops at 260 characters), and with "/" as Qt writes it.
windows_path() {
    local rest=${1#"$tmp"}
    echo "$(winepath -w "$tmp")${rest//\//\\}"
}
qt_spelling() {
    windows_path "$1" | tr '\\' /
}

# The Qt plugins the runs logged with QT_DEBUG_PLUGINS: each plugin of the
# program's folder was loaded from there, nothing was loaded from elsewhere
# or failed to load, and no kind of plugin that Qt looked for and has is
# missing from the folder.
check_plugins() {
    local folder kind plugin loaded asked problems=()
    folder=$(qt_spelling "$app")
    loaded=$(cat "$@" | tr -d '\r' | sed -n 's/^.*"\(.*\)" loaded library$/\1/p' | sort -u)
    while read -r plugin; do
        [ -n "$plugin" ] || continue
        [[ "${plugin,,}" == "${folder,,}"/* ]] || problems+=("loaded from outside the folder: $plugin")
    done <<<"$loaded"
    while read -r plugin; do
        grep -qiF "$folder/$plugin" <<<"$loaded" || problems+=("in the folder but never loaded: $plugin")
    done < <(cd "$app" && find . -mindepth 2 -name '*.dll' -not -path './data/*' | sed 's|^\./||')
    asked=$(cat "$@" | tr -d '\r' | sed -n 's/^.*checking directory path "\(.*\)" \.\.\.$/\1/p' | sort -u)
    while read -r kind; do
        [ -n "$kind" ] || continue
        kind=$(basename "$kind")
        if compgen -G "$qt/plugins/$kind/*.dll" >/dev/null && ! compgen -G "$app/$kind/*.dll" >/dev/null; then
            problems+=("Qt looked for $kind plugins, and the folder has none")
        fi
    done <<<"$asked"
    if grep -q 'cannot load' "$@"; then
        grep -h 'cannot load' "$@" | tr -d '\r' >&2
        problems+=("a plugin failed to load")
    fi
    if [ ${#problems[@]} -gt 0 ]; then
        cat "$@" | tr -d '\r' | grep -E 'loaded library|cannot load|checking directory' >&2 || true
        printf 'FAIL: %s\n' "${problems[@]}" >&2
        exit 1
    fi
    echo "Qt plugins loaded, all from the folder: $(grep -c . <<<"$loaded")" \
        "($(tr '\n' ' ' <<<"$loaded" | sed "s|$folder/||g"))"
}

# Runs the probe from a folder and takes a screenshot; the log is
# $tmp/<shot>.log.
probe() {
    local folder=$1 shot=$2
    shift 2
    local log="$tmp/$shot.log"
    vialdex_start_on_own_bus "$folder" env "$@" wine vialdex_smoke_probe.exe >"$log" 2>&1
    vialdex_program_pid=$vialdex_bus_pid
    vialdex_program_runner=$vialdex_bus_runner
    app_dir=$folder wait_ready "$log"
    sleep 0.5
    import -window root "$shots/$shot.png"
    app_dir=$folder close_probe
}

# A lookup from the folder $1 lists "Bog Sight"'s potions.
check_lookup() {
    local log=$1
    [ "$(probe_says "$log" completed)" = "Bog Sight" ] || { cat "$log" >&2; fail '"Bog" did not complete to "Bog Sight"'; }
    [ -z "$(probe_says "$log" 'error box')" ] || fail "an error box: $(probe_says "$log" 'error box')"
    listed=$(probe_says "$log" listed)
    [ "${listed:-0}" -gt 0 ] || fail "nothing listed"
    [ "$(probe_says "$log" found)" = "$listed Potions Found" ] ||
        fail "the found caption does not say $listed potions"
}

# Sets or (without a value) removes an environment variable of the Windows
# user: Wine passes no QT_* variable of its own environment on.
windows_env() {
    if [ $# -eq 2 ]; then
        wine reg add 'HKCU\Environment' /v "$1" /d "$2" /f >/dev/null 2>&1
    else
        wine reg delete 'HKCU\Environment' /v "$1" /f >/dev/null 2>&1
    fi
}

# 1. vialdex.exe itself starts and shows its window.
windows_env QT_DEBUG_PLUGINS 1
windows_env QT_FORCE_STDERR_LOGGING 1
start_windows_program "$tmp/start.log" vialdex.exe
vialdex_wait_window '^Quellmoor Alchemy Database' 120 >/dev/null ||
    { cat "$tmp/start.log" >&2; fail "vialdex.exe showed no window"; }
sleep 1
import -window root "$shots/start.png"
vialdex_end_program
echo "vialdex.exe started and showed its window"

# 2. A lookup, then the About box with its logo.
probe "$app" about VIALDEX_PROBE_ABOUT=1
tr -d '\r' <"$tmp/about.log" | grep -v '^qt\.\|^ *not a plugin\|^"' || true
check_lookup "$tmp/about.log"
about=$(probe_says "$tmp/about.log" about)
[[ "$about" =~ ^65x57,\ ([0-9]+)\ colours$ ]] || fail "no About box with its logo: $about"
[ "${BASH_REMATCH[1]}" -gt 16 ] || fail "the About box's logo is not drawn: $about"
echo "About box: logo $about"

# 3. The plugins of both runs.
check_plugins "$tmp/start.log" "$tmp/about.log"
windows_env QT_DEBUG_PLUGINS
windows_env QT_FORCE_STDERR_LOGGING

# 4. Folders whose names the ANSI code page cannot spell, and a long path:
#    the lookup lists, and a missing effect file is named with its folder.
long="$tmp/long"
while [ "$(windows_path "$long" | wc -m)" -lt 300 ]; do
    long="$long/A rather long folder name for the potions"
done
i=0
for folder in "$tmp/Зелья" "$tmp/ポーション" "$tmp/🧪 Potions" "$long"; do
    i=$((i + 1))
    mkdir -p "$(dirname "$folder")"
    cp -r "$app" "$folder"
    probe "$folder" "folder-$i"
    check_lookup "$tmp/folder-$i.log"
    spelled=$(windows_path "$folder")
    echo "From $spelled (${#spelled} characters): $(probe_says "$tmp/folder-$i.log" found)"

    rm "$folder/data/p/bogsight.dat"
    probe "$folder" "missing-$i"
    expected="Vialdex: Cannot open file $(windows_path "$folder")\\data\\p\\bogsight.dat."
    error=$(probe_says "$tmp/missing-$i.log" 'error box')
    [ "$error" = "$expected" ] || fail "unexpected error box: $error (expected: $expected)"
    rm -rf "$folder"
done
echo "Folders in Cyrillic, Japanese, with an emoji and of 300 characters: listed, and named in errors"

# 5. The error box for a missing index names its Windows path.
rm "$app/data/pindex.dat"
probe "$app" error
tr -d '\r' <"$tmp/error.log" | grep -v '^qt\.' || true
error=$(probe_says "$tmp/error.log" 'error box')
[[ "$error" =~ ^Vialdex:\ Cannot\ open\ file\ [A-Z]:\\.*\\app\\data\\pindex\.dat\.$ ]] ||
    fail "unexpected error box: $error"

echo "Screenshots: $shots"
