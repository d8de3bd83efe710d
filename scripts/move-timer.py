#!/usr/bin/python3
"""A drag's moves in a real window, timed from the outside as a user meets them: each move sent
as XTest motion, timed until the drawing area's damage (XDamage on the root window, cut to the
drawing area, so that a box's blinking caret does not count) has begun and then been quiet for a
while, the time of its last damage counted. A move slower than the quiet gap is so still timed
whole. Prints one row: the median move in ms, the median damaged area of the drawing area in
device pixels, the drawing area's size, and the 90th percentile move in ms.

Usage: move-timer.py NAME RATIO POINTS DEGREE MOVES
  NAME: the window's title; RATIO: device pixels per logical pixel (the dpi over 96).
The drawing area is found on the screen as the white rectangle left of the panel, below and
right of any frame; the points are the benchmarks' (bench/benchpoints.h), spread over it as
bench/frame_bench.cpp spreads them, and the degree is typed into its box.
"""
import select
import subprocess
import sys
import time

from Xlib import X, display
from Xlib.ext import damage, xtest

QUIET = 0.06  # seconds without damage that end a move's repaint
LIMIT = 3.0   # a move that paints for longer is cut there
FIRST = 10.0  # a move whose damage has not begun by then is cut there


def findwindow(d, name):
    for _ in range(100):
        out = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^%s$" % name],
                             capture_output=True, text=True).stdout.split()
        if out:
            return d.create_resource_object("window", int(out[0]))
        time.sleep(0.2)
    sys.exit("move-timer: no window named %r" % name)


def run(data, at, size):
    """The white run of 32-bit pixels through index at: its first index and its length."""
    def white(i):
        return data[4 * i:4 * i + 3] == b"\xff\xff\xff"

    if not white(at):
        sys.exit("move-timer: no white drawing area in the window")
    first, last = at, at
    while first > 0 and white(first - 1):
        first -= 1
    while last + 1 < size and white(last + 1):
        last += 1
    return first, last - first + 1


def drawingarea(d, window):
    """The white rectangle through a point a quarter into the window's part on the screen (a
    maximized window's frame lies past the screen's edges): its screen origin and size."""
    g = window.get_geometry()
    screen = d.screen()
    root = screen.root
    origin = window.translate_coords(root, 0, 0)
    x0, y0 = max(-origin.x, 0), max(-origin.y, 0)
    w = min(-origin.x + g.width, screen.width_in_pixels) - x0
    h = min(-origin.y + g.height, screen.height_in_pixels) - y0
    x, y = w // 4, h // 2
    row = root.get_image(x0, y0 + y, w, 1, X.ZPixmap, 0xFFFFFF).data
    left, width = run(row, x, w)
    column = root.get_image(x0 + x, y0, 1, h, X.ZPixmap, 0xFFFFFF).data
    top, height = run(column, y, h)
    return x0 + left, y0 + top, width, height


class Timer:
    def __init__(self, d):
        self.d = d
        d.damage_query_version()
        self.damage = d.screen().root.damage_create(damage.DamageReportRawRectangles)
        self.event = d.extension_event.DamageNotify
        self.area = None  # the screen rectangle whose damage counts; None for the whole screen

    def counted(self, r):
        """The area of damage rectangle r that lies in the counted rectangle."""
        if self.area is None:
            return r.width * r.height
        x, y, w, h = self.area
        width = min(r.x + r.width, x + w) - max(r.x, x)
        height = min(r.y + r.height, y + h) - max(r.y, y)
        return width * height if width > 0 and height > 0 else 0

    def drain(self, awaited=False):
        """Waits until the counted damage has been quiet; gives the time of its last damage (None
        for none) and its damaged area. Awaited, the quiet starts only with the first damage, so
        that a move slower than the quiet gap is timed to its own damage, not to nothing."""
        last, area, start = None, 0, time.perf_counter()
        fd = self.d.fileno()
        while True:
            while self.d.pending_events():
                e = self.d.next_event()
                if e.type == self.event:
                    counted = self.counted(e.area)
                    if counted > 0:
                        last = time.perf_counter()
                        area += counted
            now = time.perf_counter()
            if last is None and awaited:
                if now - start >= FIRST:
                    return last, area
                select.select([fd], [], [], FIRST - (now - start))
                continue
            since = now - (last if last is not None else start)
            if since >= QUIET or now - start >= LIMIT + (FIRST if awaited else 0):
                return last, area
            select.select([fd], [], [], QUIET - since if since < QUIET else 0)


def main():
    name, ratio, count, degree, moves = sys.argv[1], float(sys.argv[2]), int(sys.argv[3]), sys.argv[4], int(sys.argv[5])
    scale = max(1, int(ratio))  # editor/pixelmapping.h's whole blocks
    d = display.Display()
    window = findwindow(d, name)
    time.sleep(1)
    ax, ay, aw, ah = drawingarea(d, window)
    timer = Timer(d)
    width, height = aw // scale, ah // scale  # picture pixels

    def at(px, py):
        return ax + px * scale + scale // 2, ay + py * scale + scale // 2

    def motion(px, py):
        x, y = at(px, py)
        xtest.fake_input(d, X.MotionNotify, x=x, y=y)
        d.sync()

    def button(kind):
        xtest.fake_input(d, kind, 1)
        d.sync()

    points = [(i * 37 % 460 * width // 465, i * 91 % 430 * height // 435) for i in range(count)]
    for p in points:
        motion(*p)
        button(X.ButtonPress)
        button(X.ButtonRelease)
        timer.drain()
    # The degree box, at its designed place on the panel right of the drawing area, as a user
    # types into it.
    bx, by = ax + aw + round((88 + 16) * ratio), ay + round((144 + 10) * ratio)
    subprocess.run(["xdotool", "mousemove", str(bx), str(by), "click", "1", "key", "End", "shift+Home",
                    "type", degree], check=True)
    timer.drain()
    picked = points[count // 2]
    motion(*picked)
    timer.drain()
    button(X.ButtonPress)
    timer.drain()
    # The drawing area's device rectangle on the screen: only its damage is the move's.
    timer.area = (ax, ay, aw, ah)
    times, areas = [], []
    for i in range(moves + 2):
        start = time.perf_counter()
        motion(picked[0] + 3 + i % 17, picked[1] + 2 + i % 13)
        last, area = timer.drain(awaited=True)
        if i >= 2:  # the first moves set up the drag's tables
            times.append(1000 * ((last if last is not None else start) - start))
            areas.append(area)
    timer.area = None
    button(X.ButtonRelease)
    timer.drain()
    times.sort()
    areas.sort()
    print("%.3f %d %dx%d %.3f" % (times[len(times) // 2], areas[len(areas) // 2], aw, ah,
                                  times[min(len(times) - 1, len(times) * 9 // 10)]))


if __name__ == "__main__":
    main()
