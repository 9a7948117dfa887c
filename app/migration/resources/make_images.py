#!/usr/bin/env python3
"""Draws the transfer animation of the migration screen as SVG frames and
writes them beside this script: "Migration1" to "Migration55", pages flying
along a beam from the earlier library (left) to the new one (right), in the
branding blue. Run it again after changing the drawing; the output is
committed.
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
# The writer of the shared pictures.
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "shared", "ui", "resources"))
import make_images as shared  # noqa: E402

FRAMES = 55
WIDTH, HEIGHT = 384, 64
PAGES = 5
BRANDING = "#1291ff"


def page(x, y, opacity):
    """A small sheet with a folded corner, centred on (x, y)."""
    left, top = x - 9, y - 12
    return (f'  <path d="M{left:.2f} {top:.2f} h12 l6 6 v18 h-18 z" fill="{BRANDING}" '
            f'fill-opacity="{opacity:.2f}"/>\n'
            f'  <path d="M{left + 12:.2f} {top:.2f} v6 h6" fill="none" stroke="white" '
            f'stroke-opacity="{opacity:.2f}" stroke-width="1.5"/>\n')


def frame(index):
    phase = index / FRAMES
    body = (f'  <line x1="8" y1="{HEIGHT / 2}" x2="{WIDTH - 8}" y2="{HEIGHT / 2}" stroke="{BRANDING}" '
            f'stroke-opacity="0.35" stroke-width="2" stroke-dasharray="6 6" '
            f'stroke-dashoffset="{-phase * 12 * 4:.2f}"/>\n')
    for n in range(PAGES):
        t = (phase + n / PAGES) % 1.0
        x = 20 + t * (WIDTH - 40)
        # A gentle arc, highest in the middle; pages fade in and out at the ends.
        y = HEIGHT / 2 - math.sin(t * math.pi) * 14
        opacity = min(1.0, math.sin(t * math.pi) * 1.6)
        body += page(x, y, opacity)
    return body


def main():
    for index in range(FRAMES):
        shared.svg(f"Migration{index + 1}", (WIDTH, HEIGHT), frame(index), HERE)


if __name__ == "__main__":
    main()
