#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Vialdex Authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""Usage: wayland_session.py PROGRAM DATA_FOLDER

Run by wayland_test.sh inside a session bus of its own. Starts weston
(headless, at scale 2) and the program on it as a native Wayland client,
then, through the accessibility bus as a screen reader would, looks up an
effect of each kind and checks the window's texts against the data folder.
Ends what it started by process id.
"""

import os
import sys
import time

import pyatspi

# Nothing written into the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests",
                                "support"))
from atspi_driver import (application, end_started, fail, find, start, text_of,  # noqa: E402
                          wait_for, window)

program, data = sys.argv[1:3]
runtime = os.environ["XDG_RUNTIME_DIR"]
socket = "vialdex-wayland-%d" % os.getpid()


def read_lines(path):
    with open(path, "rb") as f:
        return f.read().decode("cp1252").split("\r\n")[:-1]


def numbered(parts):
    return "\n".join("%d) %s" % (k + 1, part) for k, part in enumerate(parts))


def expected(kind):
    """An effect of the kind (the first with a letter beyond ASCII in its
    name, which checks the code page on the way) and the window's texts for
    it, from the data folder as the data files define them."""
    index = read_lines(os.path.join(data, kind + "index.dat"))
    name, file = next((l.split("*", 1) for l in index if not l.isascii()), index[0].split("*", 1))
    potions = read_lines(os.path.join(data, kind, file))
    found = "%d Potion%s Found" % (len(potions), "" if len(potions) == 1 else "s")
    ingredients = numbered(p.split("$", 1)[0] for p in potions)
    side_effects = numbered((p.split("$", 1)[1:] or [""])[0] or "None" for p in potions)
    return name, found, ingredients, side_effects


def part(root, role, name=None):
    match = find(root, role, name)
    if match is None:
        fail("no %s %r in the window" % (role, name))
    return match


def session(log):
    # The accessibility bus first: Qt joins it only once it is there.
    pyatspi.Registry.getDesktop(0)
    start(["weston", "--backend=headless-backend.so", "--socket=" + socket, "--idle-time=0",
           "--no-config", "--scale=2", "--width=2048", "--height=1536"], log)
    wait_for("weston's socket", lambda: os.path.exists(os.path.join(runtime, socket)), 30)

    env = dict(os.environ, QT_QPA_PLATFORM="wayland", WAYLAND_DISPLAY=socket,
               QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    env.pop("DISPLAY", None)
    app = start([program], log, env=env, cwd=os.environ["HOME"])

    def the_window():
        if app.poll() is not None:
            fail("the program ended with %d" % app.returncode)
        return window(application(pid=app.pid), "Quellmoor Alchemy Database")

    main = wait_for("the main window on the accessibility bus", the_window, 60)
    # At scale 2 the window keeps its size in logical pixels.
    extents = main.queryComponent().getExtents(pyatspi.WINDOW_COORDS)
    if not (500 <= extents.width <= 560 and 370 <= extents.height <= 420):
        fail("the window is %dx%d logical pixels at scale 2" % (extents.width, extents.height))

    boxes = {"p": part(main, "combo box", "Positive Effect"),
             "n": part(main, "combo box", "Negative Effect")}
    calculate = part(main, "push button", "Calculate")
    memos = [part(main, "text", "Ingredients"), part(main, "text", "Side Effects")]
    for kind, other in (("p", "n"), ("n", "p")):
        name, found_text, ingredients, side_effects = expected(kind)
        # The positive box's name is looked up unless it reads "None".
        part(boxes[kind], "text").queryEditableText().setTextContents(name)
        if kind == "n":
            part(boxes[other], "text").queryEditableText().setTextContents("None")
        calculate.queryAction().doAction(0)
        want = [ingredients, side_effects]
        shown = []

        def shows_it():
            shown[:] = [text_of(memo) for memo in memos]
            return shown == want

        end = time.monotonic() + 20
        while not shows_it():
            if time.monotonic() > end:
                fail("after looking up %r the memos show %r, not %r" % (name, shown, want))
            time.sleep(0.1)
        # The count, by its text: whatever role the window gives its label.
        if find(main, name=found_text) is None:
            fail("after looking up %r the window does not say %r" % (name, found_text))
        print("On Wayland, %r was looked up: %s." % (name, found_text), flush=True)


log = open(os.path.join(os.environ["HOME"], "session.log"), "w")
try:
    session(log)
finally:
    end_started(patience=10)
    log.close()
