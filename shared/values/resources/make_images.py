#!/usr/bin/env python3
"""Draws the shared images of resources/ and writes them beside this script.

NotAvailable.tiff: the picture a document shows when it has no thumbnail,
a 64 x 48 dark card with a light frame and a struck-through circle.
Run it again after changing the drawing; the output is committed.
"""
import math
import os
import struct

WIDTH, HEIGHT = 64, 48
BACKGROUND = (37, 37, 37, 255)
FOREGROUND = (160, 160, 160, 255)


def pixel(x, y):
    cx, cy = WIDTH / 2, HEIGHT / 2
    if x < 2 or y < 2 or x >= WIDTH - 2 or y >= HEIGHT - 2:
        return FOREGROUND
    distance = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
    if 12 <= distance <= 15:
        return FOREGROUND
    # The stroke from the top left to the bottom right of the circle.
    if distance < 15 and abs((x + 0.5 - cx) - (y + 0.5 - cy)) <= 2.5:
        return FOREGROUND
    return BACKGROUND


def tiff(width, height, rgba):
    """An uncompressed, single-strip RGBA baseline TIFF (little endian)."""
    entries = [
        (256, 3, 1, width),            # ImageWidth
        (257, 3, 1, height),           # ImageLength
        (258, 3, 4, None),             # BitsPerSample -> 8,8,8,8
        (259, 3, 1, 1),                # Compression: none
        (262, 3, 1, 2),                # Photometric: RGB
        (273, 4, 1, None),             # StripOffsets
        (277, 3, 1, 4),                # SamplesPerPixel
        (278, 3, 1, height),           # RowsPerStrip
        (279, 4, 1, len(rgba)),        # StripByteCounts
        (284, 3, 1, 1),                # PlanarConfiguration: chunky
        (338, 3, 1, 2),                # ExtraSamples: unassociated alpha
    ]
    ifd_offset = 8
    ifd_size = 2 + 12 * len(entries) + 4
    bits_offset = ifd_offset + ifd_size
    data_offset = bits_offset + 8
    out = bytearray(b"II*\x00" + struct.pack("<I", ifd_offset))
    out += struct.pack("<H", len(entries))
    for tag, kind, count, value in entries:
        if tag == 258:
            value = bits_offset
        elif tag == 273:
            value = data_offset
        if kind == 3 and count == 1:
            out += struct.pack("<HHIHH", tag, kind, count, value, 0)
        else:
            out += struct.pack("<HHII", tag, kind, count, value)
    out += struct.pack("<I", 0)
    out += struct.pack("<4H", 8, 8, 8, 8)
    out += rgba
    return bytes(out)


def main():
    rgba = bytearray()
    for y in range(HEIGHT):
        for x in range(WIDTH):
            rgba += bytes(pixel(x, y))
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "NotAvailable.tiff")
    with open(path, "wb") as f:
        f.write(tiff(WIDTH, HEIGHT, bytes(rgba)))


if __name__ == "__main__":
    main()
