#!/usr/bin/env python3
"""Draws the top bar's pictures as SVG and writes them beside this script:
every control's normal and pressed picture (the layout switches also
active), the area shapes, the pop-up arrows, the delay and shape menus'
items, the record item while recording and the publish item while
uploading. The style of the shared pictures: rounded plates in slate blue
with white glyphs, the accent blue for what is active or chosen.
Run it again after changing a drawing; the output is committed.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "shared", "ui", "resources"))
import make_images as shared  # noqa: E402

PLATE = shared.PLATE
PRESSED = "#1d2430"
ACCENT = shared.ACCENT
ACCENT_DARK = shared.ACCENT_DARK
RED = shared.RED
W = "#ffffff"


def stroke(d, color=W, width=1.8, extra=""):
    return (f'  <path d="{d}" fill="none" stroke="{color}" stroke-width="{width}" '
            f'stroke-linecap="round" stroke-linejoin="round"{extra}/>\n')


def fill(d, color=W):
    return f'  <path d="{d}" fill="{color}"/>\n'


def plate(color, size=28):
    return f'  <path d="{shared.rounded(1, 1, size - 2, size - 2, 6)}" fill="{color}"/>\n'


DASH = ' stroke-dasharray="2.6 2"'

GLYPHS = {
    "organizer": "".join(fill(shared.rounded(x, y, 5.5, 5.5, 1.2)) for x in (7.5, 15) for y in (7.5, 15)),
    "image_edit": stroke("M 8 20 L 9 16 L 17.5 7.5 L 20.5 10.5 L 12 19 Z") + stroke("M 15.5 9.5 L 18.5 12.5"),
    "video_edit": stroke(shared.rounded(6.5, 8, 15, 12, 1.5)) + "".join(
        fill(shared.rounded(x, y, 2, 2, 0.4)) for x in (8, 18) for y in (10, 13, 16)),
    "fullscreen": stroke(shared.rounded(6, 7.5, 16, 11, 1.5)) + stroke("M 11 21.5 L 17 21.5"),
    "rectangle": stroke(shared.rounded(7, 8.5, 14, 11, 0.8), extra=DASH),
    "circle": f'  <circle cx="14" cy="14" r="6.5" fill="none" stroke="{W}" stroke-width="1.8"{DASH}/>\n',
    "freehand": stroke("M 7 17 C 8 9 12 8 13.5 13 C 15 18 19 19 21 11", extra=DASH),
    "menu": stroke(shared.rounded(8, 6.5, 12, 15, 1.2)) + stroke("M 10.5 10.5 L 17.5 10.5 M 10.5 14 L 17.5 14 M 10.5 17.5 L 15 17.5"),
    "window": stroke(shared.rounded(6.5, 7.5, 15, 13, 1.5)) + stroke("M 6.5 11 L 21.5 11"),
    "record": f'  <circle cx="14" cy="14" r="5.5" fill="{RED}" stroke="{W}" stroke-width="1.6"/>\n',
    "web": '  <circle cx="14" cy="14" r="7" fill="none" stroke="#ffffff" stroke-width="1.6"/>\n'
           + stroke("M 7 14 L 21 14 M 14 7 C 10 10 10 18 14 21 C 18 18 18 10 14 7", width=1.4),
    "webcam": '  <circle cx="14" cy="12.5" r="5.5" fill="none" stroke="#ffffff" stroke-width="1.6"/>\n'
              '  <circle cx="14" cy="12.5" r="2" fill="#ffffff"/>\n' + stroke("M 10 21 L 18 21 M 14 18 L 14 21"),
    "zoom_in": '  <circle cx="12.5" cy="12.5" r="5" fill="none" stroke="#ffffff" stroke-width="1.8"/>\n'
               + stroke("M 16.2 16.2 L 20.5 20.5 M 10.3 12.5 L 14.7 12.5 M 12.5 10.3 L 12.5 14.7"),
    "zoom_out": '  <circle cx="12.5" cy="12.5" r="5" fill="none" stroke="#ffffff" stroke-width="1.8"/>\n'
                + stroke("M 16.2 16.2 L 20.5 20.5 M 10.3 12.5 L 14.7 12.5"),
    "zoom_actual": stroke("M 8.5 10 L 10 9 L 10 19 M 17.5 10 L 19 9 L 19 19") + fill("M 13.2 12 h 1.6 v 1.6 h -1.6 Z M 13.2 16 h 1.6 v 1.6 h -1.6 Z"),
    "front": stroke(shared.rounded(6.5, 6.5, 10, 10, 1.2), width=1.4) + fill(shared.rounded(11.5, 11.5, 10, 10, 1.2)),
    "back": fill(shared.rounded(6.5, 6.5, 10, 10, 1.2)) + stroke(shared.rounded(11.5, 11.5, 10, 10, 1.2), width=1.4),
    "share": stroke("M 9 14 L 9 20.5 L 19 20.5 L 19 14 M 14 16.5 L 14 7 M 10.5 10.5 L 14 7 L 17.5 10.5"),
    "send_to": stroke("M 7 14.5 L 21 8 L 16.5 21 L 13.5 16 Z M 13.5 16 L 21 8"),
    "info": '  <circle cx="14" cy="14" r="7" fill="none" stroke="#ffffff" stroke-width="1.6"/>\n'
            + stroke("M 14 13 L 14 18") + '  <circle cx="14" cy="10" r="1.1" fill="#ffffff"/>\n',
    "discord": stroke("M 8 9 L 20 9 L 20 17 L 13 17 L 9.5 20 L 9.5 17 L 8 17 Z"),
}


def button(name, glyph, pressed_name=None, active=False):
    """The normal and pressed pictures of a control (and, with active, the
    active pair of a layout switch)."""
    shared.svg(name + "_Normal" if pressed_name is None else name, (28, 28), plate(PLATE) + GLYPHS[glyph], HERE)
    shared.svg(pressed_name or name + "_Pressed", (28, 28), plate(PRESSED) + GLYPHS[glyph], HERE)


def pair(normal, pressed, glyph, colors=(PLATE, PRESSED)):
    shared.svg(normal, (28, 28), plate(colors[0]) + GLYPHS[glyph], HERE)
    shared.svg(pressed, (28, 28), plate(colors[1]) + GLYPHS[glyph], HERE)


def menu_item(name, body, chosen):
    color = ACCENT if chosen else "#6b7280"
    shared.svg(name, (16, 16), body(color), HERE)


def main():
    pair("Organizer_Normal", "Organizer_normal_Pressed", "organizer")
    pair("Organizer_Tab_Active", "Organizer_Tab_ActivePressed", "organizer", (ACCENT, ACCENT_DARK))
    pair("Image_Edit_Normal", "Image_Edit_Normal_Pressed", "image_edit")
    pair("Image_Edit_Active", "Image_Edit_Active_Pressed", "image_edit", (ACCENT, ACCENT_DARK))
    pair("Video_Edit_Normal", "Video_Edit_Normal_Pressed", "video_edit")
    pair("Video_Edit_Active", "Video_Edit_Active_Pressed", "video_edit", (ACCENT, ACCENT_DARK))
    pair("RectangleNormal", "RectanglePressed", "rectangle")
    pair("CircleNormal", "CirclePressed", "circle")
    pair("FreehandNormal", "FreehandPressed", "freehand")
    pair("Info_Normal", "Info_Pressed", "info")
    pair("Info_Active", "Info_ActivePressed", "info", (ACCENT, ACCENT_DARK))
    for name, glyph in (("FullScreen", "fullscreen"), ("MenuCapture", "menu"), ("Window", "window"),
                        ("Record", "record"), ("Web", "web"), ("WebCam", "webcam"), ("ZoomIn", "zoom_in"),
                        ("ZoomOut", "zoom_out"), ("ZoomActual", "zoom_actual"), ("Front", "front"),
                        ("Back", "back"), ("Share", "share"), ("Send-To", "send_to"), ("Discord", "discord")):
        button(name, glyph)
    shared.svg("RecordingInProgress", (28, 28), plate(RED) + GLYPHS["record"].replace(RED, W), HERE)
    shared.svg("Share_Upload", (28, 28), plate(ACCENT) + GLYPHS["share"], HERE)

    for name, color in (("Arrow_Normal", "#9aa3b2"), ("Arrow_Pressed", ACCENT)):
        shared.svg(name, (12, 28), fill("M 3 12.5 L 9 12.5 L 6 16.5 Z", color), HERE)

    clock = lambda color, slash: (  # noqa: E731
        f'  <circle cx="8" cy="8" r="6" fill="none" stroke="{color}" stroke-width="1.4"/>\n'
        + stroke("M 8 4.8 L 8 8 L 10.4 9.4", color, 1.4)
        + (stroke("M 3 13 L 13 3", color, 1.4) if slash else ""))
    for chosen in (False, True):
        suffix = "_selected" if chosen else ""
        menu_item("no_delay" + suffix, lambda c: clock(c, True), chosen)
        menu_item("delay" + suffix, lambda c: clock(c, False), chosen)
        suffix = "_Selected" if chosen else ""
        menu_item("Rectangle_Dropdown" + suffix, lambda c: stroke(shared.rounded(2.5, 3.5, 11, 9, 0.6), c, 1.4, DASH), chosen)
        menu_item("Circle_Dropdown" + suffix,
                  lambda c: f'  <circle cx="8" cy="8" r="5.5" fill="none" stroke="{c}" stroke-width="1.4"{DASH}/>\n',
                  chosen)
        menu_item("Freehand_Dropdown" + suffix, lambda c: stroke("M 2.5 11 C 3.5 4 7 4 8 8 C 9 12 12 12 13.5 5", c, 1.4, DASH),
                  chosen)


if __name__ == "__main__":
    main()
