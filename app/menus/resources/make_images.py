#!/usr/bin/env python3
"""Draws the record menu's pictures as SVG and writes them beside this
script: recording the whole screen or an area, a phone, and mail. The style of the
shared pictures. Run it again after changing a drawing; the output is committed.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "shared", "ui", "resources"))
import make_images as shared  # noqa: E402

GREY = "#6b7280"


def outline(d, dash=""):
    return (f'  <path d="{d}" fill="none" stroke="{GREY}" stroke-width="1.4" stroke-linejoin="round"{dash}/>\n')


def main():
    dot = f'  <circle cx="8" cy="8" r="2.2" fill="{shared.RED}"/>\n'
    shared.svg("Record_Fullscreen_Normal", (16, 16), outline(shared.rounded(1.5, 3, 13, 9, 1.2)) + dot, HERE)
    shared.svg("Record_Selection_Normal", (16, 16),
               outline(shared.rounded(2.5, 3.5, 11, 9, 0.6), ' stroke-dasharray="2.2 1.6"') + dot, HERE)
    shared.svg("Mobile_icon", (16, 16),
               outline(shared.rounded(4.5, 1.5, 7, 13, 1.5)) + f'  <circle cx="8" cy="12" r="0.9" fill="{GREY}"/>\n', HERE)
    shared.svg("Mail", (16, 16), outline(shared.rounded(1.5, 3.5, 13, 9, 1.2)) + outline("M 2 4.5 L 8 9 L 14 4.5"), HERE)


if __name__ == "__main__":
    main()
