#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Vialdex Authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""Uses the program by keyboard with Orca listening, and checks what it says.

Usage: screen_reader_session.py PROGRAM HOME

Run by screen_reader_test.sh on the test's own display and session bus, in
a process-id namespace of its own. Starts speech-dispatcher (its dummy
output module, on a private socket), Orca and the program; waits on the
program's state through the accessibility bus, and for Orca's speech to
settle, before each next key; then stops Orca cleanly and checks each
step's speech in Orca's log.
"""

import os
import re
import signal
import subprocess
import sys
import time
from datetime import datetime

import pyatspi

CAPTION = "Quellmoor Alchemy Database v1.0"
BUG_ADDRESS = "bugs@vialdex.example"

program, home = sys.argv[1:3]
work = os.path.join(home, "screen-reader")
os.makedirs(work)
started = []


def fail(message):
    print("FAIL: " + message, flush=True)
    raise SystemExit(1)


def start(args, log, **kwargs):
    process = subprocess.Popen(args, stdout=log, stderr=subprocess.STDOUT, **kwargs)
    started.append(process)
    return process


def wait_for(what, condition, seconds=30):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        value = condition()
        if value:
            return value
        time.sleep(0.05)
    fail("timed out waiting for " + what)


# Speech: the dummy output module speaks nowhere at once; speech-dispatcher
# logs each message it hands on, which tells when Orca has stopped talking.
conf = os.path.join(work, "speechd")
speechd_logs = os.path.join(work, "speechd-log")
os.makedirs(conf)
os.makedirs(speechd_logs)
with open(os.path.join(conf, "speechd.conf"), "w") as f:
    f.write('AddModule "dummy" "sd_dummy" ""\n'
            "DefaultModule dummy\n"
            # The dummy module opens a sound device; ALSA's null device is
            # there without sound hardware or a sound server.
            'AudioOutputMethod "alsa"\n'
            'AudioALSADevice "null"\n'
            "LogLevel 4\n")
socket = os.path.join(work, "speechd.sock")
speechd_log = open(os.path.join(work, "speech-dispatcher.out"), "w")
start(["speech-dispatcher", "-s", "-t", "0", "-c", "unix_socket", "-S", socket, "-C", conf,
       "-L", speechd_logs], speechd_log)
wait_for("speech-dispatcher's socket", lambda: os.path.exists(socket))
speech_log = os.path.join(speechd_logs, "speech-dispatcher.log")


def spoken_so_far():
    try:
        with open(speech_log, errors="replace") as f:
            return f.read().count("Module speak!")
    except FileNotFoundError:
        return 0


def settle(before, quiet=1.0, silent=5.0, seconds=30):
    """Waits until Orca has said something since `before` and then nothing for
    `quiet` seconds, or has said nothing at all for `silent` seconds."""
    start_time = time.monotonic()
    count, since = spoken_so_far(), start_time
    while time.monotonic() - start_time < seconds:
        time.sleep(0.1)
        now = spoken_so_far()
        if now != count:
            count, since = now, time.monotonic()
        elif time.monotonic() - since >= (quiet if count > before else silent):
            return
    fail("Orca would not stop talking")


os.environ["SPEECHD_ADDRESS"] = "unix_socket:" + socket
orca_log = os.path.join(work, "orca.log")
orca_out = open(os.path.join(work, "orca.out"), "w")
orca = start(["orca", "--replace", "--debug-file=" + orca_log], orca_out)
wait_for("Orca to start speaking", lambda: spoken_so_far() > 0)
program_out = open(os.path.join(work, "program.out"), "w")
app_process = start([program], program_out, cwd=home)


# The program as the accessibility bus shows it, read afresh each time.
def walk(accessible):
    if accessible is None:
        return
    accessible.clearCache()
    yield accessible
    for index in range(accessible.childCount):
        yield from walk(accessible.getChildAtIndex(index))


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        app = desktop.getChildAtIndex(index)
        if app is not None and app.name == "Vialdex":
            return app
    return None


def find(role, name=None, state=None):
    app = application()
    for accessible in walk(app) if app else ():
        if accessible.getRoleName() == role and (name is None or accessible.name == name) and (
                state is None or accessible.getState().contains(state)):
            return accessible
    return None


def focused(role, name):
    return find(role, name, pyatspi.STATE_FOCUSED)


def text_of(accessible):
    text = accessible.queryText()
    return text.getText(0, text.characterCount)


def box_text(name):
    box = find("combo box", name)
    return text_of(box.getChildAtIndex(0)) if box else None


# Each step: the keys, what the program must show before the next, and its
# speech in Orca's log, from its first key to the next step's.
steps = []


def step(name, keys, ready, quiet=1.0):
    before = spoken_so_far()
    steps.append((name, datetime.now().strftime("%H:%M:%S.%f")))
    for key in keys:
        subprocess.run(["xdotool", "type", "--delay", "80", key[5:]] if key.startswith("type:")
                       else ["xdotool", "key", key], check=True)
    wait_for(name + ": " + ready.__doc__, ready)
    settle(before, quiet)


def main_window_shown():
    """the main window"""
    app = application()
    return app and any(app.getChildAtIndex(index).name == CAPTION
                       for index in range(app.childCount))


# Checks that run once Orca's speech is known: (step, condition, what).
later_checks = []


def hear_a_wrapped_potion():
    """Looks up an effect with potions too long for the memo's width and
    listens to one of them: Down onto it and focus on it say it whole, and
    the next Down says the next potion, not the rest of this one. Starts and
    ends with the focus on About."""
    def focus_on(role, name):
        def there():
            return focused(role, name)
        there.__doc__ = "the focus on %s (%s)" % (name, role)
        return there

    def named():
        """the positive box reading Market Charm"""
        return box_text("Positive Effect") == "Market Charm"

    def memo():
        return find("text", "Ingredients")

    step("back to the positive box for a wrapped potion", ["shift+Tab"] * 3,
         focus_on("combo box", "Positive Effect"))
    step("typing Market Charm", ["ctrl+a", "type:Market Charm"], named, quiet=3.0)
    step("to Calculate for a wrapped potion", ["Tab", "Tab"], focus_on("push button", "Calculate"))
    earlier = text_of(memo())

    def listed():
        """a new listing in the ingredients memo"""
        return text_of(memo()) not in ("", earlier)

    step("Calculate Market Charm", ["Return"], listed)

    # The potions and where each begins; one wraps when its first and last
    # characters are drawn on different lines.
    potions = text_of(memo()).split("\n")
    starts = [sum(len(p) + 1 for p in potions[:index]) for index in range(len(potions))]
    text = memo().queryText()

    def wraps(index):
        first = text.getCharacterExtents(starts[index], pyatspi.DESKTOP_COORDS)
        last = text.getCharacterExtents(starts[index] + len(potions[index]) - 1,
                                        pyatspi.DESKTOP_COORDS)
        return first[1] != last[1]

    wrapped = next((i for i in range(1, len(potions) - 1) if wraps(i)), None)
    if wrapped is None:
        fail("no potion of Market Charm wraps in the ingredients memo")

    def caret_on(index):
        def on():
            return memo().queryText().caretOffset == starts[index]
        on.__doc__ = "the caret on potion %d" % (index + 1)
        return on

    step("to the ingredients for a wrapped potion", ["Tab", "Tab"],
         focus_on("text", "Ingredients"))
    step("down to the potion before a wrapped one", ["Down"] * (wrapped - 1),
         caret_on(wrapped - 1))
    step("Down onto a wrapped potion", ["Down"], caret_on(wrapped))
    step("Down past the wrapped potion", ["Down"], caret_on(wrapped + 1))
    step("Up onto the wrapped potion", ["Up"], caret_on(wrapped))
    step("to the side effects from a wrapped potion", ["Tab"], focus_on("text", "Side Effects"))
    step("focus on a wrapped potion", ["shift+Tab"], focus_on("text", "Ingredients"))
    step("back to About", ["shift+Tab"], focus_on("push button", "About"))

    whole, after = potions[wrapped], potions[wrapped + 1]
    later_checks.extend([
        ("Down onto a wrapped potion", lambda s: whole in s, "say the whole potion (%s)" % whole),
        ("Down past the wrapped potion", lambda s: after in s and whole not in s,
         "say the next potion (%s), and only it" % after),
        ("focus on a wrapped potion", lambda s: whole in s, "say the whole potion (%s)" % whole),
    ])


try:
    wait_for("the main window", main_window_shown, 60)
    window = wait_for("the main window on the display", lambda: subprocess.run(
        ["xdotool", "search", "--onlyvisible", "--name", CAPTION],
        capture_output=True, text=True).stdout.split())[0]

    def positive_box_focused():
        """the focus in the positive box"""
        return focused("combo box", "Positive Effect")

    steps.append(("start", "00:00:00.000000"))
    before = spoken_so_far()
    subprocess.run(["xdotool", "windowactivate", "--sync", window], check=True)
    wait_for("the focus in the positive box", positive_box_focused)
    settle(before)

    def calculate_focused():
        """the focus on Calculate"""
        return focused("push button", "Calculate")

    def asked_for_an_effect():
        """the memo asking for an effect"""
        return text_of(find("text", "Ingredients")) == "Please Select An Effect"

    step("to Calculate with nothing chosen", ["Tab", "Tab"], calculate_focused)
    step("Calculate with nothing chosen", ["Return"], asked_for_an_effect)
    step("back to the positive box", ["shift+Tab", "shift+Tab"], positive_box_focused)

    def completed():
        """the name completed"""
        return box_text("Positive Effect") == "Bog Sight"

    # On a busy machine Orca may speak the completed name more than a second
    # after the last key's echo.
    step("typing Bog", ["type:Bog"], completed, quiet=3.0)
    step("to Calculate", ["Tab", "Tab"], calculate_focused)

    def counted():
        """a count of potions found"""
        names = [a.name for a in walk(application()) if a.getRoleName() != "text"]
        return next((n for n in names if re.fullmatch(r"\d+ Potions? Found", n)), None)

    step("Calculate", ["Return"], counted)
    count = counted()
    first_potion = text_of(find("text", "Ingredients")).split("\n")[0]

    def ingredients_focused():
        """the focus in the ingredients memo"""
        return focused("text", "Ingredients")

    step("to the ingredients", ["Tab", "Tab"], ingredients_focused)

    def negative_box_focused():
        """the focus in the negative box"""
        return focused("combo box", "Negative Effect")

    step("back to the negative box", ["shift+Tab", "shift+Tab", "shift+Tab"],
         negative_box_focused)

    def list_open():
        """the negative box's list open, the positive box reading None"""
        box = find("combo box", "Negative Effect", pyatspi.STATE_EXPANDED)
        return box is not None and box_text("Positive Effect") == "None"

    step("opening the list", ["alt+Down"], list_open)
    current_item = find("list item", state=pyatspi.STATE_FOCUSED).name

    def list_closed():
        """the list closed"""
        return negative_box_focused() and not find("combo box", "Negative Effect",
                                                   pyatspi.STATE_EXPANDED)

    step("closing the list", ["Escape"], list_closed)
    step("the title", ["Insert+KP_Enter"], negative_box_focused)

    def about_focused():
        """the focus on About"""
        return focused("push button", "About")

    step("to About", ["Tab", "Tab"], about_focused)

    def about_open():
        """the About box"""
        return find("dialog", "About", pyatspi.STATE_ACTIVE)

    step("opening About", ["Return"], about_open)
    step("closing About", ["Return"], about_focused)
    hear_a_wrapped_potion()

    # Orca writes its log in pieces: ended by a signal, it finishes it once
    # one more event reaches it.
    orca.send_signal(signal.SIGTERM)
    time.sleep(0.5)
    subprocess.run(["xdotool", "key", "shift"])
    try:
        orca.wait(20)
    except subprocess.TimeoutExpired:
        fail("Orca did not stop")
finally:
    for process in reversed(started):
        if process.poll() is None:
            process.kill()
            process.wait()

# What Orca said, by step.
spoken = {name: [] for name, _ in steps}
times = [(when, name) for name, when in steps]
with open(orca_log, errors="replace") as f:
    log = f.read()
for match in re.finditer(r"^(\d\d:\d\d:\d\d\.\d{6}) - SPEECH OUTPUT: '(.*?)'(?: ?\{|\[)", log,
                         re.M | re.S):
    when, text = match.groups()
    text = text.replace("\n" + " " * 18, "\n")  # the log indents a text's later lines
    name = [n for start_time, n in times if start_time <= when][-1]
    spoken[name].append(text)
for name, texts in spoken.items():
    print("%s: %s" % (name, " | ".join(t.replace("\n", " / ") for t in texts)))

problems = []


def expect(name, condition, what):
    if not condition(" ".join(spoken[name])):
        problems.append("%s: Orca did not %s" % (name, what))


expect("start", lambda s: CAPTION + " frame" in s, "announce the caption as a frame")
expect("Calculate with nothing chosen", lambda s: "Please Select An Effect" in s,
       "ask for an effect at once")
expect("typing Bog", lambda s: "Bog Sight" in s, "say the completed name")
expect("Calculate", lambda s: count in s, "announce the count (%s) at once" % count)
expect("to the ingredients", lambda s: count in s and first_potion in s,
       "say the count (%s) and the first potion (%s)" % (count, first_potion))
expect("opening the list", lambda s: "collapsed" not in s, "keep from saying collapsed")
expect("opening the list", lambda s: current_item in s,
       "say the current item (%s)" % current_item)
expect("the title", lambda s: CAPTION in s, "answer the title command")
expect("opening About", lambda s: BUG_ADDRESS in s, "read the bug address")
for check in later_checks:
    expect(*check)
for problem in problems:
    print("FAIL: " + problem)
if problems:
    raise SystemExit(1)
print("Orca heard the program as it should.")
