#!/usr/bin/env python3
"""Draws the callout and badge artwork of the annotations as SVG files beside
this script. Run it again after changing a drawing; the output is committed.

Callouts (path styles) hold "body", "tail", "tailtip" and "glossy_body";
their tails hang below the body, the tip at the tail's end. Bang and Pow are
pictures. The badges hold their outline as "Layer_1".
"""

import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))


def write(name, width, height, content):
    with open(os.path.join(HERE, name + ".svg"), "w", encoding="utf-8") as out:
        out.write('<?xml version="1.0" encoding="UTF-8"?>\n')
        out.write(f'<svg xmlns="http://www.w3.org/2000/svg" version="1.1" width="{width}" '
                  f'height="{height}" viewBox="0 0 {width} {height}">\n')
        out.write(content)
        out.write("</svg>\n")


def number(value):
    text = f"{value:.2f}".rstrip("0").rstrip(".")
    return "0" if text == "-0" else text


def polygon(points):
    head, *rest = points
    return f"M{number(head[0])},{number(head[1])} " + " ".join(
        f"L{number(x)},{number(y)}" for x, y in rest) + " Z"


def ellipse_path(cx, cy, rx, ry):
    # Four cubic quarters.
    k = 0.5523
    return (f"M{number(cx + rx)},{number(cy)} "
            f"C{number(cx + rx)},{number(cy + k * ry)} {number(cx + k * rx)},{number(cy + ry)} "
            f"{number(cx)},{number(cy + ry)} "
            f"C{number(cx - k * rx)},{number(cy + ry)} {number(cx - rx)},{number(cy + k * ry)} "
            f"{number(cx - rx)},{number(cy)} "
            f"C{number(cx - rx)},{number(cy - k * ry)} {number(cx - k * rx)},{number(cy - ry)} "
            f"{number(cx)},{number(cy - ry)} "
            f"C{number(cx + k * rx)},{number(cy - ry)} {number(cx + rx)},{number(cy - k * ry)} "
            f"{number(cx + rx)},{number(cy)} Z")


def rounded_rect_path(x, y, w, h, r):
    k = 0.5523 * r
    return (f"M{number(x + r)},{number(y)} H{number(x + w - r)} "
            f"C{number(x + w - r + k)},{number(y)} {number(x + w)},{number(y + r - k)} {number(x + w)},{number(y + r)} "
            f"V{number(y + h - r)} "
            f"C{number(x + w)},{number(y + h - r + k)} {number(x + w - r + k)},{number(y + h)} "
            f"{number(x + w - r)},{number(y + h)} H{number(x + r)} "
            f"C{number(x + r - k)},{number(y + h)} {number(x)},{number(y + h - r + k)} {number(x)},{number(y + h - r)} "
            f"V{number(y + r)} C{number(x)},{number(y + r - k)} {number(x + r - k)},{number(y)} {number(x + r)},{number(y)} Z")


def cloud_path(cx, cy, rx, ry, bumps):
    # Bumps as cubic arcs bulging outwards between points on an ellipse.
    points = [(cx + rx * math.cos(2 * math.pi * i / bumps), cy + ry * math.sin(2 * math.pi * i / bumps))
              for i in range(bumps)]
    path = f"M{number(points[0][0])},{number(points[0][1])} "
    for i in range(bumps):
        a = points[i]
        b = points[(i + 1) % bumps]
        mid = 2 * math.pi * (i + 0.5) / bumps
        out = (cx + rx * 1.28 * math.cos(mid), cy + ry * 1.28 * math.sin(mid))
        c1 = (a[0] + (out[0] - a[0]) * 0.9, a[1] + (out[1] - a[1]) * 0.9)
        c2 = (b[0] + (out[0] - b[0]) * 0.9, b[1] + (out[1] - b[1]) * 0.9)
        path += (f"C{number(c1[0])},{number(c1[1])} {number(c2[0])},{number(c2[1])} "
                 f"{number(b[0])},{number(b[1])} ")
    return path + "Z"


def star(cx, cy, outer, inner, spikes, turn=0.0):
    points = []
    for i in range(2 * spikes):
        radius = outer if i % 2 == 0 else inner
        a = math.pi * i / spikes + turn
        points.append((cx + radius * math.cos(a), cy + radius * math.sin(a)))
    return points


def dots(points):
    return " ".join(ellipse_path(x, y, r, r) for x, y, r in points)


def callout(name, body, tail, tip, gloss):
    write(name, 200, 170,
          f'  <path id="body" d="{body}" fill="#ffffff" stroke="#000000"/>\n'
          f'  <path id="tail" d="{tail}" fill="#ffffff" stroke="#000000"/>\n'
          f'  <circle id="tailtip" cx="{number(tip[0])}" cy="{number(tip[1])}" r="1" fill="none"/>\n'
          f'  <g id="glossy_body"><path d="{gloss}" fill="#ffffff" fill-opacity="0.5"/></g>\n')


WIDE_GLOSS = rounded_rect_path(12, 8, 176, 40, 14)
ROUND_GLOSS = ellipse_path(100, 34, 70, 20)

callout("Rectangular", rounded_rect_path(0, 0, 200, 120, 16), polygon([(60, 110), (100, 110), (48, 170)]),
        (48, 170), WIDE_GLOSS)
callout("Circular", ellipse_path(100, 60, 100, 60), polygon([(62, 100), (100, 112), (44, 170)]), (44, 170),
        ROUND_GLOSS)
callout("DottedCloud", cloud_path(100, 60, 82, 44, 11), dots([(62, 128, 10), (50, 150, 7), (42, 165, 5)]),
        (42, 165), ROUND_GLOSS)
callout("DottedCircular", ellipse_path(100, 60, 100, 60), dots([(64, 132, 10), (52, 152, 7), (44, 165, 5)]),
        (44, 165), ROUND_GLOSS)
callout("Cloud", cloud_path(100, 60, 82, 44, 11), polygon([(70, 96), (104, 100), (46, 170)]), (46, 170),
        ROUND_GLOSS)
callout("SharpEdged",
        polygon([(0, 8), (40, 0), (72, 10), (110, 0), (150, 8), (200, 0), (190, 40), (200, 70), (186, 120),
                 (140, 112), (100, 120), (60, 112), (10, 120), (16, 80), (0, 44)]),
        polygon([(60, 108), (100, 108), (40, 170)]), (40, 170), WIDE_GLOSS)

write("Bang", 200, 160,
      f'  <path d="{polygon(star(100, 80, 96, 52, 12))}" fill="#ffd400" stroke="#d41c00" stroke-width="4"/>\n'
      f'  <path d="{polygon(star(100, 80, 60, 34, 12, 0.2))}" fill="#ff8a00"/>\n'
      f'  <path d="{polygon([(92, 40), (110, 40), (104, 96), (98, 96)])} {ellipse_path(101, 112, 8, 8)}" '
      'fill="#d41c00"/>\n')
write("Pow", 200, 160,
      f'  <path d="{polygon(star(100, 80, 96, 60, 9, 0.15))}" fill="#e8202a" stroke="#7a0010" stroke-width="4"/>\n'
      f'  <path d="{polygon(star(100, 80, 64, 40, 9, 0.5))}" fill="#ffe14a"/>\n'
      f'  <path d="{ellipse_path(100, 80, 22, 22)}" fill="#e8202a"/>\n')

# Badges: 01 circular, 02 square, 03 with a pointer on its right side.
write("Numbering01", 64, 64, f'  <path id="Layer_1" d="{ellipse_path(32, 32, 32, 32)}" fill="#d0021b"/>\n')
write("Numbering02", 64, 64, f'  <path id="Layer_1" d="{rounded_rect_path(0, 0, 64, 64, 10)}" fill="#d0021b"/>\n')
write("Numbering03", 88, 64,
      f'  <path id="Layer_1" d="M32,0 H56 L88,32 L56,64 H32 '
      f'C14.33,64 0,49.67 0,32 C0,14.33 14.33,0 32,0 Z" fill="#d0021b"/>\n')
