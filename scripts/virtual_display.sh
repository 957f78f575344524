# Functions for running the program on a virtual X display with a window
# manager. Sourced; everything started is ended when the sourcing shell exits.

vialdex_started_pids=()
vialdex_end_started() {
    local pid
    for pid in "${vialdex_started_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
}
trap vialdex_end_started EXIT

# Starts Xvfb on a free display and openbox on it; exports DISPLAY.
vialdex_start_display() {
    local number=$((100 + RANDOM % 800))
    while [ -e "/tmp/.X${number}-lock" ]; do number=$((number + 1)); done
    export DISPLAY=":${number}"
    unset WAYLAND_DISPLAY
    export QT_QPA_PLATFORM=xcb
    if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
        XDG_RUNTIME_DIR=$(mktemp -d)
        export XDG_RUNTIME_DIR
    fi
    Xvfb "$DISPLAY" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
    vialdex_started_pids+=($!)
    local _
    for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
    openbox >/dev/null 2>&1 &
    vialdex_started_pids+=($!)
    for _ in $(seq 50); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.1
    done
}

# Starts a program in the given current folder, in the background; its
# process id is left in vialdex_program_pid.
vialdex_program_pid=""
vialdex_start_program() {
    local folder=$1 program=$2
    (cd "$folder" && exec "$program") &
    vialdex_program_pid=$!
    vialdex_started_pids+=($!)
}

vialdex_end_program() {
    [ -n "$vialdex_program_pid" ] && kill "$vialdex_program_pid" 2>/dev/null || true
    wait "$vialdex_program_pid" 2>/dev/null || true
    vialdex_program_pid=""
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
