# SPDX-FileCopyrightText: 2026 The Vialdex Authors
# SPDX-License-Identifier: GPL-3.0-or-later
"""What the drivers that use the program through the accessibility bus
share (packaging/wayland_session.py, tests/app/screen_reader_session.py,
bench/screen_reader_latency.py): starting and ending their processes,
waiting for a condition, failing, speech for Orca, and finding the
program's parts and texts.

A driver imports it from its own folder's path to tests/support, so that
it runs the same from a build and from an unpacked source package.
"""

import os
import subprocess
import time

import pyatspi

started = []
# Functions run before a failure is reported: what the driver wants shown.
before_failing = []


def fail(message):
    for show in before_failing:
        show()
    print("FAIL: " + message, flush=True)
    raise SystemExit(1)


def wait_for(what, condition, seconds=60):
    """The condition's first true value, asked every tenth of a second."""
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        value = condition()
        if value:
            return value
        time.sleep(0.1)
    fail("timed out waiting for " + what)


def start(args, log, **kwargs):
    """Starts a process, its output in the log, to be ended by end_started."""
    process = subprocess.Popen(args, stdout=log, stderr=subprocess.STDOUT, **kwargs)
    started.append(process)
    return process


def end_started(patience=0):
    """Ends every process started, the newest first, by its id: killed at
    once, or asked to end and killed only after `patience` seconds."""
    for process in reversed(started):
        if process.poll() is not None:
            continue
        if patience:
            process.terminate()
            try:
                process.wait(patience)
                continue
            except subprocess.TimeoutExpired:
                pass
        process.kill()
        process.wait()


def start_speech_dispatcher(folder, log_level):
    """Starts speech-dispatcher with its dummy output module, which speaks
    nowhere at once, on a socket of its own, and has Orca use it; its files
    go below the folder. Returns the path of its log, which names each
    message Orca hands it, as it comes (level 5 with its text)."""
    conf = os.path.join(folder, "speechd")
    logs = os.path.join(folder, "speechd-log")
    os.makedirs(conf)
    os.makedirs(logs)
    with open(os.path.join(conf, "speechd.conf"), "w") as f:
        f.write('AddModule "dummy" "sd_dummy" ""\n'
                "DefaultModule dummy\n"
                # The dummy module opens a sound device; ALSA's null device
                # is there without sound hardware or a sound server.
                'AudioOutputMethod "alsa"\n'
                'AudioALSADevice "null"\n'
                "LogLevel %d\n" % log_level)
    socket = os.path.join(folder, "speechd.sock")
    start(["speech-dispatcher", "-s", "-t", "0", "-c", "unix_socket", "-S", socket, "-C", conf,
           "-L", logs], open(os.path.join(folder, "speech-dispatcher.out"), "w"))
    wait_for("speech-dispatcher's socket", lambda: os.path.exists(socket))
    os.environ["SPEECHD_ADDRESS"] = "unix_socket:" + socket
    return os.path.join(logs, "speech-dispatcher.log")


def application(pid=None, name=None):
    """The application on the accessibility bus with the process id, or
    else the name, given; None while there is none."""
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        app = desktop.getChildAtIndex(index)
        if app is not None and (app.get_process_id() == pid if pid is not None
                                else app.name == name):
            return app
    return None


def window(app, caption):
    """The application's window whose title starts with the caption, or None."""
    for index in range(app.childCount if app else 0):
        candidate = app.getChildAtIndex(index)
        if candidate is not None and candidate.name.startswith(caption):
            return candidate
    return None


# Read afresh each time. A list's items are read only when asked for: each
# costs the busy program (and a screen reader) a round trip on the bus.
def walk(accessible, items=False):
    if accessible is None:
        return
    accessible.clearCache()
    yield accessible
    if accessible.getRoleName() == "list" and not items:
        return
    for index in range(accessible.childCount):
        yield from walk(accessible.getChildAtIndex(index), items)


def find(root, role=None, name=None, state=None):
    """The first part at or below root with the role, name and state given
    (any, where not given), or None."""
    for accessible in walk(root, role == "list item"):
        if (role is None or accessible.getRoleName() == role) and (
                name is None or accessible.name == name) and (
                state is None or accessible.getState().contains(state)):
            return accessible
    return None


def text_of(accessible):
    text = accessible.queryText()
    return text.getText(0, text.characterCount)
