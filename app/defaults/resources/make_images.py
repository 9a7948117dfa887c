#!/usr/bin/env python3
"""Draws the preferences window's pictures and writes them beside this script:
the glyphs of the seven top-bar pane buttons ("Preferences_TopBar_...") and
the row pictures of the Sharing pane's accounts, one neutral glyph per kind of
site: a server, a photo, a play triangle, a note, a post, a box and a cloud.
One style: flat light-grey shapes on a transparent ground for the top bar,
white glyphs on the slate plate of the shared pictures for the rows, so both
read in a single colour too. The photo row picture is a PNG ("flickrIcon.png"
is the name the accounts list asks for); the others are SVG.
Run it again after changing a drawing; the output is committed.
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
# The style and the writer of the shared pictures.
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "shared", "ui", "resources"))
import make_images as shared  # noqa: E402

GLYPH = "#d9d9d9"
PLATE = shared.PLATE
WHITE = shared.GLYPH
rounded = shared.rounded


def svg(name, size, body):
    shared.svg(name, size, body, HERE)


def stroke(d, color=GLYPH, width=2.0):
    return (f'  <path d="{d}" fill="none" stroke="{color}" stroke-width="{width}" '
            'stroke-linecap="round" stroke-linejoin="round"/>\n')


def fill(d, color=GLYPH):
    return f'  <path d="{d}" fill="{color}"/>\n'


def punched(d, holes, color=GLYPH):
    """The shape with the holes cut out of it, so the ground shows through."""
    return f'  <path d="{d} {" ".join(holes)}" fill="{color}" fill-rule="evenodd"/>\n'


def disc(cx, cy, r):
    return f"M {cx - r} {cy} A {r} {r} 0 0 1 {cx + r} {cy} A {r} {r} 0 0 1 {cx - r} {cy} Z"


def square(x, y, w, h):
    return f"M {x} {y} L {x + w} {y} L {x + w} {y + h} L {x} {y + h} Z"


def circle(cx, cy, r, color=GLYPH):
    return f'  <circle cx="{cx}" cy="{cy}" r="{r}" fill="{color}"/>\n'


def ring(cx, cy, r, color=GLYPH, width=2.0):
    return f'  <circle cx="{cx}" cy="{cy}" r="{r}" fill="none" stroke="{color}" stroke-width="{width}"/>\n'


def points(pairs):
    return " ".join(f"{x:g},{y:g}" for x, y in pairs)


# The top bar: 32 x 32 glyphs.

def gear():
    teeth, outer, inner = 8, 13, 10
    pairs = []
    for i in range(teeth * 4):
        angle = math.pi * 2 * i / (teeth * 4) - math.pi / 2
        radius = outer if i % 4 in (0, 1) else inner
        pairs.append((round(16 + radius * math.cos(angle), 2), round(16 + radius * math.sin(angle), 2)))
    outline = "M " + " L ".join(f"{x:g} {y:g}" for x, y in pairs) + " Z"
    return punched(outline, [disc(16, 16, 4.5)])


def camera():
    return (punched(rounded(3, 9, 26, 18, 3.5), [disc(16, 18, 6.5)]) + fill(rounded(11, 5, 10, 6, 2))
            + circle(16, 18, 4))


def record():
    return ring(16, 16, 12, width=2.2) + circle(16, 16, 7)


def export():
    tray = "M 5 18 L 5 26 L 27 26 L 27 18"
    arrow = "M 16 20 L 16 5 M 10 11 L 16 5 L 22 11"
    return stroke(tray, width=2.4) + stroke(arrow, width=2.4)


def sharing():
    nodes = ((23, 8), (9, 16), (23, 24))
    links = f"M 23 8 L 9 16 L 23 24"
    return stroke(links, width=2) + "".join(circle(x, y, 4) for x, y in nodes)


def keyboard():
    keys = [square(5 + column * 4 - row, y, 2.6, 2.6) for row, y in enumerate((11, 15.5)) for column in range(6)]
    return punched(rounded(2, 8, 28, 17, 3), keys + [square(9, 20, 14, 2.4)])


def shield():
    outline = "M 16 3 L 27 7 L 27 15 C 27 22 22 27 16 29 C 10 27 5 22 5 15 L 5 7 Z"
    keyhole = "M 14.5 17 L 13.5 23 L 18.5 23 L 17.5 17 Z"
    return punched(outline, [disc(16, 14.5, 3.2), keyhole])


TOP_BAR = {
    "General": gear, "Capturing": camera, "Record": record, "Export": export,
    "Sharing": sharing, "ShortcutKeys": keyboard, "Security": shield,
}


# The account rows: 24 x 24, a white glyph on the slate plate.

def plate():
    return fill(rounded(0.5, 0.5, 23, 23, 5), PLATE)


def server():
    body = ""
    for y in (5, 13.5):
        body += fill(rounded(5, y, 14, 5.5, 1.5), WHITE)
        body += circle(8, y + 2.75, 1, PLATE) + f'  <rect x="11" y="{y + 2.1}" width="5.5" height="1.3" fill="{PLATE}"/>\n'
    return body


def play():
    return f'  <polygon points="{points(((9, 6.5), (18.5, 12), (9, 17.5)))}" fill="{WHITE}"/>\n'


def note():
    page = "M 6 4.5 L 14.5 4.5 L 18 8 L 18 19.5 L 6 19.5 Z"
    fold = "M 14.5 4.5 L 14.5 8 L 18 8"
    lines = "M 8.5 11 L 15.5 11 M 8.5 14 L 15.5 14 M 8.5 17 L 13 17"
    return fill(page, WHITE) + stroke(fold, PLATE, 1.2) + stroke(lines, PLATE, 1.3)


def post():
    bubble = rounded(4, 5, 16, 11.5, 2.5)
    tail = points(((7.5, 15), (12, 15), (7.5, 19.5)))
    lines = "M 7 9 L 17 9 M 7 12.5 L 14 12.5"
    return fill(bubble, WHITE) + f'  <polygon points="{tail}" fill="{WHITE}"/>\n' + stroke(lines, PLATE, 1.4)


def box():
    top = points(((12, 4.5), (19.5, 8), (12, 11.5), (4.5, 8)))
    left = points(((4.5, 9.6), (11.2, 12.8), (11.2, 20), (4.5, 16.6)))
    right = points(((19.5, 9.6), (12.8, 12.8), (12.8, 20), (19.5, 16.6)))
    return "".join(f'  <polygon points="{p}" fill="{WHITE}" fill-opacity="{o}"/>\n'
                   for p, o in ((top, 1), (left, 0.8), (right, 0.8)))


def cloud():
    d = ("M 7.5 17.5 A 3.5 3.5 0 0 1 7 10.6 A 5 5 0 0 1 16.4 9.2 "
         "A 4.2 4.2 0 0 1 17 17.5 Z")
    return fill(d, WHITE)


ROWS = {
    "Sharing24": server, "youtube24": play, "evernote": note,
    "tumblr_new": post, "dropbox": box, "GoogleDrive": cloud,
}


# The photo row picture, drawn point by point at twice the row's size.

def inside_rounded(x, y, left, top, right, bottom, r):
    if not (left <= x <= right and top <= y <= bottom):
        return False
    cx = min(max(x, left + r), right - r)
    cy = min(max(y, top + r), bottom - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def photo_colour(x, y):
    """The colour at (x, y) in row points (0 to 24), or None outside the plate."""
    if not inside_rounded(x, y, 0.5, 0.5, 23.5, 23.5, 5):
        return None
    frame = inside_rounded(x, y, 4.5, 6, 19.5, 18, 1.5)
    hole = inside_rounded(x, y, 6, 7.5, 18, 16.5, 0.5)
    sun = (x - 15) ** 2 + (y - 10.5) ** 2 <= 1.7 ** 2
    mountain = y <= 16.5 and y >= 16.5 - (4.6 - abs(x - 10) * 0.9) * 1.3 and x >= 6
    hill = y <= 16.5 and y >= 16.5 - (3 - abs(x - 15.5) * 0.9) and x <= 18
    glyph = (frame and not hole) or (hole and (sun or mountain or hill))
    return WHITE if glyph else PLATE


def photo_pixel(x, y, scale=2, samples=4):
    rgb = [0, 0, 0]
    covered = 0
    for i in range(samples):
        for j in range(samples):
            colour = photo_colour((x + (i + 0.5) / samples) / scale, (y + (j + 0.5) / samples) / scale)
            if colour is None:
                continue
            covered += 1
            for k in range(3):
                rgb[k] += int(colour[1 + 2 * k:3 + 2 * k], 16)
    if not covered:
        return bytes((0, 0, 0, 0))
    return bytes([round(c / covered) for c in rgb] + [round(255 * covered / samples ** 2)])


def main():
    for name, glyph in TOP_BAR.items():
        svg("Preferences_TopBar_" + name, (32, 32), glyph())
    for name, glyph in ROWS.items():
        svg(name, (24, 24), plate() + glyph())
    shared.png("flickrIcon.png", 48, 48, photo_pixel, HERE)


if __name__ == "__main__":
    main()
