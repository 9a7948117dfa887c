#!/usr/bin/env python3
"""Draws the artwork of the shared controls and writes it beside this script.

Every picture is a small SVG in the subset the suite's own SVG reader takes
(rect, circle, path with M L H V C A Z, polygon, linear gradients; no rounded
rect attributes, so rounded shapes are paths). One palette for all: the
dark greys of the interface, white marks and the accent blue.
Run it again after changing a drawing; the output is committed.
"""
from make_images import rounded, svg

WHITE = "#ffffff"
ACCENT = "#1cb2fe"
ACCENT_DARK = "#0e7fc0"
GREY_DARK = "#262626"
GREY = "#3c3c3c"
GREY_MID = "#5a5a5a"
GREY_LIGHT = "#8c8c8c"
GREY_PALE = "#b4b4b4"


def gradient(ident, top, bottom, length, vertical=True):
    """From `top` to `bottom` over `length` points (the reader takes the
    shape's own coordinates, never fractions of its box)."""
    x2, y2 = ("0", length) if vertical else (length, "0")
    return (f'<linearGradient id="{ident}" x1="0" y1="0" x2="{x2}" y2="{y2}">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/>'
            f'</linearGradient>')


def triangle(cx, cy, size, direction):
    """A filled arrow head pointing left, right, up or down."""
    s = size
    points = {
        "left": [(cx - s / 2, cy), (cx + s / 2, cy - s), (cx + s / 2, cy + s)],
        "right": [(cx + s / 2, cy), (cx - s / 2, cy - s), (cx - s / 2, cy + s)],
        "up": [(cx, cy - s / 2), (cx - s, cy + s / 2), (cx + s, cy + s / 2)],
        "down": [(cx, cy + s / 2), (cx - s, cy - s / 2), (cx + s, cy - s / 2)],
    }[direction]
    return " ".join(f"{x:g},{y:g}" for x, y in points)


def page_arrows():
    # A dark disc with a white chevron, 32 points across.
    for name, d in (("LeftArrow", "M19 9 L12 16 L19 23"), ("RightArrow", "M13 9 L20 16 L13 23")):
        body = (f'<circle cx="16" cy="16" r="15" fill="#000000" fill-opacity="0.45"/>'
                f'<path d="{d}" fill="none" stroke="{WHITE}" stroke-width="3" '
                f'stroke-linecap="round" stroke-linejoin="round"/>')
        svg(name, (32, 32), body)


def stack_more():
    body = (f'<circle cx="11" cy="11" r="10.5" fill="{GREY}"/>'
            f'<circle cx="11" cy="11" r="10" fill="none" stroke="{GREY_LIGHT}" stroke-width="1"/>'
            + "".join(f'<circle cx="{x}" cy="11" r="1.8" fill="{WHITE}"/>' for x in (6, 11, 16)))
    svg("StackMore", (22, 22), body)


def on_state():
    body = (f'<path d="M3 8.5 L6.5 12 L13 4.5" fill="none" stroke="{WHITE}" stroke-width="2.2" '
            f'stroke-linecap="round" stroke-linejoin="round"/>')
    svg("OnState", (16, 16), body)


def scrollers():
    # The slot: a dark track, lighter at its edges.
    svg("scroll_middle_horiz", (10, 15), '<rect x="0" y="0" width="10" height="15" fill="url(#g)"/>', defs=gradient("g", "#1e1e1e", "#2c2c2c", 15))
    svg("scroller_middle", (15, 10), '<rect x="0" y="0" width="15" height="10" fill="url(#g)"/>', defs=gradient("g", "#1e1e1e", "#2c2c2c", 15, vertical=False))
    # The knob in three pieces: round ends, a straight middle.
    for state, colour in (("enable", GREY_PALE), ("disable", GREY_MID)):
        # Horizontal: 10 x 13 pieces, the start ("bottom") on the left.
        svg(f"Horizontal_scrollBar_{state}_bottom", (10, 13), f'<path d="M10 2 H6.5 A4.5 4.5 0 0 0 6.5 11 H10 Z" fill="{colour}"/>')
        svg(f"Horizontal_scrollBar_{state}_middle", (10, 13), f'<rect x="0" y="2" width="10" height="9" fill="{colour}"/>')
        svg(f"Horizontal_scrollBar_{state}_top", (10, 13), f'<path d="M0 2 H3.5 A4.5 4.5 0 0 1 3.5 11 H0 Z" fill="{colour}"/>')
        # Vertical: 13 x 10 pieces, the start ("top") at the top.
        svg(f"scrollBar_{state}_top", (13, 10), f'<path d="M2 10 V6.5 A4.5 4.5 0 0 1 11 6.5 V10 Z" fill="{colour}"/>')
        svg(f"scrollBar_{state}_middle", (13, 10), f'<rect x="2" y="0" width="9" height="10" fill="{colour}"/>')
        svg(f"scrollBar_{state}_bottom", (13, 10), f'<path d="M2 0 V3.5 A4.5 4.5 0 0 0 11 3.5 V0 Z" fill="{colour}"/>')

    def arrow_box(width, height, direction, state, divider):
        face = {"normal": GREY, "click": GREY_MID, "disabled": GREY_DARK}[state]
        mark = {"normal": GREY_PALE, "click": WHITE, "disabled": GREY_MID}[state]
        line = ""
        if divider == "left":
            line = f'<rect x="0" y="0" width="1" height="{height}" fill="#141414"/>'
        elif divider == "top":
            line = f'<rect x="0" y="0" width="{width}" height="1" fill="#141414"/>'
        return (f'<rect x="0" y="0" width="{width}" height="{height}" fill="{face}"/>{line}'
                f'<polygon points="{triangle(width / 2, height / 2, 3.5, direction)}" fill="{mark}"/>')

    # Horizontal, both arrows at the right end: decrement 24 wide, increment 18.
    svg("horizontal_together_left", (18, 15), '<rect x="0" y="0" width="18" height="15" fill="url(#g)"/>', defs=gradient("g", "#1e1e1e", "#2c2c2c", 15))
    for state, names in (("normal", ("scroll_left_normal", "scroll_right_normal")),
                         ("click", ("scroll_left_click", "scroll_right_click")),
                         ("disabled", ("horizontal_together_decrement_disabled",
                                       "horizontal_together_increment_disabled"))):
        svg(names[0], (24, 15), arrow_box(24, 15, "left", state, "left"))
        svg(names[1], (18, 15), arrow_box(18, 15, "right", state, "left"))
    # Vertical, both arrows at the bottom: decrement 25 high, increment 17.
    svg("scroll_top", (15, 18), '<rect x="0" y="0" width="15" height="18" fill="url(#g)"/>', defs=gradient("g", "#1e1e1e", "#2c2c2c", 15, vertical=False))
    for state, names in (("normal", ("scroll_up_normal", "scroll_down_normal")),
                         ("click", ("scroll_up_click", "scroll_down_click")),
                         ("disabled", ("scroll_up_disabled", "scroll_down_disabled"))):
        svg(names[0], (15, 25), arrow_box(15, 25, "up", state, "top"))
        svg(names[1], (15, 17), arrow_box(15, 17, "down", state, "top"))


def sliders():
    # The zoom slider's knob: a disc with a ring.
    for name, face, ring in (("Knob_ImageZoomSlider-N", WHITE, GREY_LIGHT),
                             ("Knob_ImageZoomSlider_dis", GREY_MID, GREY)):
        body = (f'<circle cx="7" cy="7" r="6.5" fill="{ring}"/>'
                f'<circle cx="7" cy="7" r="5.5" fill="{face}"/>')
        svg(name, (14, 14), body)
    # Pattern tiles of the two-part progress bar: diagonal stripes.
    for name, base, stripe in (("Slider_Completion", ACCENT_DARK, ACCENT), ("Slider_Remaining", "#2a2a2a", "#333333")):
        body = (f'<rect x="0" y="0" width="8" height="8" fill="{base}"/>'
                f'<polygon points="0,8 4,0 8,0 4,8" fill="{stripe}"/>')
        svg(name, (8, 8), body)


def popups():
    looks = {"normal": (GREY, GREY_LIGHT, GREY_PALE), "click": (GREY_MID, GREY_PALE, WHITE),
             "disable": (GREY_DARK, GREY, GREY_MID)}
    for look, (face, edge, mark) in looks.items():
        left_name = "popup_left_Disable" if look == "disable" else f"popup_left_{look}"
        svg(left_name, (8, 22), f'<path d="{rounded(0.5, 0.5, 15, 21, 4)}" fill="{face}" stroke="{edge}" '
                                     f'stroke-width="1"/>')
        svg(f"popup_middle_{look}", (4, 22), f'<rect x="0" y="0" width="4" height="1" fill="{edge}"/>'
                         f'<rect x="0" y="1" width="4" height="20" fill="{face}"/>'
                         f'<rect x="0" y="21" width="4" height="1" fill="{edge}"/>')
        right = (f'<path d="{rounded(-8.5, 0.5, 26, 21, 4)}" fill="{face}" stroke="{edge}" stroke-width="1"/>'
                 f'<rect x="0" y="4" width="1" height="14" fill="{edge}"/>'
                 f'<polygon points="{triangle(9.5, 8, 2.5, "up")}" fill="{mark}"/>'
                 f'<polygon points="{triangle(9.5, 14, 2.5, "down")}" fill="{mark}"/>')
        svg(f"popup_right_{look}", (18, 22), right)


def stepper():
    svg("Control_Knob", (9, 6), f'<polygon points="4.5,0.5 8.5,5.5 0.5,5.5" fill="{GREY_PALE}"/>')
    svg("SelKnob", (9, 6), f'<polygon points="4.5,5.5 8.5,0.5 0.5,0.5" fill="{GREY_PALE}"/>')


if __name__ == "__main__":
    page_arrows()
    stack_more()
    on_state()
    scrollers()
    sliders()
    popups()
    stepper()
