#!/usr/bin/env python3
"""Draws the eighteen word stamps as SVG files beside this script: a frame and
a word in block capitals, every part a filled shape in one colour, so the
stamp takes the colour it is given. Each picture is its stamp's base width
wide and 27 high. Run it again after changing a drawing; the output is
committed.
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
HEIGHT = 27
COLOUR = "#d02020"

# name, base width, word
STAMPS = [
    ("Approved", 81, "APPROVED"), ("Closed", 65, "CLOSED"), ("Confidential", 100, "CONFIDENTIAL"),
    ("Copy", 48, "COPY"), ("Denied", 65, "DENIED"), ("Draft", 59, "DRAFT"), ("Fail", 51, "FAIL"),
    ("ok", 34, "OK"), ("Paid", 50, "PAID"), ("pass", 56, "PASS"), ("Personal", 81, "PERSONAL"),
    ("Private", 72, "PRIVATE"), ("Quality", 78, "QUALITY"), ("Rejected", 86, "REJECTED"),
    ("Sold", 48, "SOLD"), ("Wanted", 66, "WANTED"), ("after", 59, "AFTER"), ("Before", 65, "BEFORE"),
]

# Strokes of each letter on a grid 4 wide and 6 high, y down.
O_SHAPE = [(1, 0), (3, 0), (4, 1), (4, 5), (3, 6), (1, 6), (0, 5), (0, 1), (1, 0)]
P_SHAPE = [(0, 6), (0, 0), (3, 0), (4, 1), (4, 2), (3, 3), (0, 3)]
GLYPHS = {
    "A": [[(0, 6), (0, 2), (2, 0), (4, 2), (4, 6)], [(0, 3.5), (4, 3.5)]],
    "B": [[(0, 0), (0, 6), (3, 6), (4, 5), (4, 4), (3, 3), (0, 3)], [(0, 0), (3, 0), (4, 1), (4, 2), (3, 3)]],
    "C": [[(4, 0), (1, 0), (0, 1), (0, 5), (1, 6), (4, 6)]],
    "D": [[(0, 0), (0, 6), (3, 6), (4, 5), (4, 1), (3, 0), (0, 0)]],
    "E": [[(4, 0), (0, 0), (0, 6), (4, 6)], [(0, 3), (3, 3)]],
    "F": [[(4, 0), (0, 0), (0, 6)], [(0, 3), (3, 3)]],
    "I": [[(2, 0), (2, 6)], [(1, 0), (3, 0)], [(1, 6), (3, 6)]],
    "J": [[(4, 0), (4, 5), (3, 6), (1, 6), (0, 5)]],
    "K": [[(0, 0), (0, 6)], [(4, 0), (0, 3.5)], [(1.2, 2.8), (4, 6)]],
    "L": [[(0, 0), (0, 6), (4, 6)]],
    "N": [[(0, 6), (0, 0), (4, 6), (4, 0)]],
    "O": [O_SHAPE],
    "P": [P_SHAPE],
    "Q": [O_SHAPE, [(2.5, 4.5), (4, 6)]],
    "R": [P_SHAPE, [(2, 3), (4, 6)]],
    "S": [[(4, 1), (3, 0), (1, 0), (0, 1), (0, 2), (1, 3), (3, 3), (4, 4), (4, 5), (3, 6), (1, 6), (0, 5)]],
    "T": [[(0, 0), (4, 0)], [(2, 0), (2, 6)]],
    "U": [[(0, 0), (0, 5), (1, 6), (3, 6), (4, 5), (4, 0)]],
    "V": [[(0, 0), (2, 6), (4, 0)]],
    "W": [[(0, 0), (1, 6), (2, 2.5), (3, 6), (4, 0)]],
    "Y": [[(0, 0), (2, 3), (4, 0)], [(2, 3), (2, 6)]],
}
THICKNESS = 0.9
ADVANCE = 5.4


def quad(p, q, scale, origin):
    """The outline of one stroke segment, squared off half the thickness
    beyond its ends, counter-clockwise on the screen."""
    (x1, y1), (x2, y2) = p, q
    dx, dy = x2 - x1, y2 - y1
    length = (dx * dx + dy * dy) ** 0.5
    ux, uy = dx / length, dy / length
    h = THICKNESS / 2
    corners = [(x1 - ux * h - uy * h, y1 - uy * h + ux * h), (x2 + ux * h - uy * h, y2 + uy * h + ux * h),
               (x2 + ux * h + uy * h, y2 + uy * h - ux * h), (x1 - ux * h + uy * h, y1 - uy * h - ux * h)]
    area = sum(a[0] * b[1] - b[0] * a[1] for a, b in zip(corners, corners[1:] + corners[:1]))
    if area > 0:
        corners.reverse()
    points = [(origin[0] + x * scale, origin[1] + y * scale) for x, y in corners]
    return "M" + " L".join("%.3f %.3f" % point for point in points) + " Z"


def word_path(word, width):
    span = ADVANCE * (len(word) - 1) + 4 + THICKNESS
    scale = min((width - 10) / span, (HEIGHT - 11) / (6 + THICKNESS))
    origin = ((width - span * scale) / 2 + THICKNESS / 2 * scale,
              (HEIGHT - (6 + THICKNESS) * scale) / 2 + THICKNESS / 2 * scale)
    parts = []
    for index, letter in enumerate(word):
        start = (origin[0] + index * ADVANCE * scale, origin[1])
        for stroke in GLYPHS[letter]:
            for p, q in zip(stroke, stroke[1:]):
                parts.append(quad(p, q, scale, start))
    return " ".join(parts)


def frame_path(width):
    outer = "M1 1 L%g 1 L%g %g L1 %g Z" % (width - 1, width - 1, HEIGHT - 1, HEIGHT - 1)
    inner = "M3 3 L%g 3 L%g %g L3 %g Z" % (width - 3, width - 3, HEIGHT - 3, HEIGHT - 3)
    return outer + " " + inner


def main():
    for name, width, word in STAMPS:
        svg = ('<?xml version="1.0" encoding="UTF-8"?>\n'
               '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
               '  <path fill="%s" fill-rule="evenodd" d="%s"/>\n'
               '  <path fill="%s" d="%s"/>\n'
               '</svg>\n') % (width, HEIGHT, width, HEIGHT, COLOUR, frame_path(width), COLOUR, word_path(word, width))
        with open(os.path.join(HERE, name + ".svg"), "w") as out:
            out.write(svg)


if __name__ == "__main__":
    main()
