# SPDX-FileCopyrightText: 2026 The Vialdex Authors
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Wine on a virtual display for the Windows program's tests, sourced after
# scripts/virtual_display.sh. vialdex_start_wine gives the run a temporary
# home and Wine prefix, starts the display and one wineserver, and sets the
# trap that ends them (the program, the wineserver, then the display), each
# by its process id.

vialdex_start_wine() {
    local tmp=$vialdex_state
    export HOME="$tmp/home"
    export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share" XDG_CACHE_HOME="$HOME/.cache"
    # Wine's error messages only, which go to each program's log.
    export WINEPREFIX="$tmp/prefix" WINEARCH=win64 WINEDEBUG=-all,err+all
    # No Mono or Gecko set-up, no menu entries.
    export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
    mkdir -p "$HOME"
    vialdex_start_display
    # The Windows Qt picks its own platform.
    unset QT_QPA_PLATFORM
    # wineserver needs the prefix folder; wineboot fills it.
    mkdir -p "$WINEPREFIX"
    wineserver -f -p &
    vialdex_wineserver=$!
    trap vialdex_end_wine EXIT
    wineboot -i 2>/dev/null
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

vialdex_end_wine() {
    vialdex_end_program
    wineserver -k 2>/dev/null || true
    for _ in $(seq 50); do kill -0 "$vialdex_wineserver" 2>/dev/null || break; sleep 0.1; done
    kill "$vialdex_wineserver" 2>/dev/null || true
    wait "$vialdex_wineserver" 2>/dev/null || true
    vialdex_end_started
}
