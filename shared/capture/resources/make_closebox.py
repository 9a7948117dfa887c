#!/usr/bin/env python3
"""Draws the close button of the capture shapes, closebox (40 x 40, shown at
20 x 20 points): a dark round plate with a white cross, and writes it beside
this script as a PNG file. Run it again after changing the drawing; the
output is committed.
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
# The writer of the shared pictures.
sys.path.insert(0, os.path.join(HERE, "..", "..", "ui", "resources"))
import make_images as shared  # noqa: E402

SIZE = 40
PLATE = (47, 58, 74)
CROSS = (255, 255, 255)


def coverage(distance, edge):
    """How much of a pixel whose centre lies `distance` from the centre lies
    within `edge` of it (a one-pixel soft edge)."""
    return max(0.0, min(1.0, edge - distance + 0.5))


def closebox(x, y):
    cx = cy = (SIZE - 1) / 2
    dx, dy = x - cx, y - cy
    plate = coverage(math.hypot(dx, dy), SIZE / 2 - 1)
    # The two strokes of the cross, 4 pixels wide and 20 long.
    along = max(abs(dx), abs(dy))
    stroke = min(abs(dx - dy), abs(dx + dy)) / math.sqrt(2)
    cross = coverage(stroke, 2.0) * coverage(along, 7.0)
    red, green, blue = (round(p + (c - p) * cross) for p, c in zip(PLATE, CROSS))
    return (red, green, blue, round(255 * plate))


if __name__ == "__main__":
    shared.png("closebox.png", SIZE, SIZE, closebox, HERE)
