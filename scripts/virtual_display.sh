# SPDX-FileCopyrightText: 2026 The Vialdex Authors
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Functions for running the program on a virtual X display with a window
# manager. Sourced (in a test, after scripts/test_support.sh); everything
# started is ended, by process id, when the sourcing shell exits.
#
# The window manager and each program run on a D-Bus session bus of their
# own (dbus-run-session), which ends with them: nothing is auto-launched on
# the user's behalf, nothing writes its address into a home folder, and no
# bus outlives the run.

vialdex_state=$(mktemp -d)
vialdex_started_pids=()
vialdex_end_started() {
    local i
    # The newest first: the programs, the window manager, then the X server.
    for ((i = ${#vialdex_started_pids[@]} - 1; i >= 0; i--)); do
        kill "${vialdex_started_pids[i]}" 2>/dev/null || true
    done
    vialdex_started_pids=()
    # Each dbus-run-session ends its bus once its command has ended.
    wait 2>/dev/null || true
    rm -rf "$vialdex_state"
}
# Among a test's exit commands, or else the shell's exit trap.
if declare -F vialdex_on_exit >/dev/null; then
    vialdex_on_exit vialdex_end_started
else
    trap vialdex_end_started EXIT
fi

# Starts a command in the background in the given current folder, on a
# session bus of its own. The command's process id is left in
# vialdex_bus_pid and that of its dbus-run-session in vialdex_bus_runner:
# end the command by its id, never the runner, or the bus is left behind.
# Prints the first line written to the file, waiting up to ten seconds while
# the process that writes it runs; fails if none comes.
vialdex_read_when_written() {
    local file=$1 writer=$2 line="" _
    for _ in $(seq 100); do
        read -r line <"$file" && { echo "$line"; return 0; }
        kill -0 "$writer" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

vialdex_bus_pid=""
vialdex_bus_runner=""
vialdex_start_on_own_bus() {
    local folder=$1 pid_file
    shift
    pid_file=$(mktemp "$vialdex_state/pid.XXXXXX")
    (cd "$folder" && exec dbus-run-session -- sh -c 'echo $$ >"$0" && exec "$@"' "$pid_file" "$@") &
    vialdex_bus_runner=$!
    vialdex_bus_pid=$(vialdex_read_when_written "$pid_file" "$vialdex_bus_runner") || {
        echo "dbus-run-session did not start $1" >&2
        return 1
    }
    vialdex_started_pids+=("$vialdex_bus_pid")
}

# Starts Xvfb on a display it picks itself and openbox on it; exports DISPLAY.
vialdex_start_display() {
    local number
    # Nothing of the desktop this runs on: its session, theme, style, input
    # method or scale would reach the programs started here.
    unset WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS SESSION_MANAGER QT_QPA_PLATFORMTHEME \
        QT_STYLE_OVERRIDE QT_IM_MODULE QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_FONT_DPI \
        QT_ENABLE_HIGHDPI_SCALING QT_LOGGING_RULES QT_DEBUG_PLUGINS GTK_MODULES XMODIFIERS
    export QT_QPA_PLATFORM=xcb
    export XDG_RUNTIME_DIR=$vialdex_state/runtime
    mkdir -p -m 700 "$XDG_RUNTIME_DIR"
    # Xvfb takes the first display no other server holds and writes its
    # number to the file once it listens there.
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp \
        3>"$vialdex_state/display" >"$vialdex_state/xvfb.log" 2>&1 &
    local xvfb=$!
    vialdex_started_pids+=("$xvfb")
    number=$(vialdex_read_when_written "$vialdex_state/display" "$xvfb") || {
        echo "Xvfb did not start" >&2
        return 1
    }
    export DISPLAY=":$number"
    # The number is written once the server listens; it answers a little
    # later, and a client that comes before is turned away.
    local _
    for _ in $(seq 600); do
        xdpyinfo >/dev/null 2>&1 && break
        kill -0 "$xvfb" 2>/dev/null || break
        sleep 0.1
    done
    local log=$vialdex_state/openbox.log
    vialdex_start_on_own_bus . openbox >"$log" 2>&1 || {
        echo "openbox did not start: $(cat "$log")" >&2
        return 1
    }
    # Ready once it says what it supports; on a busy machine that may take
    # many seconds, and a window activated before it is never activated.
    for _ in $(seq 1200); do
        xprop -root _NET_SUPPORTED 2>/dev/null | grep -q '_NET_ACTIVE_WINDOW' && return 0
        if ! kill -0 "$vialdex_bus_pid" 2>/dev/null; then
            echo "openbox ended before it took the display $DISPLAY: $(cat "$log")" >&2
            echo "Xvfb said: $(cat "$vialdex_state/xvfb.log")" >&2
            return 1
        fi
        sleep 0.1
    done
    echo "openbox did not take the display in two minutes: $(cat "$log")" >&2
    return 1
}

# Starts a program in the given current folder, in the background, on a
# session bus of its own; its process id is left in vialdex_program_pid.
vialdex_program_pid=""
vialdex_program_runner=""
vialdex_start_program() {
    local folder=$1 program=$2
    vialdex_start_on_own_bus "$folder" "$program"
    vialdex_program_pid=$vialdex_bus_pid
    vialdex_program_runner=$vialdex_bus_runner
}

# Ends the program and waits until its bus has been ended too.
vialdex_end_program() {
    [ -n "$vialdex_program_pid" ] || return 0
    kill "$vialdex_program_pid" 2>/dev/null || true
    wait "$vialdex_program_runner" 2>/dev/null || true
    local pids=() pid
    for pid in "${vialdex_started_pids[@]}"; do
        [ "$pid" = "$vialdex_program_pid" ] || pids+=("$pid")
    done
    vialdex_started_pids=("${pids[@]}")
    vialdex_program_pid=""
    vialdex_program_runner=""
}

# Prints the id of the first visible window whose title matches, waiting up
# to the given seconds; fails if none appears.
vialdex_wait_window() {
    local title=$1 seconds=${2:-20} window="" _
    for _ in $(seq $((seconds * 10))); do
        window=$(xdotool search --onlyvisible --name "$title" 2>/dev/null | head -n 1) || true
        if [ -n "$window" ]; then
            echo "$window"
            return 0
        fi
        sleep 0.1
    done
    return 1
}
