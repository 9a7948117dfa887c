#!/usr/bin/env python3
"""Draws the pictures the gallery hands to the controls that take pictures
from their host (the zoom slider's bar, a spinner, an image sequence, the
count-down's camera) and writes them beside this script. The output is
committed; run it again after changing a drawing.
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
# The writer of the shared pictures.
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "shared", "ui", "resources"))
import make_images as shared  # noqa: E402

ACCENT = "#1cb2fe"


def write(name, width, height, body):
    shared.svg(name, (width, height), body, HERE)


def main():
    write("GalleryZoomCompleted", 8, 4, f'<rect x="0" y="0" width="8" height="4" fill="{ACCENT}"/>')
    write("GalleryZoomRemaining", 8, 4, '<rect x="0" y="0" width="8" height="4" fill="#4a4a4a"/>')
    # A ring with a gap, to spin.
    write("GallerySpinner", 24, 24,
          '<path d="M12 2 A10 10 0 1 1 2 12" fill="none" stroke="#ffffff" stroke-width="3" '
          'stroke-linecap="round"/>')
    # Four frames of a dot going round.
    for frame in range(4):
        angle = frame * math.pi / 2
        x = 12 + 7 * math.cos(angle)
        y = 12 + 7 * math.sin(angle)
        write(f"GalleryFrame{frame}", 24, 24,
              f'<circle cx="12" cy="12" r="10" fill="#2c2c2c"/>'
              f'<circle cx="{x:.2f}" cy="{y:.2f}" r="3" fill="{ACCENT}"/>')
    camera = ('<path d="M6 12 H14 L17 8 H27 L30 12 H38 V36 H6 Z" fill="{fill}"/>'
              '<circle cx="22" cy="23" r="8" fill="#1e1e1e"/><circle cx="22" cy="23" r="5" fill="{lens}"/>')
    write("GalleryCamera", 44, 44, camera.format(fill="#8c8c8c", lens="#5a5a5a"))
    write("GalleryCameraLit", 44, 44, camera.format(fill="#ffffff", lens=ACCENT))


if __name__ == "__main__":
    main()
