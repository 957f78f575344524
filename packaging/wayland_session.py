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
import subprocess
import sys
import time

import pyatspi

program, data = sys.argv[1:3]
runtime = os.environ["XDG_RUNTIME_DIR"]
socket = "vialdex-wayland-%d" % os.getpid()
started = []


def fail(message):
    raise SystemExit("FAIL: " + message)


def wait_for(what, condition, seconds=30):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        value = condition()
        if value:
            return value
        time.sleep(0.05)
    fail("timed out waiting for " + what)


def start(args, log, **kwargs):
    process = subprocess.Popen(args, stdout=log, stderr=subprocess.STDOUT, **kwargs)
    started.append(process)
    return process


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


def find(root, role, name=None):
    match = pyatspi.findDescendant(
        root, lambda a: a.getRoleName() == role and (name is None or a.name == name))
    if match is None:
        fail("no %s %r in the window" % (role, name))
    return match


def text_of(accessible):
    return accessible.queryText().getText(0, -1)


def session(log):
    # The accessibility bus first: Qt joins it only once it is there.
    desktop = pyatspi.Registry.getDesktop(0)
    start(["weston", "--backend=headless-backend.so", "--socket=" + socket, "--idle-time=0",
           "--no-config", "--scale=2", "--width=2048", "--height=1536"], log)
    wait_for("weston's socket", lambda: os.path.exists(os.path.join(runtime, socket)))

    env = dict(os.environ, QT_QPA_PLATFORM="wayland", WAYLAND_DISPLAY=socket,
               QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    env.pop("DISPLAY", None)
    app = start([program], log, env=env, cwd=os.environ["HOME"])

    def the_window():
        if app.poll() is not None:
            fail("the program ended with %d" % app.returncode)
        for i in range(desktop.childCount):
            candidate = desktop[i]
            if candidate is not None and candidate.get_process_id() == app.pid:
                for k in range(candidate.childCount):
                    if candidate[k].name.startswith("Quellmoor Alchemy Database"):
                        return candidate[k]
        return None

    window = wait_for("the main window on the accessibility bus", the_window, 60)
    # At scale 2 the window keeps its size in logical pixels.
    extents = window.queryComponent().getExtents(pyatspi.WINDOW_COORDS)
    if not (500 <= extents.width <= 560 and 370 <= extents.height <= 420):
        fail("the window is %dx%d logical pixels at scale 2" % (extents.width, extents.height))

    boxes = {"p": find(window, "combo box", "Positive Effect"),
             "n": find(window, "combo box", "Negative Effect")}
    calculate = find(window, "push button", "Calculate")
    memos = [find(window, "text", "Ingredients"), find(window, "text", "Side Effects")]
    for kind, other in (("p", "n"), ("n", "p")):
        name, found_text, ingredients, side_effects = expected(kind)
        # The positive box's name is looked up unless it reads "None".
        find(boxes[kind], "text").queryEditableText().setTextContents(name)
        if kind == "n":
            find(boxes[other], "text").queryEditableText().setTextContents("None")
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
        if pyatspi.findDescendant(window, lambda a: a.name == found_text) is None:
            fail("after looking up %r the window does not say %r" % (name, found_text))
        print("On Wayland, %r was looked up: %s." % (name, found_text), flush=True)


log = open(os.path.join(os.environ["HOME"], "session.log"), "w")
try:
    session(log)
finally:
    for process in reversed(started):
        if process.poll() is None:
            process.terminate()
            try:
                process.wait(10)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
    log.close()
