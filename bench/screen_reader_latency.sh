#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vialdex Authors
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Usage: bench/screen_reader_latency.sh PROGRAM [ROUNDS]
# How long Orca takes to speak with a listing of 100,000 potions: the result
# after Return on "Calculate" (ROUNDS lookups, default 3), then each key in
# the memos. PROGRAM is a built program beside its data folder (a Release
# build: build/release/program/vialdex); it is copied, with its data, into
# a temporary home, where "Bog Sight" is given 100,000 potions. Runs on a
# virtual display, a session bus and a home of its own, in a process-id
# namespace of its own ("orca --replace" ends every other Orca of the user).
# Prints each key's time and the medians; judges nothing.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
program=$(realpath "$1")
rounds=${2:-3}

if [ -z "${VIALDEX_OWN_PIDS:-}" ]; then
    VIALDEX_OWN_PIDS=1 exec unshare --user --map-root-user --pid --fork --mount-proc \
        bash "${BASH_SOURCE[0]}" "$program" "$rounds"
fi
source "$here/../scripts/virtual_display.sh"
home=$(mktemp -d)
trap 'vialdex_end_started; rm -rf "$home"' EXIT
export HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share
export XDG_CACHE_HOME=$home/.cache
cp "$program" "$home/vialdex"
cp -r "$(dirname "$program")/data" "$home/data"
# Potions shaped like the shipped ones: two to four ingredients, up to two
# side effects, CR LF ended; the same every run.
python3 - "$home/data/p/bogsight.dat" <<'PY'
import random, sys
pick = random.Random(1)
ingredients = ["Bittern Quill", "Fen Raven Feather", "Curlew Tongue", "Dusk Bat Ear", "Reed",
               "Bog Myrtle", "Peat Moss", "Ash", "Marsh Samphire", "Eel Skin", "Salt", "Heron Down"]
side_effects = ["Fatigue", "Drain", "Chill", "Blur", "Weakness", "Slow"]
with open(sys.argv[1], "w", newline="") as f:
    for _ in range(100000):
        line = ", ".join(pick.choice(ingredients) for _ in range(pick.randint(2, 4)))
        count = pick.randint(0, 2)
        if count:
            line += "$" + ", ".join(pick.choice(side_effects) for _ in range(count))
        f.write(line + "\r\n")
PY
vialdex_start_display
echo "load before: $(uptime)"
dbus-run-session -- /usr/bin/python3 "$here/screen_reader_latency.py" "$home/vialdex" "$home" \
    "$rounds"
echo "load after: $(uptime)"
