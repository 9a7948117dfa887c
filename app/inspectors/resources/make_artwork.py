#!/usr/bin/env python3
"""Draws the tool pictures of the image editor's palette and writes them
beside this script as SVG: "Tool_<name>", the names of the tool table's
"kToolImage" entries, and "Tool_Select" for the select tool.

Each picture is 24 x 24 points in the subset the suite's own SVG reader
takes (rect, circle, line, polygon, path with M L C A Z; no dashes, so
dashed edges are short rects). One style for all: light glyphs for the
dark side bar, a single accent colour per tool where it tells the tools
apart (the pencil's tip, the bucket's paint, the marker's ink).
Run it again after changing a drawing; the output is committed.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
# The writer of the shared pictures.
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "shared", "ui", "resources"))
from make_images import rounded, svg  # noqa: E402

GLYPH = "#e4e8ed"
DIM = "#8d97a3"
ACCENT = "#1cb2fe"
RED = "#e0474c"
YELLOW = "#f5c542"
SIZE = (24, 24)


def stroke(d, color=GLYPH, width=1.8, fill="none"):
    return (f'  <path d="{d}" fill="{fill}" stroke="{color}" stroke-width="{width}" '
            f'stroke-linecap="round" stroke-linejoin="round"/>\n')


def fill(d, color=GLYPH, opacity=None):
    alpha = f' opacity="{opacity}"' if opacity is not None else ""
    return f'  <path d="{d}" fill="{color}"{alpha}/>\n'


def polygon(points):
    return "M " + " L ".join(f"{x:g} {y:g}" for x, y in points) + " Z"


def circle(cx, cy, r, color=GLYPH, opacity=None):
    alpha = f' opacity="{opacity}"' if opacity is not None else ""
    return f'  <circle cx="{cx}" cy="{cy}" r="{r}" fill="{color}"{alpha}/>\n'


def ring(cx, cy, r, color=GLYPH, width=1.8):
    return f'  <circle cx="{cx}" cy="{cy}" r="{r}" fill="none" stroke="{color}" stroke-width="{width}"/>\n'


def dashed_rectangle(x, y, w, h, dash=3, gap=2, thickness=1.6, color=GLYPH):
    """The edges of the rectangle as short dashes, corners included."""
    body = ""
    step = dash + gap
    for edge_y in (y, y + h - thickness):
        at = x
        while at < x + w:
            body += f'  <rect x="{at:g}" y="{edge_y:g}" width="{min(dash, x + w - at):g}" height="{thickness}" fill="{color}"/>\n'
            at += step
    for edge_x in (x, x + w - thickness):
        at = y + step
        while at < y + h - thickness:
            body += f'  <rect x="{edge_x:g}" y="{at:g}" width="{thickness}" height="{min(dash, y + h - thickness - at):g}" fill="{color}"/>\n'
            at += step
    return body


def select():
    return fill(polygon([(7, 3.5), (7, 19), (10.8, 15.4), (13.6, 21), (16.2, 19.8), (13.5, 14.3), (18.5, 14.3)]))


def pencil():
    return (fill(polygon([(15.5, 4), (20, 8.5), (9.5, 19), (5, 14.5)]))
            + fill(polygon([(5, 14.5), (9.5, 19), (4, 20)]), RED)
            + stroke("M 13.5 6 L 18 10.5", "#252525", 1.2))


def paint():
    bucket = polygon([(4.5, 10.5), (11, 4), (17.5, 10.5), (11, 17)])
    return (fill(bucket)
            + stroke("M 8 7.5 L 6.5 6 A 2 2 0 0 1 9.3 3.2 L 11 5", GLYPH, 1.6)
            + fill("M 17.5 10.5 C 19.5 13 21 15.5 21 17 A 2.5 2.5 0 0 1 16 17 C 16 15.5 16.8 13 17.5 10.5 Z", YELLOW)
            + fill(polygon([(4.5, 10.5), (17.5, 10.5), (11, 17)]), YELLOW))


def text():
    return (fill(polygon([(5, 4), (19, 4), (19, 7.5), (13.8, 7.5), (13.8, 20), (10.2, 20), (10.2, 7.5), (5, 7.5)])))


def shape():
    return (f'  <path d="{rounded(3.5, 4.5, 12, 10, 2)}" fill="none" stroke="{GLYPH}" stroke-width="1.8"/>\n'
            + circle(15.5, 15.5, 5.5, ACCENT))


def arrow():
    return (stroke("M 5 19 L 16 8", GLYPH, 2.2)
            + fill(polygon([(20, 4), (18.2, 12.4), (11.6, 5.8)])))


def callout():
    return fill(rounded(3, 4, 18, 12.5, 4) + " " + polygon([(7, 15), (12, 15), (6.5, 20.5)]))


def marker():
    return (f'  <rect x="3" y="16.5" width="18" height="4" fill="{YELLOW}" opacity="0.85"/>\n'
            + fill(polygon([(13, 3.5), (18, 8.5), (11, 15.5), (6, 10.5)]))
            + fill(polygon([(6, 10.5), (11, 15.5), (8.5, 17), (4.5, 13)]), YELLOW))


def line():
    return stroke("M 5.5 18.5 L 18.5 5.5", GLYPH, 2.2) + circle(5.5, 18.5, 2.4) + circle(18.5, 5.5, 2.4)


def blur():
    body = ""
    for row in range(4):
        for column in range(4):
            opacity = 0.25 + 0.25 * ((row + column) % 4)
            body += circle(5 + column * 4.7, 5 + row * 4.7, 1.9, GLYPH, f"{opacity:g}")
    return body


def eraser():
    return (fill(polygon([(14, 3.5), (20.5, 10), (13.5, 17), (7, 10.5)]), RED)
            + fill(polygon([(7, 10.5), (13.5, 17), (10.5, 20), (7, 20), (4, 17), (4, 13.5)]))
            + stroke("M 10 20 L 20 20", DIM, 1.4))


def marquee():
    return dashed_rectangle(3, 5, 18, 14)


def crop():
    return (stroke("M 7 2.5 L 7 17 L 21.5 17", GLYPH, 2.2)
            + stroke("M 2.5 7 L 17 7 L 17 21.5", GLYPH, 2.2))


def spotlight():
    return (fill(rounded(2.5, 3.5, 19, 17, 2.5), DIM, "0.55")
            + circle(12, 12, 5.5, GLYPH)
            + ring(12, 12, 5.5, ACCENT, 1.4))


def numbering():
    one = polygon([(10.3, 8.6), (12.6, 6.8), (14.2, 6.8), (14.2, 17.2), (12.1, 17.2), (12.1, 9.6), (10.9, 10.5)])
    return circle(12, 12, 9, ACCENT) + fill(one)


def stamp():
    return (circle(12, 5.5, 3.2)
            + fill(polygon([(10.4, 8), (13.6, 8), (14.4, 13), (9.6, 13)]))
            + fill(rounded(4, 13, 16, 4.5, 1.2))
            + f'  <rect x="5" y="19" width="14" height="1.8" fill="{RED}"/>\n')


def copyright():
    # A ring with an open C inside.
    return (stroke("M 3.5 12 A 8.5 8.5 0 1 0 20.5 12 A 8.5 8.5 0 1 0 3.5 12")
            + stroke("M 15.2 9.2 A 4 4 0 1 0 15.2 14.8", ACCENT))


def image():
    # A framed picture: a hill under the sun.
    return (stroke(rounded(3.5, 5, 17, 14, 1.5))
            + fill(polygon([(5, 17.5), (10, 11), (13.5, 15), (15.5, 13), (19, 17.5)]))
            + circle(16, 8.8, 1.7, YELLOW))


TOOLS = {
    "Tool_Select": select,
    "Tool_Pencil": pencil,
    "Tool_Paint": paint,
    "Tool_Text": text,
    "Tool_Shape": shape,
    "Tool_Arrow": arrow,
    "Tool_Callout": callout,
    "Tool_Marker": marker,
    "Tool_Line": line,
    "Tool_Blur": blur,
    "Tool_Eraser": eraser,
    "Tool_Marquee": marquee,
    "Tool_Crop": crop,
    "Tool_Spotlight": spotlight,
    "Tool_Numbering": numbering,
    "Tool_Stamp": stamp,
    "Tool_Copyright": copyright,
    "Tool_Image": image,
}

if __name__ == "__main__":
    for name, draw in TOOLS.items():
        svg(name, SIZE, draw(), HERE)
