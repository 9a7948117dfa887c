#!/usr/bin/env python3
"""Draws the interface pictures of resources/ as SVG and writes them beside
this script: the six check box states ("CheckBox01"...) and the pictures of
the permission guidance ("image_microphone"...). One flat style: rounded
plates in slate blue, white glyphs, the accent blue of the controls.
Run it again after changing a drawing; the output is committed.
"""
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ACCENT = "#3676db"
ACCENT_DARK = "#2a5db0"
PLATE = "#2f3a4a"
GLYPH = "#ffffff"
RED = "#e0474c"


def rounded(x, y, w, h, r):
    """A closed rounded rectangle as path data (the reader's rects have no
    radii); the radius is at most half the width and half the height."""
    r = min(r, w / 2, h / 2)
    return (f"M {x + r} {y} L {x + w - r} {y} A {r} {r} 0 0 1 {x + w} {y + r} "
            f"L {x + w} {y + h - r} A {r} {r} 0 0 1 {x + w - r} {y + h} "
            f"L {x + r} {y + h} A {r} {r} 0 0 1 {x} {y + h - r} "
            f"L {x} {y + r} A {r} {r} 0 0 1 {x + r} {y} Z")


def svg(name, size, body, folder=HERE, defs=""):
    """Writes the picture name.svg of the size (points) into the folder, with
    the definitions (gradients) it refers to."""
    w, h = size
    defs = f"<defs>{defs}</defs>\n" if defs else ""
    text = (f'<?xml version="1.0" encoding="UTF-8"?>\n'
            f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            f'{defs}{body}</svg>\n')
    with open(os.path.join(folder, name + ".svg"), "w", encoding="utf-8") as out:
        out.write(text)


def png(path, width, height, pixel, folder=HERE):
    """Writes the RGBA picture of the size (pixels) to the path in the folder;
    pixel(x, y) gives the four bytes of each pixel."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(pixel(x, y))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    with open(os.path.join(folder, path), "wb") as out:
        out.write(data)


def check_box(name, fill, stroke, checked, opacity):
    body = f'  <g opacity="{opacity}">\n'
    body += f'    <path d="{rounded(0.5, 0.5, 13, 13, 3)}" fill="{fill}" stroke="{stroke}" stroke-width="1"/>\n'
    if checked:
        body += ('    <path d="M 3.5 7.2 L 6 9.8 L 10.6 4.2" fill="none" stroke="#ffffff" '
                 'stroke-width="2" stroke-linecap="round" stroke-linejoin="round"/>\n')
    body += "  </g>\n"
    svg(name, (14, 14), body)


def plate():
    return f'  <path d="{rounded(2, 2, 60, 60, 12)}" fill="{PLATE}"/>\n'


def microphone(cx, cy, scale=1.0, color=GLYPH):
    s = scale
    return (f'  <path d="{rounded(cx - 6 * s, cy - 16 * s, 12 * s, 22 * s, 6 * s)}" fill="{color}"/>\n'
            f'  <path d="M {cx - 11 * s} {cy} A {11 * s} {11 * s} 0 0 0 {cx + 11 * s} {cy}" fill="none" '
            f'stroke="{color}" stroke-width="{2.5 * s}" stroke-linecap="round"/>\n'
            f'  <line x1="{cx}" y1="{cy + 11 * s}" x2="{cx}" y2="{cy + 17 * s}" stroke="{color}" '
            f'stroke-width="{2.5 * s}" stroke-linecap="round"/>\n'
            f'  <line x1="{cx - 6 * s}" y1="{cy + 17 * s}" x2="{cx + 6 * s}" y2="{cy + 17 * s}" stroke="{color}" '
            f'stroke-width="{2.5 * s}" stroke-linecap="round"/>\n')


def camera(cx, cy, scale=1.0):
    s = scale
    return (f'  <path d="{rounded(cx - 18 * s, cy - 11 * s, 26 * s, 22 * s, 4 * s)}" fill="{GLYPH}"/>\n'
            f'  <polygon points="{cx + 10 * s},{cy - 4 * s} {cx + 19 * s},{cy - 10 * s} {cx + 19 * s},{cy + 10 * s} '
            f'{cx + 10 * s},{cy + 4 * s}" fill="{GLYPH}"/>\n'
            f'  <circle cx="{cx - 5 * s}" cy="{cy}" r="{5 * s}" fill="{PLATE}"/>\n')


def screen(cx, cy, scale=1.0):
    s = scale
    return (f'  <path d="{rounded(cx - 20 * s, cy - 15 * s, 40 * s, 27 * s, 3 * s)}" fill="none" stroke="{GLYPH}" '
            f'stroke-width="{3 * s}"/>\n'
            f'  <line x1="{cx}" y1="{cy + 12 * s}" x2="{cx}" y2="{cy + 18 * s}" stroke="{GLYPH}" '
            f'stroke-width="{3 * s}"/>\n'
            f'  <line x1="{cx - 9 * s}" y1="{cy + 19 * s}" x2="{cx + 9 * s}" y2="{cy + 19 * s}" stroke="{GLYPH}" '
            f'stroke-width="{3 * s}" stroke-linecap="round"/>\n'
            f'  <circle cx="{cx}" cy="{cy - 1.5 * s}" r="{5 * s}" fill="{RED}"/>\n')


def badge(cx, cy, inner):
    """A small accent disc in a corner holding a second glyph."""
    return f'  <circle cx="{cx}" cy="{cy}" r="13" fill="{ACCENT}" stroke="{PLATE}" stroke-width="2"/>\n' + inner


def main():
    check_box("CheckBox01", "#2b2b2e", "#8a8f99", False, 1)
    check_box("CheckBox01_Checked", ACCENT, ACCENT, True, 1)
    check_box("CheckBox01_Pressed", "#1c1c1f", "#b0b5bf", False, 1)
    check_box("CheckBox01_Checked_Pressed", ACCENT_DARK, ACCENT_DARK, True, 1)
    check_box("CheckBox01_Inactive", "#2b2b2e", "#8a8f99", False, 0.4)
    check_box("CheckBox01_Checked_Inactive", ACCENT, ACCENT, True, 0.4)

    svg("image_microphone", (64, 64), plate() + microphone(32, 30))
    svg("image_camera", (64, 64), plate() + camera(31, 32))
    svg("image_camera_microphone", (64, 64),
        plate() + camera(27, 27, 0.85) + badge(46, 46, microphone(46, 45, 0.42)))
    svg("image_screen_recording", (64, 64), plate() + screen(32, 29))
    svg("image_screen_recording_mic", (64, 64),
        plate() + screen(28, 25, 0.85) + badge(46, 46, microphone(46, 45, 0.42)))
    svg("Image_screen_recording_camera", (64, 64),
        plate() + screen(28, 25, 0.85) + badge(46, 46, camera(46, 46, 0.42)))
    svg("image_camera_mic_screen_recording", (64, 64),
        plate() + screen(28, 25, 0.85) + badge(46, 46, camera(46, 46, 0.42))
        + badge(18, 47, microphone(18, 46, 0.42)))
    # Quitting from the panel: the panel strip with the status icon and a power sign.
    quit_body = plate()
    quit_body += f'  <path d="{rounded(8, 10, 48, 10, 3)}" fill="#5b6b82"/>\n'
    quit_body += f'  <circle cx="44" cy="15" r="3" fill="{GLYPH}"/>\n'
    quit_body += ('  <path d="M 24.5 33 A 11 11 0 1 0 39.5 33" fill="none" stroke="#ffffff" stroke-width="3.5" '
                  'stroke-linecap="round"/>\n')
    quit_body += ('  <line x1="32" y1="28" x2="32" y2="40" stroke="#ffffff" stroke-width="3.5" '
                  'stroke-linecap="round"/>\n')
    svg("quit_pixmosa", (64, 64), quit_body)


if __name__ == "__main__":
    main()
