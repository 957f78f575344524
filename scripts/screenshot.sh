#!/usr/bin/env bash
# Usage: screenshot.sh OUTPUT.png PROGRAM [xdotool key names...]
# Starts PROGRAM on a new virtual X display with a window manager, waits for
# its main window, types the given keys into it, saves a screenshot of the
# screen and ends everything it started.
set -euo pipefail
out=$1
program=$(realpath "$2")
shift 2

display_number=$((100 + RANDOM % 800))
while [ -e "/tmp/.X${display_number}-lock" ]; do display_number=$((display_number + 1)); done
export DISPLAY=":${display_number}"
unset WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb

pids=()
cleanup() { for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done; }
trap cleanup EXIT

Xvfb "$DISPLAY" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
openbox >/dev/null 2>&1 &
pids+=($!)
sleep 0.5

(cd "$HOME" && exec "$program") &
pids+=($!)
window=""
for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --name 'Quellmoor Alchemy Database' 2>/dev/null | head -n 1) || true
    [ -n "$window" ] && break
    sleep 0.1
done
if [ -z "$window" ]; then
    echo "The window did not appear." >&2
    exit 1
fi
sleep 0.5
for key in "$@"; do
    case "$key" in
        type:*) xdotool type --delay 30 "${key#type:}" ;;
        *) xdotool key "$key" ;;
    esac
    sleep 0.2
done
sleep 0.3
import -window root "$out"
