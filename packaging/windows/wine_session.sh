# SPDX-FileCopyrightText: 2026 The Vialdex Authors
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Wine for the Windows tests, sourced after scripts/test_support.sh: a
# temporary home and Wine prefix, and one wineserver kept for the whole run
# and ended on exit by its process id. vialdex_start_wine, for the
# program's tests, needs scripts/virtual_display.sh too: it starts the
# display, and on exit the program is ended before the wineserver, and the
# display after it.

# Wine's home and prefix below the folder given, its error messages only
# (which go to each program's output), no Mono or Gecko set-up, no menu
# entries.
vialdex_wine_environment() {
    export HOME="$1/home"
    export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share" XDG_CACHE_HOME="$HOME/.cache"
    export WINEPREFIX="$1/prefix" WINEARCH=win64 WINEDEBUG=-all,err+all
    export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
    mkdir -p "$HOME"
}

# Starts the wineserver and fills the prefix; what wineboot says goes to the
# file given, or nowhere.
vialdex_start_wineserver() {
    # wineserver needs the prefix folder; wineboot fills it.
    mkdir -p "$WINEPREFIX"
    wineserver -f -p &
    vialdex_wineserver=$!
    vialdex_on_exit vialdex_end_wineserver
    wineboot -i 2>"${1:-/dev/null}"
}

vialdex_end_wineserver() {
    wineserver -k 2>/dev/null || true
    # It is our child: wait for it, and make sure by its id.
    for _ in $(seq 50); do kill -0 "$vialdex_wineserver" 2>/dev/null || break; sleep 0.1; done
    kill "$vialdex_wineserver" 2>/dev/null || true
    wait "$vialdex_wineserver" 2>/dev/null || true
}

vialdex_start_wine() {
    vialdex_wine_environment "$vialdex_state"
    vialdex_start_display
    # The Windows Qt picks its own platform.
    unset QT_QPA_PLATFORM
    vialdex_start_wineserver
    vialdex_on_exit vialdex_end_program
}

# Prints the process ids of this prefix's Windows programs whose command
# line matches the pattern (programs of other prefixes may run beside).
vialdex_wine_pids() {
    local pid
    for pid in $(pgrep -f "$1"); do
        { tr '\0' '\n' <"/proc/$pid/environ"; } 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX" && echo "$pid"
    done
    return 0
}
