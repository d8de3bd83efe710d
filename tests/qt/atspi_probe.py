#!/usr/bin/python3
"""The running program read as a screen reader on Linux reads it, through AT-SPI (pyatspi): the
keyboard reaches the drawing area after the panel's controls (real keys, by XTest), and the area
says its state as its description, its points as children, and each change as an event: the
description changed, a child added or renamed, a notification shown with the announcement.

Usage: atspi_probe.py; the program runs on DISPLAY, on this session's accessibility bus. Prints a
line a check and "N passed, N failed"; exits 1 on a failure. TEST_TIME_SCALE multiplies each wait.
"""
import os
import re
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

PASSED = 0
FAILED = 0


def check(ok, what):
    global PASSED, FAILED
    print(("ok: " if ok else "FAIL: ") + what, flush=True)
    if ok:
        PASSED += 1
    else:
        FAILED += 1


def share():
    """The share of a processor each runnable task gets now, as scripts/loadclock.sh counts it."""
    try:
        with open("/proc/loadavg") as f:
            running = int(f.read().split()[3].split("/")[0])
    except (OSError, ValueError, IndexError):
        return 1.0
    cores = os.cpu_count() or 1
    return cores / running if running > cores else 1.0


def waitfor(condition, seconds=10.0):
    """Whether the condition holds within SECONDS of an idle machine's time, the bus's events
    delivered meanwhile."""
    limit = seconds * float(os.environ.get("TEST_TIME_SCALE", "1") or 1)
    spent = 0.0
    last = time.monotonic()
    context = GLib.MainContext.default()
    while True:
        while context.pending():
            context.iteration(False)
        if condition():
            return True
        if spent >= limit:
            return False
        time.sleep(0.05)
        now = time.monotonic()
        spent += (now - last) * share()
        last = now


def keys(*names):
    """Real keys, through the X server's test extension, as a keyboard types them."""
    subprocess.run(["xdotool", "key", "--delay", "60", *names], check=True)


EVENTS = []


def listener(event):
    try:
        role = event.source.getRole()
        name = event.source.name
    except Exception:  # the source is gone already
        role, name = None, ""
    EVENTS.append((event.type, role, name, event.detail1, str(event.any_data)))


def seen(kind, role=None, showing=None):
    return [e for e in EVENTS if str(e[0]).startswith(kind) and (role is None or e[1] == role)
            and (showing is None or e[3] == showing)]


def findapp():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is None:
            continue
        for window in app:
            if window is not None and window.name == "Uniform B-splines":
                return window
    return None


def main():
    window = None
    waitfor(lambda: findapp() is not None, 30)
    window = findapp()
    check(window is not None, "the window 'Uniform B-splines' is on the accessibility bus")
    if window is None:
        return
    area = pyatspi.findDescendant(window, lambda o: o.getRole() == pyatspi.ROLE_CANVAS)
    check(area is not None and area.name == "Drawing area", "the drawing area is a canvas named 'Drawing area'")
    if area is None:
        return
    before = area.description
    check(bool(before), "the area has a description before any point: '%s'" % before)

    pyatspi.Registry.registerEventListener(
        listener, "object:property-change:accessible-description", "object:property-change:accessible-name",
        "object:children-changed", "object:state-changed:showing", "object:state-changed:focused")
    # The registration reaches the program through the registry: give it a moment to listen.
    waitfor(lambda: False, 1)

    # Tab from the first focus through the ten controls of the panel onto the area.
    focused = lambda: area.getState().contains(pyatspi.STATE_FOCUSED)
    check(area.getState().contains(pyatspi.STATE_FOCUSABLE), "the area is focusable")
    tabs = 0
    while tabs < 12 and not waitfor(focused, 1 if tabs < 10 else 3):
        keys("Tab")
        tabs += 1
    check(focused(), "Tab reaches the area, after %d presses" % tabs)
    check(tabs == 10, "the area is the stop after the panel's ten controls (%d presses)" % tabs)

    # Four points: one at the pointer, then three ten pixels further round a square.
    keys("Return")
    for arrow in ("Right", "Down", "Left"):
        keys(*["shift+" + arrow] * 3, "Return")
    check(waitfor(lambda: area.childCount == 5), "four points and the notification are the area's children (%d)"
          % area.childCount)
    items = [area.getChildAtIndex(i) for i in range(area.childCount)]
    points = [c for c in items if c is not None and c.getRole() == pyatspi.ROLE_LIST_ITEM]
    names = [c.name for c in points]
    check(len(points) == 4 and all(re.search(r"\d+\D+\d+", n) for n in names) and len(set(names)) == 4,
          "each point a list item with its number and place: %s" % names)
    check(area.description != before, "the description changed with the points: '%s'" % area.description)
    check(len(seen("object:children-changed:add")) >= 4,
          "a child added for each point (%d events)" % len(seen("object:children-changed:add")))
    check(len(seen("object:property-change:accessible-description")) >= 4,
          "the description's change told at each point (%d events)"
          % len(seen("object:property-change:accessible-description")))
    shown = seen("object:state-changed:showing", pyatspi.ROLE_NOTIFICATION, 1)
    check(len(shown) >= 4 and all(e[2] for e in shown),
          "a notification shown with each announcement (%d): %s" % (len(shown), [e[2] for e in shown[-2:]]))

    # The first point dragged: Home onto it, Space, two steps of ten, Space.
    renamed = len(seen("object:property-change:accessible-name", pyatspi.ROLE_LIST_ITEM))
    keys("Home", "space", "shift+Right", "shift+Right", "space")
    check(waitfor(lambda: points[0].name != names[0]), "the dragged point's item says its new place: '%s' (was '%s')"
          % (points[0].name, names[0]))
    check(len(seen("object:property-change:accessible-name", pyatspi.ROLE_LIST_ITEM)) > renamed,
          "the item's new name is told")

    # Leaving the area: the pointer goes with the focus.
    keys("Tab")
    check(waitfor(lambda: not focused()), "Tab leaves the area")


if __name__ == "__main__":
    main()
    print("%d passed, %d failed" % (PASSED, FAILED), flush=True)
    sys.exit(0 if FAILED == 0 and PASSED > 0 else 1)
