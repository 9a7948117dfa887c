#!/usr/bin/env python3
"""Draws the built-in browser's pictures as SVG and writes them beside this
script: back and forward, reload and stop, the three captures (a page
element, an area, the whole page), the PDF export and the search glyph of
the address field, each in the active window's look and, with the suffix
"_Deactive", dimmed for an inactive window. The style of the top bar:
rounded plates in slate blue with white glyphs.
Run it again after changing a drawing; the output is committed.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "shared", "ui", "resources"))
import make_images as shared  # noqa: E402

W = "#ffffff"
DIM = "#8a94a3"
DIM_PLATE = "#262d38"


def stroke(d, color, width=1.8, extra=""):
    return (f'  <path d="{d}" fill="none" stroke="{color}" stroke-width="{width}" '
            f'stroke-linecap="round" stroke-linejoin="round"{extra}/>\n')


def fill(d, color):
    return f'  <path d="{d}" fill="{color}"/>\n'


def plate(color):
    return f'  <path d="{shared.rounded(1, 1, 26, 26, 6)}" fill="{color}"/>\n'


DASH = ' stroke-dasharray="2.6 2"'

GLYPHS = {
    "Previous": lambda c: stroke("M 16.5 8 L 10.5 14 L 16.5 20", c, 2.2),
    "Next": lambda c: stroke("M 11.5 8 L 17.5 14 L 11.5 20", c, 2.2),
    "Refresh": lambda c: stroke("M 19.5 11 A 6 6 0 1 0 20 15.5", c) + stroke("M 19.8 7.2 L 19.8 11.2 L 15.8 11.2", c),
    "Cancel_Normal": lambda c: stroke("M 9.5 9.5 L 18.5 18.5 M 18.5 9.5 L 9.5 18.5", c, 2.0),
    "DOM": lambda c: stroke(shared.rounded(6.5, 6.5, 15, 15, 1.5), c, 1.4)
    + stroke(shared.rounded(9.5, 9.5, 9, 6, 1), c, 1.6, DASH) + stroke("M 15 17 L 19 21.5 M 15 17 L 15 22 L 16.6 20.4", c, 1.4),
    "Area": lambda c: stroke(shared.rounded(6.5, 8, 15, 12, 0.8), c, 1.8, DASH),
    "Snap_Image": lambda c: stroke(shared.rounded(8.5, 5.5, 11, 17, 1.2), c, 1.5)
    + stroke("M 11 9.5 L 17 9.5 M 11 12.5 L 17 12.5 M 11 15.5 L 17 15.5 M 11 18.5 L 15 18.5", c, 1.2),
    "PDF": lambda c: stroke("M 9 5.5 L 16 5.5 L 20 9.5 L 20 22.5 L 9 22.5 Z M 16 5.5 L 16 9.5 L 20 9.5", c, 1.4)
    + stroke("M 11.5 18.5 L 11.5 14 L 13 14 A 1.2 1.2 0 0 1 13 16.4 L 11.5 16.4 M 15 14 L 15 18.5 M 15 14 L 17.5 14 "
             "M 15 16.2 L 17 16.2", c, 1.1),
    "SearchMenu": lambda c: f'  <circle cx="12.5" cy="12.5" r="5" fill="none" stroke="{c}" stroke-width="1.8"/>\n'
    + stroke("M 16.2 16.2 L 20.5 20.5", c),
}


def main():
    for name, glyph in GLYPHS.items():
        shared.svg(name, (28, 28), plate(shared.PLATE) + glyph(W), HERE)
        shared.svg(name + "_Deactive", (28, 28), plate(DIM_PLATE) + glyph(DIM), HERE)


if __name__ == "__main__":
    main()
