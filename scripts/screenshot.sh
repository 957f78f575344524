#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vialdex Authors
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Usage: screenshot.sh OUTPUT.png PROGRAM [KEY...]
# Starts PROGRAM (from the home folder, as a desktop would) on a new virtual X
# display with a window manager, waits for its main window, sends the keys
# (xdotool key names, or type:TEXT to type a text), saves a screenshot of the
# screen and ends everything it started.
set -euo pipefail
out=$1
program=$(realpath "$2")
shift 2
source "$(dirname "${BASH_SOURCE[0]}")/virtual_display.sh"

vialdex_start_display
vialdex_start_program "$HOME" "$program"
if ! vialdex_wait_window 'Quellmoor Alchemy Database' 30 >/dev/null; then
    echo "The window did not appear." >&2
    exit 1
fi
sleep 0.5
for key in "$@"; do
    case "$key" in
        type:*) xdotool type --delay 30 "${key#type:}" ;;
        *) xdotool key "$key" ;;
    esac
    sleep 0.3
done
sleep 0.5
import -window root "$out"
