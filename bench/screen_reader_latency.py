#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Vialdex Authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""Times Orca's answers while a listing of 100,000 potions is shown.

Usage: screen_reader_latency.py PROGRAM HOME ROUNDS

Run by screen_reader_latency.sh on a display, session bus and home of its
own. PROGRAM stands in a folder of its own whose "Bog Sight" effect lists
100,000 potions. Starts speech-dispatcher (its dummy output module), Orca
with its debug log, and the program; looks the effect up ROUNDS times, then
moves through the memos by keyboard, each key once Orca has been quiet for a
while. From Orca's log: for each key, the time from the key event Orca
received to the first thing it said after it that is not the key's own
echo.
"""

import os
import re
import signal
import statistics
import subprocess
import sys
import time
from datetime import datetime

# Nothing written into the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests",
                                "support"))
import atspi_driver  # noqa: E402
from atspi_driver import end_started, wait_for  # noqa: E402

program, home, rounds = sys.argv[1], sys.argv[2], int(sys.argv[3])
work = os.path.join(home, "latency")
os.makedirs(work)


def start(args, log_name, **kwargs):
    return atspi_driver.start(args, open(os.path.join(work, log_name), "w"), **kwargs)


speech_log = atspi_driver.start_speech_dispatcher(work, 4)


def spoken_so_far():
    try:
        with open(speech_log, errors="replace") as f:
            return f.read().count("Module speak!")
    except FileNotFoundError:
        return 0


def settle(before, quiet, silent=8.0, seconds=60):
    """Until Orca has spoken since `before` and then been quiet for `quiet`
    seconds, or has said nothing for `silent` seconds."""
    start_time = time.monotonic()
    count, since = spoken_so_far(), start_time
    while time.monotonic() - start_time < seconds:
        time.sleep(0.1)
        now = spoken_so_far()
        if now != count:
            count, since = now, time.monotonic()
        elif time.monotonic() - since >= (quiet if count > before else silent):
            return


def press(*keys, quiet=1.5):
    before = spoken_so_far()
    for key in keys:
        subprocess.run(["xdotool", "type", "--delay", "80", key[5:]] if key.startswith("type:")
                       else ["xdotool", "key", key], check=True)
    settle(before, quiet)


orca_log = os.path.join(work, "orca.log")
orca = start(["orca", "--replace", "--debug-file=" + orca_log], "orca.out")
wait_for("Orca to start speaking", lambda: spoken_so_far() > 0)
start([program], "program.out", cwd=home)
try:
    window = wait_for("the main window", lambda: subprocess.run(
        ["xdotool", "search", "--onlyvisible", "--name", "Quellmoor"],
        capture_output=True, text=True).stdout.split())[0]
    before = spoken_so_far()
    subprocess.run(["xdotool", "windowactivate", "--sync", window], check=True)
    settle(before, 2.0)
    press("type:Bog", quiet=3.0)
    press("Tab", "Tab")
    for _ in range(rounds):
        press("Return", quiet=3.0)
    press("Tab", "Tab", quiet=3.0)
    for key in ["Down"] * 5 + ["Up"] * 3 + ["ctrl+End", "Up", "Tab", "Down", "shift+Tab"]:
        press(key)
    orca.send_signal(signal.SIGTERM)
    time.sleep(0.5)
    subprocess.run(["xdotool", "key", "shift"])
    orca.wait(30)
finally:
    end_started()

with open(orca_log, errors="replace") as f:
    log = f.read()
# Key events carry the time Orca received them; speech has the log's clock.
marks = []
for match in re.finditer(r"KEYBOARD_EVENT:\s+type=ATSPI_KEY_PRESSED_EVENT.*?"
                         r"event_string=\((.*?)\).*?time=([\d.]+)", log, re.S):
    marks.append((match.start(), "key", match.group(1), float(match.group(2))))
for match in re.finditer(r"^(\d\d:\d\d:\d\d\.\d{6}) - SPEECH OUTPUT: '(.*?)'", log, re.M | re.S):
    marks.append((match.start(), "speech", match.group(2), match.group(1)))
marks.sort()
echoes = {"return", "tab", "left shift", "left control", "backtab"}
answers = []
pending = None
for _, kind, what, when in marks:
    if kind == "key":
        pending = (what, when) if what not in ("Shift_L", "Control_L") else pending
        continue
    if pending is None or what.strip().lower() in echoes:
        continue
    key, pressed = pending
    day = datetime.fromtimestamp(pressed).strftime("%Y-%m-%d ")
    said = datetime.strptime(day + when, "%Y-%m-%d %H:%M:%S.%f").timestamp()
    answers.append((key, (said - pressed) * 1000, what.replace("\n", " ")[:60]))
    pending = None
for key, ms, what in answers:
    print("%-10s %6.0f ms  %s" % (key, ms, what))

results = [ms for key, ms, _ in answers if key == "Return"]
moves = [ms for key, ms, _ in answers if key in ("Down", "Up", "End")]
focus = [ms for _, ms, what in answers if "read only text" in what]
print("the result after Return: median %.0f ms, at most %.0f ms (goal: within 1000 ms)"
      % (statistics.median(results), max(results)))
print("Up, Down, Ctrl+End in a memo: median %.0f ms, at most %.0f ms (goal: within 100 ms)"
      % (statistics.median(moves), max(moves)))
print("Tab into a memo: median %.0f ms, at most %.0f ms (reference)"
      % (statistics.median(focus), max(focus)))
