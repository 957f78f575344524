#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vialdex Authors
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Usage: startup_test.sh PROGRAM
# Starts the program (built, or installed, where its data folder is a link)
# from another current folder on a virtual display: it must come up with the
# data folder beside it and answer a lookup of the first positive effect
# without an error box. Copies of the program show the
# error box when that effect's file is missing (so the keys did reach
# "Calculate") and, at start, when there is no data folder at all. Each
# program runs on a session bus of its own, with a temporary home.
set -euo pipefail
program=$(realpath "$1")
data="$(dirname "$program")/data"
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/test_support.sh"
vialdex_need_commands Xvfb openbox xdotool xdpyinfo xprop dbus-run-session
vialdex_work_folder elsewhere
vialdex_work_folder home
# After the folders: what it starts is ended before they are removed.
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/virtual_display.sh"
export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share
export XDG_CACHE_HOME=$home/.cache
vialdex_start_display

# The error box carries the application's title as its caption.
error_box_within() { vialdex_wait_window '^Vialdex$' "$1" >/dev/null; }

# Starts a program from the other folder and waits for its main window.
start() {
    vialdex_start_program "$elsewhere" "$1"
    main=$(vialdex_wait_window 'Quellmoor Alchemy Database' 60) || fail "no main window for $1"
}
# Sends keys to the main window once it holds the focus: on a busy machine
# the window manager may take a while to give it.
press() {
    local deadline=$((SECONDS + 60))
    until [ "$(xdotool getactivewindow 2>/dev/null)" = "$main" ]; do
        [ "$SECONDS" -lt "$deadline" ] || fail "the main window never took the focus"
        xdotool windowactivate "$main" 2>/dev/null || true
        sleep 0.2
    done
    xdotool key --window "$main" "$@"
}
# Down picks the first positive effect; two tabs reach Calculate.
calculate_first() { press Down Tab Tab space; }

start "$program"
error_box_within 2 && fail "an error box at start-up"
calculate_first
error_box_within 2 && fail "an error box after Calculate"
vialdex_end_program
echo "The program came up from another folder and answered a lookup."

# Started with standard streams closed, as some launchers and daemons do: each
# closed one is /dev/null, and the window comes up. (Were descriptor 2 left
# closed, the X connection would take it, and Qt's warning about a runtime
# folder open to others would go into it: no window would ever come.)
mkdir -m 755 "$home/runtime"
for case in '0:<&-' '1:>&-' '2:2>&-' '0 1 2:<&- >&- 2>&-'; do
    closed=${case%%:*} closing=${case#*:}
    printf '#!/bin/sh\nXDG_RUNTIME_DIR="%s" exec "%s" %s\n' "$home/runtime" "$program" "$closing" \
        >"$home/start-closed"
    chmod +x "$home/start-closed"
    vialdex_start_program "$elsewhere" "$home/start-closed"
    vialdex_wait_window 'Quellmoor Alchemy Database' 60 >/dev/null ||
        fail "no main window when started with $closing"
    for fd in $closed; do
        target=$(readlink "/proc/$vialdex_program_pid/fd/$fd") || target="closed"
        [ "$target" = /dev/null ] || fail "started with $closing, its descriptor $fd is $target"
    done
    vialdex_end_program
done
echo "Closed standard streams are /dev/null, and the window comes up."

mkdir "$elsewhere/missing"
cp "$program" "$elsewhere/missing/"
cp -rL "$data" "$elsewhere/missing/data"
first_file=$(head -n 1 "$data/pindex.dat" | tr -d '\r' | cut -d '*' -f 2-)
rm "$elsewhere/missing/data/p/$first_file"
start "$elsewhere/missing/$(basename "$program")"
error_box_within 2 && fail "an error box at start-up of the copy"
calculate_first
error_box_within 60 || fail "no error box for a missing effect file"
vialdex_end_program
echo "A missing effect file is reported."

# Folders whose names are no UTF-8: the program finds its data by the
# folder's own bytes (a lost byte shows the error box at start-up). The first
# effect file is gone, so the error box after Enter on Calculate shows that
# Enter pressed it and the lookup built its path in the same folder.
for name in $'caf\xe9' $'bad\xff\xfe' 'Zaubertränke'; do
    mkdir "$elsewhere/$name"
    cp "$program" "$elsewhere/$name/"
    cp -rL "$data" "$elsewhere/$name/data"
    rm "$elsewhere/$name/data/p/$first_file"
    start "$elsewhere/$name/$(basename "$program")"
    error_box_within 2 && fail "an error box at start-up in a folder named $name"
    press Down Tab Tab Return
    error_box_within 60 || fail "no error box for the missing effect file in a folder named $name"
    vialdex_end_program
done
echo "The program works from folders whose names are no UTF-8."

mkdir "$elsewhere/bare"
cp "$program" "$elsewhere/bare/"
vialdex_start_program "$elsewhere" "$elsewhere/bare/$(basename "$program")"
error_box_within 60 || fail "a program with no data folder beside it showed no error box"
echo "Without a data folder the program shows the error box."
