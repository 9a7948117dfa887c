#!/usr/bin/env python3
"""Draws the knob, canvas and cursor pictures of the annotations and writes them
beside this script as PNG files. Run it again after changing a drawing; the
output is committed.

SelKnob 12 x 12, Lock 12 x 12, Control_Knob 12 x 12, rotationKnob 29 x 19,
TextBox_extention_indicator 12 x 12 (a text box whose text runs on below it),
the six canvas knobs 36 x 36, Checker 16 x 16 (8-point cells) and the cursors
16 x 16 with their hot spot at (8, 8).
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
# The writer of the shared pictures.
sys.path.insert(0, os.path.join(HERE, "..", "..", "ui", "resources"))
import make_images as shared  # noqa: E402
CLEAR = (0, 0, 0, 0)
WHITE = (255, 255, 255, 255)
DARK = (40, 40, 40, 255)
BLUE = (30, 120, 230, 255)
YELLOW = (250, 200, 40, 255)
GREY = (204, 204, 204, 255)


def png(path, width, height, pixel):
    shared.png(path, width, height, pixel, HERE)


def framed_square(fill):
    def pixel(x, y):
        if x in (0, 11) or y in (0, 11):
            return DARK
        return fill
    return pixel


def lock(x, y):
    # A padlock: a shackle above a body.
    if 2 <= x <= 9 and 5 <= y <= 11:
        return DARK if x in (2, 9) or y in (5, 11) else YELLOW
    if y in (1, 2) and 3 <= x <= 8 or 2 <= y <= 4 and x in (3, 8):
        return DARK
    return CLEAR


def control_knob(x, y):
    d = abs(x - 5.5) + abs(y - 5.5)
    if d <= 4.5:
        return YELLOW
    if d <= 5.5:
        return DARK
    return CLEAR


def rotation_knob(x, y):
    # A circular arrow: most of a ring and a head at its end.
    cx, cy = 14.5, 9.5
    r = math.hypot(x - cx, y - cy)
    angle = math.degrees(math.atan2(cy - y, x - cx)) % 360
    if 5.5 <= r <= 8 and 40 <= angle <= 320:
        return BLUE
    if 19 <= x <= 23 and 1 <= y <= 9 and abs(x - 21) <= (y - 1) / 2:
        return BLUE
    return CLEAR


def overflow_indicator(x, y):
    # A framed square with a plus: more text than the box shows.
    if x in (0, 11) or y in (0, 11):
        return DARK
    if 3 <= x <= 8 and 5 <= y <= 6 or 3 <= y <= 8 and 5 <= x <= 6:
        return BLUE
    return WHITE


def canvas_corner(flip_x, flip_y):
    def pixel(x, y):
        u = 35 - x if flip_x else x
        v = 35 - y if flip_y else y
        if (u < 6 and v < 24) or (v < 6 and u < 24):
            return DARK if u in (0, 5) and v < 24 or v in (0, 5) and u < 24 or u == 23 or v == 23 else WHITE
        return CLEAR
    return pixel


def canvas_bar(vertical):
    def pixel(x, y):
        u, v = (y, x) if vertical else (x, y)
        if 6 <= u <= 29 and 15 <= v <= 20:
            return DARK if u in (6, 29) or v in (15, 20) else WHITE
        return CLEAR
    return pixel


def checker(x, y):
    return WHITE if (x // 8 + y // 8) % 2 == 0 else GREY


def arrow_cursor(dx, dy):
    """A double-headed arrow through the centre along (dx, dy)."""
    length = math.hypot(dx, dy)
    ux, uy = dx / length, dy / length
    def pixel(x, y):
        px, py = x + 0.5 - 8, y + 0.5 - 8
        along = px * ux + py * uy
        across = -px * uy + py * ux
        if abs(along) <= 7 and abs(across) <= 3.5 - max(0, abs(along) - 3.5) and abs(along) > 4:
            return DARK
        if abs(along) <= 4.5 and abs(across) <= 1:
            return DARK
        if abs(along) <= 7.5 and abs(across) <= 4.5 - max(0, abs(along) - 3) and abs(along) > 3.5:
            return WHITE
        if abs(along) <= 5 and abs(across) <= 2:
            return WHITE
        return CLEAR
    return pixel


def rotate_cursor(start):
    """Three quarters of a ring with its gap facing `start` degrees."""
    def pixel(x, y):
        px, py = x + 0.5 - 8, 8 - (y + 0.5)
        r = math.hypot(px, py)
        angle = (math.degrees(math.atan2(py, px)) - start) % 360
        if 4 <= r <= 6 and 60 <= angle <= 330:
            return DARK
        if 3 <= r <= 7 and 55 <= angle <= 335:
            return WHITE
        return CLEAR
    return pixel


png("SelKnob.png", 12, 12, framed_square(WHITE))
png("Lock.png", 12, 12, lock)
png("Control_Knob.png", 12, 12, control_knob)
png("rotationKnob.png", 29, 19, rotation_knob)
png("TextBox_extention_indicator.png", 12, 12, overflow_indicator)
png("Canvas_Corners_LeftTop.png", 36, 36, canvas_corner(False, False))
png("Canvas_Corners_RightTop.png", 36, 36, canvas_corner(True, False))
png("Canvas_Corners_LeftBottom.png", 36, 36, canvas_corner(False, True))
png("Canvas_Corners_RightBottom.png", 36, 36, canvas_corner(True, True))
png("Canvas_Corners_center_vert.png", 36, 36, canvas_bar(True))
png("Canvas_Corners_center_hor.png", 36, 36, canvas_bar(False))
png("Checker.png", 16, 16, checker)
png("cursor_NW-SE.png", 16, 16, arrow_cursor(1, 1))
png("cursor_NE-SW.png", 16, 16, arrow_cursor(1, -1))
png("cursor_E-W.png", 16, 16, arrow_cursor(1, 0))
png("cursor_N-S.png", 16, 16, arrow_cursor(0, 1))
for name, start in [("rotate", 0), ("RotateE", 0), ("RotateNE", 45), ("RotateN", 90), ("RotateNW", 135),
                    ("RotateW", 180), ("RotateSW", 225), ("RotateS", 270), ("RotateSE", 315)]:
    png("cursor_%s.png" % name, 16, 16, rotate_cursor(start))
