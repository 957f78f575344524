#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Vialdex Authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""Uses the program by keyboard with Orca listening, and checks what it says.

Usage: screen_reader_session.py PROGRAM HOME

Run by screen_reader_test.sh on the test's own display and session bus, in
a process-id namespace of its own. Starts speech-dispatcher (its dummy
output module, on a private socket), Orca and the program. After each
step's keys it waits for the program's state through the accessibility
bus and for Orca's own words, read from speech-dispatcher's log as they
come, then for a quiet second; at the end it checks what each step must
not have said. Orca's debug log stays in HOME for a look after a failure.
"""

import html
import os
import re
import signal
import subprocess
import sys
import time

import pyatspi

# Nothing written into the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import atspi_driver  # noqa: E402
from atspi_driver import end_started, fail, start, text_of, wait_for, walk  # noqa: E402

CAPTION = "Quellmoor Alchemy Database v1.0"
BUG_ADDRESS = "bugs@vialdex.example"
# The About box's labels, a line for each row.
ABOUT_TEXT = "\n".join([
    "Vialdex Version 1. 0",
    "Copyright \u00a9 2026 The Vialdex Authors",
    "Logo \u00a9 2026 The Vialdex Authors",
    "Comments: This is the very first version of the",
    "Quellmoor Alchemy Database.",
    "Please Report any bugs to:",
    BUG_ADDRESS,
    "Special Thanx to: Every tester",
    "All recipe keepers"])

program, home = sys.argv[1:3]
steps = []  # each step's name and the index of Orca's first message in it
spoken = None
work = os.path.join(home, "screen-reader")
os.makedirs(work)


def say_steps():
    """What Orca said in each step so far, which tells what went wrong."""
    for name, first in steps if spoken else ():
        print("%s: %s" % (name, " | ".join(t.replace("\n", " / ") for t in said(name))))


atspi_driver.before_failing.append(say_steps)


# Speech: what Orca said is what speech-dispatcher logs.
speech_log = atspi_driver.start_speech_dispatcher(work, 5)


class Speech:
    """What Orca has said so far, one text a message, read as the log grows."""

    MESSAGE = re.compile(r"Queueing message \|(.*?)\| with priority", re.S)

    def __init__(self):
        self.texts = []
        self._offset = 0
        self._rest = ""

    def __call__(self):
        try:
            with open(speech_log, "rb") as f:
                f.seek(self._offset)
                chunk = f.read()
        except FileNotFoundError:
            return self.texts
        self._offset += len(chunk)
        self._rest += chunk.decode("utf-8", errors="replace")
        end = 0
        for match in self.MESSAGE.finditer(self._rest):
            # Orca's SSML: marks around each word, entities for <, > and &.
            text = html.unescape(re.sub(r"<[^>]*>", "", match.group(1))).strip()
            self.texts.append(text)
            end = match.end()
        self._rest = self._rest[end:]
        return self.texts


spoken = Speech()


def settle(quiet=1.0, seconds=60):
    """Waits until Orca has said nothing new for `quiet` seconds."""
    start_time = time.monotonic()
    count, since = len(spoken()), start_time
    while time.monotonic() - start_time < seconds:
        time.sleep(0.1)
        now = len(spoken())
        if now != count:
            count, since = now, time.monotonic()
        elif time.monotonic() - since >= quiet:
            return
    fail("Orca would not stop talking")


orca_log = os.path.join(work, "orca.log")  # not read: for a look after a failure
orca_out = open(os.path.join(work, "orca.out"), "w")
orca = start(["orca", "--replace", "--debug-file=" + orca_log], orca_out)
wait_for("Orca to start speaking", lambda: spoken())
program_out = open(os.path.join(work, "program.out"), "w")
app_process = start([program], program_out, cwd=home)


# The program as the accessibility bus shows it, read afresh each time.
def application():
    return atspi_driver.application(name="Vialdex")


def find(role, name=None, state=None):
    return atspi_driver.find(application(), role, name, state)


def focused(role, name):
    return find(role, name, pyatspi.STATE_FOCUSED)


def box_text(name):
    box = find("combo box", name)
    return text_of(box.getChildAtIndex(0)) if box else None


# Each step: the keys, what the program must show, and what Orca must say
# in the step, in this order (other words may come between); then Orca is
# given a quiet second before the next. Orca's words are waited for, not a
# time: on a busy machine they may come many seconds late.


# A word wanted is a text Orca must say as it stands, or a pattern (re) that
# one of its texts must hold.
def heard_in_order(texts, wanted):
    position = 0
    for text in texts:
        if position < len(wanted) and (wanted[position].search(text) is not None
                                       if isinstance(wanted[position], re.Pattern)
                                       else text == wanted[position]):
            position += 1
    return position == len(wanted)


def shown(wanted):
    return " | ".join(w.pattern if isinstance(w, re.Pattern) else w for w in wanted)


def step(name, keys, ready, say=()):
    first = len(spoken())
    steps.append((name, first))
    for key in keys:
        subprocess.run(["xdotool", "type", "--delay", "80", key[5:]] if key.startswith("type:")
                       else ["xdotool", "key", key], check=True)
    wait_for(name + ": " + ready.__doc__, ready)
    wanted = [text() if callable(text) else text for text in say]
    end = time.monotonic() + 120
    while not heard_in_order(spoken()[first:], wanted):
        if time.monotonic() > end:
            fail("%s: Orca did not say %s; it said: %s" % (
                name, shown(wanted), " | ".join(spoken()[first:])))
        time.sleep(0.1)
    settle()


def said(name):
    """What Orca said from the step's first key to the next step's."""
    index = [n for n, _ in steps].index(name)
    first = steps[index][1]
    last = steps[index + 1][1] if index + 1 < len(steps) else len(spoken())
    return spoken()[first:last]


def main_window_shown():
    """the main window"""
    return atspi_driver.window(application(), CAPTION) is not None


def focused_is(role, name):
    def condition():
        return focused(role, name)
    condition.__doc__ = "the focus on %s %s" % (name, role)
    return condition


positive_box = focused_is("combo box", "Positive Effect")
negative_box = focused_is("combo box", "Negative Effect")
calculate = focused_is("push button", "Calculate")
about = focused_is("push button", "About")
ingredients = focused_is("text", "Ingredients")
side_effects = focused_is("text", "Side Effects")
INGREDIENTS_HINT = "The Ingredients Needed Will Appear Here"
SIDE_EFFECTS_HINT = "The Side Effects Of Every Potion Will Appear Here"


def hear_a_wrapped_potion():
    """Looks up an effect with potions too long for the memo's width and
    listens to one of them: Down onto it and focus on it say it whole, and
    the next Down says the next potion, not the rest of this one. Starts and
    ends with the focus on About."""
    def named():
        """the positive box reading Market Charm"""
        return box_text("Positive Effect") == "Market Charm"

    def memo():
        return find("text", "Ingredients")

    step("back to the positive box for a wrapped potion", ["shift+Tab"] * 3, positive_box,
         ["Positive Effect editable combo box."])
    step("typing Market Charm", ["ctrl+a", "type:Market Charm"], named)
    step("to Calculate for a wrapped potion", ["Tab", "Tab"], calculate,
         ["Calculate push button."])

    earlier = text_of(memo())

    def listed():
        """a new listing in the ingredients memo"""
        return text_of(memo()) not in ("", earlier)

    step("Calculate Market Charm", ["Return"], listed,
         [re.compile(r"^notification Market Charm: \d+ Potions? Found\.$")])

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
    whole, after = potions[wrapped], potions[wrapped + 1]

    def caret_on(index):
        def on():
            return memo().queryText().caretOffset == starts[index]
        on.__doc__ = "the caret on potion %d" % (index + 1)
        return on

    def holding(line):
        return re.compile(re.escape(line))

    step("to the ingredients for a wrapped potion", ["Tab", "Tab"], ingredients,
         ["Ingredients read only text."])
    if wrapped > 1:
        step("down to the potion before a wrapped one", ["Down"] * (wrapped - 1),
             caret_on(wrapped - 1), [holding(potions[wrapped - 1])])
    step("Down onto a wrapped potion", ["Down"], caret_on(wrapped), [holding(whole)])
    step("Down past the wrapped potion", ["Down"], caret_on(wrapped + 1), [holding(after)])
    step("Up onto the wrapped potion", ["Up"], caret_on(wrapped), [holding(whole)])
    step("to the side effects from a wrapped potion", ["Tab"], side_effects,
         ["Side Effects read only text."])
    step("focus on a wrapped potion", ["shift+Tab"], ingredients,
         ["Ingredients read only text.", holding(whole)])
    step("back to About", ["shift+Tab"], about, ["About push button."])
    return whole

try:
    wait_for("the main window", main_window_shown)
    window = wait_for("the main window on the display", lambda: subprocess.run(
        ["xdotool", "search", "--onlyvisible", "--name", CAPTION],
        capture_output=True, text=True).stdout.split())[0]
    steps.append(("start", 0))
    subprocess.run(["xdotool", "windowactivate", "--sync", window], check=True)
    wait_for(positive_box.__doc__, positive_box)
    end = time.monotonic() + 120
    while not heard_in_order(spoken(), [CAPTION + " frame.", "Positive Effect editable combo box."]):
        if time.monotonic() > end:
            fail("start: Orca did not announce the window; it said: " + " | ".join(spoken()))
        time.sleep(0.1)
    settle()

    def asked_for_an_effect():
        """the memo asking for an effect"""
        return text_of(find("text", "Ingredients")) == "Please Select An Effect"

    step("to Calculate with nothing chosen", ["Tab", "Tab"], calculate, ["Calculate push button."])
    step("Calculate with nothing chosen", ["Return"], asked_for_an_effect,
         ["notification Please Select An Effect."])
    step("to the empty side effects", ["Tab", "Tab", "Tab"], side_effects,
         ["Side Effects read only text.", SIDE_EFFECTS_HINT + "."])
    step("back to the positive box", ["shift+Tab"] * 5, positive_box,
         ["Positive Effect editable combo box."])

    def completed():
        """the name completed"""
        return box_text("Positive Effect") == "Bog Sight"

    step("typing Bog", ["type:Bog"], completed, ["Bog Sight"])
    step("to Calculate", ["Tab", "Tab"], calculate, ["Calculate push button."])

    def counted():
        """a count of potions found"""
        names = [a.name for a in walk(application()) if a.getRoleName() == "label"]
        return next((n for n in names if re.fullmatch(r"\d+ Potions? Found", n)), None)

    step("Calculate", ["Return"], counted, [lambda: "notification Bog Sight: %s." % counted()])
    result = "Bog Sight: %s." % counted()
    first_potion = text_of(find("text", "Ingredients")).split("\n")[0]
    step("to the ingredients", ["Tab", "Tab"], ingredients,
         ["Ingredients read only text.", first_potion + ".", result])
    step("back to the negative box", ["shift+Tab"] * 3, negative_box,
         ["Negative Effect editable combo box."])

    def list_open():
        """the negative box's list open, the positive box reading None"""
        box = find("combo box", "Negative Effect", pyatspi.STATE_EXPANDED)
        return box is not None and box_text("Positive Effect") == "None"

    def current_item():
        return find("list item", state=pyatspi.STATE_FOCUSED).name + "."

    def list_closed():
        """the list closed"""
        return negative_box() and not find("combo box", "Negative Effect",
                                           pyatspi.STATE_EXPANDED)

    step("opening the list", ["alt+Down"], list_open,
         ["List with 15 items.", current_item, "notification Positive Effect: None."])
    item = current_item()
    step("closing the list", ["Escape"], list_closed, ["Negative Effect editable combo box."])
    step("opening the list again", ["alt+Down"], list_open, ["List with 15 items.", item])
    step("closing the list again", ["Escape"], list_closed,
         ["Negative Effect editable combo box."])
    step("the title", ["Insert+KP_Enter"], negative_box, [CAPTION])
    step("to Calculate again", ["Tab"], calculate, ["Calculate push button."])

    def error_box():
        """the error box"""
        return find("alert", "Vialdex", pyatspi.STATE_ACTIVE) or find(
            "dialog", "Vialdex", pyatspi.STATE_ACTIVE)

    step("Calculate with no negative effect", ["Return"], error_box,
         ["alert Vialdex.", "List index out of bounds (-1)", "OK push button."])
    step("closing the error box", ["Return"], calculate, ["Calculate push button."])
    step("to the earlier listing", ["Tab", "Tab"], ingredients,
         ["Ingredients read only text.", first_potion + ".", result])
    step("back to About", ["shift+Tab"], about, ["About push button."])

    def about_open():
        """the About box"""
        return find("dialog", "About", pyatspi.STATE_ACTIVE)

    step("opening About", ["Return"], about_open,
         ["About dialog " + ABOUT_TEXT + ".", "OK push button."])
    step("closing About", ["Return"], about, ["About push button."])
    wrapped_potion = hear_a_wrapped_potion()

    orca.send_signal(signal.SIGTERM)
    try:
        orca.wait(20)
    except subprocess.TimeoutExpired:
        fail("Orca did not stop")
finally:
    end_started()

for name, _ in steps:
    print("%s: %s" % (name, " | ".join(t.replace("\n", " / ") for t in said(name))))

problems = []


def expect(name, condition, what):
    if not condition(said(name)):
        problems.append("%s: Orca did not %s" % (name, what))


def once(text):
    return lambda texts: sum(t.count(text) for t in texts) == 1


def never(text):
    return lambda texts: not any(text in t for t in texts)


expect("Calculate", once("Potions Found"), "say the result once")
expect("to the ingredients", never(INGREDIENTS_HINT), "leave out the hint beside a result")
expect("to the earlier listing", never(INGREDIENTS_HINT), "leave out the hint beside a result")
expect("opening the list", never("collapsed"), "keep from saying collapsed")
expect("opening the list", once("Positive Effect: None"), "say the positive box turned None once")
expect("closing the list", never("Positive Effect: None"), "keep from saying None again")
expect("opening the list again", never("Effect: None"),
       "keep quiet about a box that already read None")
expect("closing the list again", never("Effect: None"),
       "keep quiet about a box that already read None")
expect("Calculate with no negative effect", never("Potions Found"),
       "keep from saying a count after a failed lookup")
expect("opening About", once(BUG_ADDRESS), "read the About text once")
expect("Down past the wrapped potion", never(wrapped_potion),
       "say the next potion only, not the wrapped one again")
for problem in problems:
    print("FAIL: " + problem)
if problems:
    raise SystemExit(1)
print("Orca heard the program as it should.")
