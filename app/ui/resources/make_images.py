#!/usr/bin/env python3
"""Draws the main application's control pictures of resources/ as SVG and
writes them beside this script: the selection check box ("Select_bt_..."),
the quick-preview close button ("Quick_Preview_Cancel_...") and the close
button of heads-up panels ("hud_titlebar-close"). The style of the shared
pictures: flat shapes, the accent blue, white glyphs.
Run it again after changing a drawing; the output is committed.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
# The style and the writer of the shared pictures.
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "shared", "ui", "resources"))
import make_images as shared  # noqa: E402

ACCENT = shared.ACCENT
ACCENT_DARK = shared.ACCENT_DARK


def svg(name, size, body):
    shared.svg(name, size, body, HERE)


def cross(c, half, color, width):
    return (f'  <line x1="{c - half}" y1="{c - half}" x2="{c + half}" y2="{c + half}" stroke="{color}" '
            f'stroke-width="{width}" stroke-linecap="round"/>\n'
            f'  <line x1="{c - half}" y1="{c + half}" x2="{c + half}" y2="{c - half}" stroke="{color}" '
            f'stroke-width="{width}" stroke-linecap="round"/>\n')


def check(color):
    return (f'  <path d="M 5 9.4 L 7.8 12.2 L 13 6.2" fill="none" stroke="{color}" stroke-width="2" '
            'stroke-linecap="round" stroke-linejoin="round"/>\n')


def main():
    svg("Select_bt_normal", (18, 18),
        '  <circle cx="9" cy="9" r="8" fill="#1f1f22" fill-opacity="0.6" stroke="#9aa0aa" stroke-width="1.5"/>\n')
    svg("Select_bt_active", (18, 18),
        f'  <circle cx="9" cy="9" r="8.5" fill="{ACCENT}"/>\n' + check("#ffffff"))
    svg("Select_bt_press", (18, 18),
        f'  <circle cx="9" cy="9" r="8.5" fill="{ACCENT_DARK}"/>\n' + check("#c8d6f0"))

    for state, fill in (("Normal", "#6b6f76"), ("Hover", "#8f949c"), ("Pressed", "#4a4d52")):
        svg("Quick_Preview_Cancel_" + state, (16, 16),
            f'  <circle cx="8" cy="8" r="7.5" fill="{fill}"/>\n' + cross(8, 3, "#ffffff", 1.8))

    svg("hud_titlebar-close", (13, 13),
        '  <circle cx="6.5" cy="6.5" r="6" fill="#5a5a5e"/>\n' + cross(6.5, 2.4, "#1a1a1a", 1.6))


if __name__ == "__main__":
    main()
