#!/usr/bin/env python3
"""Draws the cursors of the drawing tools and writes them beside this script as
PNG files. Run it again after changing a drawing; the output is committed.

Each tool cursor is 32 x 32 with a crosshair whose centre, the hot spot, is at
(7, 23), and a small picture of what the tool makes at the top right: S1 to
S8 for the shapes, L1 to L6 for the lines, A1 to A4 for the arrows, and the
marker (freehand and rectangle), brush, blur, eraser and stamp tools, and
Marqueue01 to Marqueue04 for the area selection's outlines (dotted),
TextCursor for the text tool, C1 to C8 for the callout styles and
Numbering03_Cursor for the pointer badge. CH is the plain crosshair (hot spot
(7, 30)), Ibeam the text cursor over text (hot spot (7, 8)), FillCursor the
paint bucket's (hot spot (10, 15)), OKCursor the pointer outside a text being
edited (hot spot (2, 9)).
"""
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
INK = (30, 30, 30, 255)
HALO = (255, 255, 255, 255)


class Picture:
    def __init__(self, width, height):
        self.width, self.height = width, height
        self.ink = set()

    def dot(self, x, y):
        x, y = int(round(x)), int(round(y))
        if 0 <= x < self.width and 0 <= y < self.height:
            self.ink.add((x, y))

    def line(self, x0, y0, x1, y1):
        steps = max(1, int(math.ceil(max(abs(x1 - x0), abs(y1 - y0)))))
        for i in range(steps + 1):
            t = i / steps
            self.dot(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t)

    def polyline(self, points, closed=False):
        if closed:
            points = points + points[:1]
        for (x0, y0), (x1, y1) in zip(points, points[1:]):
            self.line(x0, y0, x1, y1)

    def curve(self, function, samples=40):
        self.polyline([function(i / samples) for i in range(samples + 1)])

    def save(self, name):
        # The ink, ringed by a halo so that it shows on dark and light.
        halo = {(x + dx, y + dy) for x, y in self.ink for dx in (-1, 0, 1) for dy in (-1, 0, 1)}
        rows = bytearray()
        for y in range(self.height):
            rows.append(0)
            for x in range(self.width):
                rows.extend(INK if (x, y) in self.ink else HALO if (x, y) in halo else (0, 0, 0, 0))
        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 6, 0, 0, 0)
        with open(os.path.join(HERE, name + ".png"), "wb") as out:
            out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9))
                      + chunk(b"IEND", b""))


def crosshair(picture, cx, cy, arm=6):
    picture.line(cx - arm, cy, cx - 2, cy)
    picture.line(cx + 2, cy, cx + arm, cy)
    picture.line(cx, cy - arm, cx, cy - 2)
    picture.line(cx, cy + 2, cx, cy + arm)


def regular(sides, cx, cy, r, turn=-90, inner=None):
    points = []
    count = sides * (2 if inner else 1)
    for i in range(count):
        radius = inner if inner and i % 2 else r
        a = math.radians(turn + 360 * i / count)
        points.append((cx + radius * math.cos(a), cy + radius * math.sin(a)))
    return points


def arrow_head(picture, x, y, dx, dy):
    length = math.hypot(dx, dy)
    ux, uy = dx / length, dy / length
    for side in (1, -1):
        picture.line(x, y, x - 4 * ux + 3 * side * uy, y - 4 * uy - 3 * side * ux)


# The tool pictures, drawn into the box x 15 … 29, y 2 … 14 (y grows down).
GLYPHS = {
    "S1": lambda p: p.polyline([(15, 3), (29, 3), (29, 14), (15, 14)], True),
    "S2": lambda p: p.curve(lambda t: (22 + 7 * math.cos(2 * math.pi * t), 8.5 + 5.5 * math.sin(2 * math.pi * t))),
    "S3": lambda p: p.polyline([(16, 14), (18, 3), (28, 6), (25, 14)], True),
    "S4": lambda p: p.polyline([(22, 2), (29, 8), (22, 14), (15, 8)], True),
    "S5": lambda p: p.curve(lambda t: (22 + (6 + math.sin(6 * math.pi * t)) * math.cos(2 * math.pi * t),
                                       8.5 + (5 + math.sin(6 * math.pi * t)) * math.sin(2 * math.pi * t))),
    "S6": lambda p: p.polyline(regular(5, 22, 8.5, 6.5, inner=3), True),
    "S7": lambda p: p.polyline(regular(6, 22, 8.5, 6.5, turn=0), True),
    "S8": lambda p: p.curve(lambda t: (22 + 7 * math.copysign(abs(math.cos(2 * math.pi * t)) ** 0.4, math.cos(2 * math.pi * t)),
                                       8.5 + 5.5 * math.copysign(abs(math.sin(2 * math.pi * t)) ** 0.4, math.sin(2 * math.pi * t)))),
    "L1": lambda p: p.line(15, 14, 29, 2),
    "L2": lambda p: p.polyline([(15, 14), (20, 4), (24, 12), (29, 2)]),
    "L3": lambda p: p.curve(lambda t: (15 + 14 * t, 8.5 - 5.5 * math.sin(2 * math.pi * t))),
    "L4": lambda p: p.polyline([(26, 2), (23, 3), (23, 7), (20, 8.5), (23, 10), (23, 14), (26, 15)]),
    "L5": lambda p: p.curve(lambda t: (26 - 5 * math.sin(math.pi * t), 2 + 13 * t)),
    "L6": lambda p: p.polyline([(26, 2), (21, 2), (21, 15), (26, 15)]),
    "A1": lambda p: (p.curve(lambda t: (15 + 13 * t, 14 - 12 * t + 5 * math.sin(math.pi * t))), arrow_head(p, 28, 2, 1, -1.2)),
    "A2": lambda p: (p.polyline([(15, 14), (20, 5), (28, 5)]), arrow_head(p, 28, 5, 1, 0)),
    "A3": lambda p: (p.curve(lambda t: (15 + 13 * t, 8.5 + 5 * math.cos(2 * math.pi * t))), arrow_head(p, 28, 13.5, 1, 1)),
    "A4": lambda p: (p.line(15, 13, 27, 4), p.line(15, 14, 27, 5), arrow_head(p, 28, 4, 1.3, -1)),
    "HighLight_Cursor1": lambda p: (p.polyline([(17, 14), (15, 12), (24, 3), (26, 5)], True), p.line(25, 4, 29, 2)),
    "HighLight_Cursor2": lambda p: (p.polyline([(15, 4), (29, 4), (29, 13), (15, 13)], True), p.line(15, 8, 29, 8)),
    "Brush_Cursor": lambda p: (p.line(20, 9, 29, 2), p.curve(lambda t: (18 + 3 * math.cos(2 * math.pi * t),
                                                                          11.5 + 2.5 * math.sin(2 * math.pi * t)))),
    "Blur_Cursor": lambda p: [p.dot(x, y) for x in range(15, 30, 2) for y in range(3 + (x // 2) % 2, 15, 2)],
    "cursor_eraser": lambda p: p.polyline([(15, 11), (23, 3), (29, 9), (21, 14), (18, 14)], True),
    "StampCurs": lambda p: (p.polyline([(15, 14), (29, 14), (29, 11), (15, 11)], True),
                            p.polyline([(20, 11), (20, 7), (24, 7), (24, 11)]),
                            p.curve(lambda t: (22 + 3 * math.cos(2 * math.pi * t), 4.5 + 2.5 * math.sin(2 * math.pi * t)))),
}



def dotted(glyph):
    # Every other dot of the glyph's ink, as a selection outline.
    def draw(p):
        plain = Picture(p.width, p.height)
        glyph(plain)
        p.ink |= {(x, y) for x, y in plain.ink if (x + y) % 3 != 0}
    return draw


def bubble(body, tail):
    # A speech bubble: its body and its tail towards the bottom left.
    def draw(p):
        body(p)
        p.polyline(tail)
    return draw


def oval(cx, cy, rx, ry):
    return lambda p: p.curve(lambda t: (cx + rx * math.cos(2 * math.pi * t), cy + ry * math.sin(2 * math.pi * t)))


def spiky(cx, cy, r, inner, points):
    return lambda p: p.polyline(regular(points, cx, cy, r, inner=inner), True)


CALLOUT_TAIL = [(18, 11), (16, 15), (21, 11)]
CLOUD = lambda p: (oval(19, 7, 3, 3)(p), oval(23, 5, 3, 3)(p), oval(26, 8, 3, 3)(p))
GLYPHS.update({
    # The text tool: a letter T.
    "TextCursor": lambda p: (p.line(16, 3, 26, 3), p.line(21, 3, 21, 14), p.line(19, 14, 23, 14)),
    # The callouts: C3 rectangular (rounded), C5 circular, C7 cloud, C2
    # sharp-edged, C8 bang, C1 pow; C4 and C6 are the dotted circular and
    # the dotted cloud (below).
    "C2": bubble(lambda p: p.polyline([(16, 3), (29, 3), (29, 11), (16, 11)], True), CALLOUT_TAIL),
    "C3": bubble(lambda p: p.polyline([(17, 3), (28, 3), (29, 4), (29, 10), (28, 11), (17, 11), (16, 10), (16, 4)], True),
                 CALLOUT_TAIL),
    "C5": bubble(oval(22.5, 7, 6.5, 4), [(19, 10.5), (16, 15), (22, 11)]),
    "C7": bubble(CLOUD, CALLOUT_TAIL),
    "C8": spiky(22, 8, 7, 4, 7),
    "C1": spiky(22, 8, 7, 5, 10),
})

GLYPHS.update({
    "C4": dotted(GLYPHS["C5"]),
    "C6": dotted(GLYPHS["C7"]),
    "Numbering03_Cursor": lambda p: (p.polyline([(16, 4), (26, 4), (29, 8), (26, 12), (16, 12)], True), p.line(21, 6, 21, 10)),
    "Marqueue01": dotted(GLYPHS["S1"]),
    "Marqueue02": dotted(GLYPHS["S2"]),
    "Marqueue03": dotted(GLYPHS["S3"]),
    "Marqueue04": dotted(GLYPHS["S5"]),
})

for name, glyph in GLYPHS.items():
    picture = Picture(32, 32)
    crosshair(picture, 7, 23)
    glyph(picture)
    picture.save(name)

bucket = Picture(32, 32)
crosshair(bucket, 10, 15)
bucket.polyline([(18, 6), (25, 2), (30, 10), (23, 14)], True)
bucket.line(18, 6, 17, 12)
bucket.save("FillCursor")

cross = Picture(16, 38)
crosshair(cross, 7, 30, arm=7)
cross.save("CH")

# The pointer over space outside the text being edited: an arrow whose tip,
# the hot spot, is at (2, 9), with a tick.
ok = Picture(16, 24)
ok.polyline([(2, 9), (2, 21), (5, 18), (8, 23), (10, 22), (7, 17), (11, 17)], True)
ok.polyline([(8, 6), (10, 8), (14, 2)])
ok.save("OKCursor")

beam = Picture(16, 16)
beam.line(7, 2, 7, 14)
beam.polyline([(4, 1), (6, 2), (8, 2), (10, 1)])
beam.polyline([(4, 15), (6, 14), (8, 14), (10, 15)])
beam.save("Ibeam")
