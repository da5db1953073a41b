#!/usr/bin/python3
"""Writes the round's shared art as SVG files below FOLDER (the sprites "round/...").

Usage: generate.py FOLDER
The shake glass, its liquids, sirup and colour glyphs; the button backgrounds and pictures; the
time bars, signs, marks, arrows, tutorial pieces, panels and confetti. Names, sizes and pivots
are documented in ../kitchen/README.md.
"""

import math
import os
import sys

sys.dont_write_bytecode = True  # keep the source folder clean

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "kitchen"))

from svgkit import (OUTLINE, Doc, circle, dark, ellipse, f, hi_bar, hi_ellipse, light, mix, poly,  # noqa: E402
                    rrect, rrect4, smooth, star)

# Shake colours in the liquid picture order: red, blue, yellow, purple, orange, green, brown.
RED, BLUE, YELLOW, WHITE = "#F0524A", "#4AA3F0", "#FFD23F", "#FFFFFF"
LIQUIDS = [("red", RED, [0]), ("blue", BLUE, [1]), ("yellow", YELLOW, [2]), ("purple", "#A070E0", [0, 1]),
           ("orange", "#FF9A3C", [0, 2]), ("green", "#7CCB5A", [1, 2]), ("brown", "#9A6A45", [0, 1, 2])]
MILK_LIGHTER = 0.25

# --- glyphs: one per shake colour, drawn around (0, 0) in a 36 px box ---------------------------


def glyph_body(d, colour, s=1.0, x=0.0, y=0.0):
    d.raw('<g transform="translate(%s %s) scale(%s)">' % (f(x), f(y), f(s)))
    if colour == 0:   # strawberry heart
        heart = ("M0 15 C-9 9 -15 3 -15 -4 C-15 -9 -11 -13 -6.5 -13 C-3.5 -13 -1.2 -11.4 0 -9 "
                 "C1.2 -11.4 3.5 -13 6.5 -13 C11 -13 15 -9 15 -4 C15 3 9 9 0 15 Z")
        d.shape(heart, RED, shade="#C93A33", hi=hi_ellipse(-8, -6, 3.4, 2.2, -35, 0.75))
        for sx, sy in ((-6, -1), (0, -4), (6, -1), (-3, 5), (3, 5), (0, 10), (9, -6), (-9, -6)):
            d.raw('<ellipse cx="%s" cy="%s" rx="0.9" ry="1.4" fill="#FFE27A"/>' % (f(sx), f(sy)))
        d.shape("M-7 -12 L-2 -10 L0 -16 L2 -10 L7 -12 L4 -8 H-4 Z", "#5CC45A", sw=1.2)
    elif colour == 1:   # blueberry trio
        for bx, by in ((-7, 5), (7, 5), (0, -6)):
            d.shape(circle(bx, by, 8.5), BLUE, shade="#2C6FB0", hi=hi_ellipse(bx - 3, by - 3.5, 2.6, 1.6, -30, 0.8))
            d.flat(star(bx, by - 1, 2.6, 1.1, 5), "#2C4A8A", outline=False)
    elif colour == 2:   # banana crescent
        ban = "M-14 -10 C-16 6 -4 16 13 12 L15 14 L16 10 C2 10 -8 2 -9 -10 Z"
        d.shape(ban, YELLOW, shade="#E8A21C", dx=-1.5, dy=-2, hi=hi_bar(-13, -4, 2.4, 8, 0.6))
        d.flat(rrect(-13.5, -14, 4.5, 5, 1.5), "#8A5A34", sw=1.1)
    else:   # milk drop
        drop = "M0 -16 C6 -7 12 -1 12 5.5 C12 12 6.6 16 0 16 C-6.6 16 -12 12 -12 5.5 C-12 -1 -6 -7 0 -16 Z"
        d.shape(drop, WHITE, shade="#CFE0EC", hi=hi_ellipse(-5, 4, 2.6, 4.2, 20, 0.0))
        d.raw('<path d="M-6 3 Q-6 -2 -2 -7" fill="none" stroke="#9BC8F0" stroke-width="2" stroke-linecap="round"/>')
    d.raw("</g>")


def glyph(colour):
    d = Doc(40, 40, note="shake colour glyph")
    glyph_body(d, colour, 1.0, 20, 20)
    return d


def badges(d, colours, cx, top, s=0.58, step=23, radius=11.3):
    """The glyphs of a shake's colours on small white badges: one row of two, then the rest."""
    n = len(colours)
    rows = [colours[:2], colours[2:]] if n > 2 else [colours]
    for ri, row in enumerate(rows):
        y = top + ri * step
        for k, c in enumerate(row):
            x = cx + (k - (len(row) - 1) / 2) * step
            d.shape(circle(x, y, radius), "#FFFFFF", shade="#E6DCD0", dx=-1, dy=-1.5, sw=1.2, opacity=0.95)
            glyph_body(d, c, s, x, y)


# --- the shake glass ----------------------------------------------------------------------------

GW, GH = 80, 112        # every layer of the glass view shares this canvas; pivot at the glass foot
RIM_Y = 10              # rim line, design px from the top
GLASS = "M6 %s L14 103 Q15 109 21 109 H59 Q65 109 66 103 L74 %s Z" % (RIM_Y, RIM_Y)
INSIDE = "M10 %s L17 100 Q18 104 22 104 H58 Q62 104 63 100 L70 %s Z" % (RIM_Y + 2, RIM_Y + 2)
LIQ_TOP = 30


def glass_doc(note):
    return Doc(GW, GH, (0.5, 0.0), note=note)


def glass_back():
    d = glass_doc("glass, back layer")
    d.raw('<path d="%s" fill="#DDEFF8" opacity="0.55"/>' % GLASS)
    d.flat(ellipse(40, RIM_Y, 34, 5.5), "#CDE6F4", sw=1.3, opacity=0.9)
    return d


def glass_front():
    d = glass_doc("glass, front layer")
    d.raw('<path d="M14 20 L20 96" stroke="#FFFFFF" stroke-width="5" stroke-linecap="round" opacity="0.7"/>')
    d.raw('<path d="M24 22 L27 44" stroke="#FFFFFF" stroke-width="2.5" stroke-linecap="round" opacity="0.6"/>')
    d.raw('<path d="M61 24 L56 96" stroke="#9BC0D6" stroke-width="3" stroke-linecap="round" opacity="0.45"/>')
    d.line("M6 %s A34 5.5 0 0 0 74 %s" % (RIM_Y, RIM_Y), sw=1.3)
    d.flat(GLASS, "none")
    d.flat(rrect(18, 104, 44, 6, 3), "#CDE6F4", sw=1.3)
    return d


def liquid_path(top):
    # the inside of the glass from `top` down, its width following the glass wall
    def wall(y):
        t = (y - (RIM_Y + 2)) / (100 - (RIM_Y + 2))
        return 10 + 7 * t, 70 - 7 * t
    l, r = wall(top)
    return "M%s %s L17 100 Q18 104 22 104 H58 Q62 104 63 100 L%s %s Z" % (f(l), f(top), f(r), f(top)), (l, r)


def liquid(colour, glyph_colours, note, large=False):
    d = glass_doc(note)
    body, (l, r) = liquid_path(LIQ_TOP)
    shade = dark(colour, 0.16) if colour != WHITE else "#E6DED6"
    d.shape(body, colour, shade=shade, dx=3, dy=0, sw=1.2)
    d.flat(ellipse(40, LIQ_TOP, (r - l) / 2, 4.5), light(colour, 0.3) if colour != WHITE else "#F6F2EC", sw=1.2)
    d.raw(hi_ellipse(32, LIQ_TOP, 9, 1.6, 0, 0.7))
    if large:   # the larger-symbols setting: glyphs twice the size, badges filling the glass
        badges(d, glyph_colours, 40, 47 if len(glyph_colours) > 2 else 66, s=1.16, step=38, radius=19.5)
    else:
        badges(d, glyph_colours, 40, 51 if len(glyph_colours) > 2 else 64)
    return d


def sirup_bottom():
    d = glass_doc("chocolate sirup, pooled at the bottom")
    body, _ = liquid_path(86)
    d.shape(body, "#6E3B24", shade="#4E2818", dx=2, dy=0, sw=1.2)
    d.raw(hi_ellipse(30, 88, 6, 1.3, 0, 0.5))
    return d


def sirup_top():
    d = glass_doc("chocolate sirup, drizzled down from the rim")
    path = "M8 %s H72 L71 18 " % (RIM_Y + 1)
    xs = [(66, 14), (57, 8), (48, 20), (39, 10), (30, 24), (21, 9), (13, 16)]
    for x, dep in xs:
        path += "L%s 18 C%s %s %s %s %s %s C%s %s %s %s %s 18 " % (
            f(x + 2.2), f(x + 2.2), f(18 + dep), f(x - 2.2), f(18 + dep), f(x - 2.2), f(18 + dep * 0.6),
            f(x - 2.2), f(18 + dep * 0.3), f(x - 3), f(18), f(x - 4))
    path += "L9 18 Z"
    d.shape(path, "#6E3B24", shade="#4E2818", dx=1.5, dy=-1, sw=1.2)
    return d


# --- buttons ------------------------------------------------------------------------------------

BTN_W, BTN_H = 80, 86     # body 80 x 80 over a 6 px lip
BTN_BORDER = (20, 26, 20, 20)


def button(body, lip, pressed=False, hatch=False, note=""):
    d = Doc(BTN_W, BTN_H, None, BTN_BORDER, note=note)
    y = 6.25 if pressed else 1.25
    lip_h = BTN_H - 1.25 - y
    body_h = BTN_H - 8.5
    d.raw('<rect x="1.25" y="%s" width="77.5" height="%s" rx="16" fill="%s"/>' % (f(y), f(lip_h), lip))
    d.raw('<rect x="1.25" y="%s" width="77.5" height="%s" rx="16" fill="%s"/>' % (f(y), f(body_h), body))
    if hatch:
        cid = d.uid()
        d.raw('<defs><clipPath id="%s"><rect x="1.25" y="%s" width="77.5" height="%s" rx="16"/></clipPath></defs>' % (
            cid, f(y), f(body_h)))
        d.raw('<g clip-path="url(#%s)" stroke="%s" stroke-width="5" opacity="0.35">' % (cid, dark(body, 0.12)) +
              "".join('<path d="M%d %s l-40 40"/>' % (x, f(y - 4)) for x in range(10, 140, 16)) + "</g>")
    d.raw(hi_bar(12, y + 4.5, 56, 5, 0.5 if not hatch else 0.25))
    d.raw('<rect x="1.25" y="%s" width="77.5" height="%s" rx="16" fill="none" stroke="%s" stroke-width="1.5"/>' % (
        f(y), f(lip_h), OUTLINE))
    return d


def lock_badge():
    d = Doc(36, 36, note="lock on a locked round button")
    d.line("M11 17 V12.5 A7 7 0 0 1 25 12.5 V17", sw=7)
    d.line("M11 17 V12.5 A7 7 0 0 1 25 12.5 V17", color="#CDBFAE", sw=4)
    d.shape(rrect(6.5, 15.5, 23, 17, 4.5), "#FFC93C", shade="#E8A21C", hi=hi_bar(10, 18, 16, 2.2, 0.6))
    d.flat(circle(18, 23, 2.6), OUTLINE, outline=False)
    d.line("M18 23 V28", sw=2.4)
    return d


def colour_picture(c):
    """The picture on a colour button: the colour's glyph on a disc of its shake colour."""
    col = [RED, BLUE, YELLOW, WHITE][c]
    d = Doc(64, 64, note="colour button picture")
    disc = light(col, 0.55) if c != 3 else "#E4F1FA"
    d.shape(circle(32, 32, 28), col if c != 3 else "#FFFFFF", shade=dark(col, 0.15) if c != 3 else "#CFE0EC")
    d.flat(circle(32, 32, 21), disc, outline=False)
    glyph_body(d, c, 1.2, 32, 32)
    return d


def milk_picture():
    d = Doc(64, 64, note="milk button picture: a milk bottle with the milk drop")
    bottle = "M24 6 H40 V14 Q50 20 50 32 V54 Q50 60 44 60 H20 Q14 60 14 54 V32 Q14 20 24 14 Z"
    d.shape(bottle, "#FFFFFF", shade="#CFE0EC", hi=hi_bar(19, 30, 4, 20, 0.0))
    d.flat(rrect(22, 3, 20, 8, 3), "#4AA3F0", sw=1.3)
    d.flat(rrect(14, 34, 36, 16, 2), "#4AA3F0", outline=False)
    glyph_body(d, 3, 0.5, 32, 42)
    d.line("M14 34 H50 M14 50 H50", sw=1.2)
    return d


def sirup_picture():
    d = Doc(64, 64, note="sirup button picture: a chocolate squeeze bottle")
    d.shape("M28 2 L36 2 L34 12 H30 Z", "#F0524A", sw=1.3)
    d.shape(rrect(24, 10, 16, 8, 3), "#F0524A", sw=1.3)
    body = "M18 18 H46 Q50 18 50 24 V54 Q50 61 43 61 H21 Q14 61 14 54 V24 Q14 18 18 18 Z"
    d.shape(body, "#6E3B24", shade="#4E2818", hi=hi_bar(19, 24, 4, 24, 0.45))
    d.flat(rrect(18, 32, 28, 18, 4), "#FFF4E0", sw=1.3)
    d.flat("M24 44 q8 -12 16 0 z", "#6E3B24", sw=1.1)
    d.flat("M26 40 q-2 -4 2 -6 M32 38 q-2 -4 2 -6 M38 40 q-2 -4 2 -6", "none", sw=1)
    return d


# --- bars, signs and marks ----------------------------------------------------------------------

def time_bar_back():
    d = Doc(200, 32, None, (18, 14, 18, 14), note="round time bar, frame; nine-slice")
    d.shape(rrect(1, 1, 198, 30, 15), "#7E4A26", shade="#5A3418", dx=0, dy=-2)
    d.flat(rrect(6, 6, 188, 20, 10), "#4A2C18", outline=False)
    return d


def time_bar_fill():
    d = Doc(188, 20, (0.0, 0.5), (10, 8, 10, 8), note="round time bar, fill (tint it); fills from the left")
    d.raw('<rect width="188" height="20" rx="10" fill="#FFFFFF"/>')
    d.raw('<rect y="13" width="188" height="7" rx="3.5" fill="#000000" opacity="0.14"/>')
    d.raw(hi_bar(10, 3.5, 168, 4, 0.7))
    return d


def clock_icon():
    d = Doc(48, 48, note="clock at the round time bar")
    d.flat(rrect(20, 2, 8, 6, 2), "#F0524A", sw=1.3)
    d.shape(circle(24, 27, 19), "#FFF4E0", shade="#E2C396", hi=hi_ellipse(16, 18, 5, 3, -30, 0.8))
    d.flat(circle(24, 27, 14.5), "#FFFFFF", sw=1.2)
    for k in range(12):
        a = k * math.pi / 6
        d.flat(circle(24 + 11.5 * math.cos(a), 27 + 11.5 * math.sin(a), 1.1 if k % 3 else 1.7), OUTLINE, outline=False)
    d.line("M24 27 V18 M24 27 L30 30", sw=2.6)
    d.flat(circle(24, 27, 2.2), "#F0524A", sw=1)
    return d


def client_bar_back():
    d = Doc(24, 108, (0.5, 0.0), (12, 12, 12, 12), note="client patience bar, frame; nine-slice")
    d.shape(rrect(1, 1, 22, 106, 11), "#FFF4E0", shade="#E2C396", dx=-1.5, dy=0)
    d.flat(rrect(5, 5, 14, 98, 7), "#5A3418", outline=False, opacity=0.8)
    return d


def client_bar_fill():
    d = Doc(14, 98, (0.5, 0.0), (7, 7, 7, 7), note="client patience bar, fill (tint it); scale y from the bottom")
    d.raw('<rect width="14" height="98" rx="7" fill="#FFFFFF"/>')
    d.raw('<rect x="9" width="5" height="98" rx="2.5" fill="#000000" opacity="0.14"/>')
    d.raw(hi_bar(3, 6, 3.5, 60, 0.75))
    return d


def flame(cx, base, w, h):
    return smooth([(cx - w / 2, base - h * 0.25), (cx - w * 0.38, base - h * 0.62), (cx - w * 0.12, base - h * 0.72),
                   (cx - w * 0.08, base - h), (cx + w * 0.2, base - h * 0.68), (cx + w * 0.34, base - h * 0.8),
                   (cx + w / 2, base - h * 0.35), (cx + w * 0.3, base), (cx - w * 0.3, base)], True, 0.55)


def on_fire_sign():
    d = Doc(240, 130, None, note="on-fire sign; the banner's middle (x 40-200, y 70-108) takes the text")
    for cx, w, h in ((70, 60, 70), (170, 60, 70), (120, 90, 96)):
        d.shape(flame(cx, 90, w, h), "#FF8C0A", shade="#E0402A", hi=hi_ellipse(cx - w * 0.15, 90 - h * 0.55, 5, 9, 15, 0.5))
        d.flat(flame(cx, 88, w * 0.55, h * 0.6), "#FFD23F", sw=1.2)
    ribbon_ends = "M6 76 H40 V118 H6 L18 97 Z M234 76 H200 V118 H234 L222 97 Z"
    d.shape(ribbon_ends, "#B0302B", shade="#8A2420")
    d.shape(rrect(24, 68, 192, 44, 12), "#F0524A", shade="#B0302B", hi=hi_bar(40, 73, 120, 4, 0.5))
    return d


def closed_sign():
    d = Doc(220, 150, (0.5, 1.0), note="\"CLOSED\" sign hanging from its nail; the board (y 44-140) takes the text")
    d.line("M30 48 L110 10 L190 48", sw=3.2)
    d.shape(circle(110, 10, 6), "#C8CDD2", sw=1.3)
    d.shape(rrect(6, 42, 208, 100, 18), "#C98B55", shade="#A86B3C", hi=hi_bar(24, 50, 120, 4, 0.5))
    d.flat(rrect(18, 54, 184, 76, 12), "#F0524A", sw=1.3)
    for x in (30, 190):
        d.flat(circle(x, 56, 3), "#C8CDD2", sw=1)
    return d


def done_mark():
    d = Doc(48, 48, note="done mark of the burger, extra or shake")
    d.shape(circle(24, 24, 21), "#5CC45A", shade="#3A8C39", hi=hi_ellipse(15, 14, 5, 3, -30, 0.6))
    d.line("M13.5 25 L21 32.5 L35 17", sw=8)
    d.line("M13.5 25 L21 32.5 L35 17", color="#FFFFFF", sw=4.5)
    return d


def order_arrow():
    d = Doc(48, 40, (1.0, 0.5), note="order-display arrow, pointing right; pivot at its tip")
    a = "M3 13 H24 V4 L46 20 L24 36 V27 H3 Z"
    d.shape(a, "#FF8C0A", shade="#B85A00", hi=hi_bar(6, 16, 16, 3, 0.6))
    return d


def tutorial_arrow():
    d = Doc(64, 84, (0.5, 0.0), note="tutorial arrow, pointing down; pivot at its tip")
    a = "M20 3 H44 Q48 3 48 7 V42 H61 L32 81 L3 42 H16 V7 Q16 3 20 3 Z"
    d.shape(a, "#FFC93C", shade="#E8A21C", hi=hi_bar(21, 8, 5, 30, 0.7))
    return d


def tutorial_veil():
    d = Doc(16, 16, None, (6, 6, 6, 6), note="tutorial veil: stretch over the screen, alpha about 0.6")
    d.raw('<rect width="16" height="16" fill="#3B2A2A"/>')
    return d


def tutorial_spotlight():
    d = Doc(112, 112, None, (36, 36, 36, 36), note="tutorial spotlight ring around the highlighted area; nine-slice")
    for k, op in enumerate((0.18, 0.3, 0.5)):
        inset = 2 + k * 4
        d.raw('<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="none" stroke="#FFF4C0" stroke-width="4" '
              'opacity="%s"/>' % (f(inset), f(inset), f(112 - 2 * inset), f(112 - 2 * inset), f(28 - k * 3), f(op)))
    d.raw('<rect x="14" y="14" width="84" height="84" rx="20" fill="none" stroke="%s" stroke-width="7"/>' % OUTLINE)
    d.raw('<rect x="14" y="14" width="84" height="84" rx="20" fill="none" stroke="#FFC93C" stroke-width="4"/>')
    return d


def panel(note, band=None):
    """A rounded cream panel with an optional coloured header band; nine-slice."""
    d = Doc(120, 140, None, (30, 30, 30, 56 if band else 30), note=note)
    d.raw('<rect x="1.25" y="1.25" width="117.5" height="137.5" rx="24" fill="#EED3AC"/>')
    d.raw('<rect x="1.25" y="1.25" width="117.5" height="131.5" rx="24" fill="#FFF4E0"/>')
    if band:
        cid = d.uid()
        d.raw('<defs><clipPath id="%s"><rect x="1.25" y="1.25" width="117.5" height="137.5" rx="24"/></clipPath></defs>'
              % cid)
        d.raw('<g clip-path="url(#%s)"><rect width="120" height="50" fill="%s"/><rect y="44" width="120" height="6" '
              'fill="%s"/></g>' % (cid, band, dark(band, 0.25)))
        d.line("M1.25 50 H118.75", sw=1.5)
        d.raw(hi_bar(18, 7, 84, 5, 0.5))
    else:
        d.raw(hi_bar(18, 6, 84, 4, 0.8))
    d.raw('<rect x="1.25" y="1.25" width="117.5" height="137.5" rx="24" fill="none" stroke="%s" stroke-width="1.5"/>'
          % OUTLINE)
    return d


def popup_rays():
    d = Doc(280, 280, note="rays turning behind the unlocked item")
    for k in range(16):
        a0 = k * math.pi / 8
        a1 = a0 + math.pi / 16
        d.raw('<path d="M140 140 L%s %s A138 138 0 0 1 %s %s Z" fill="#FFD23F" opacity="%s"/>' % (
            f(140 + 138 * math.cos(a0)), f(140 + 138 * math.sin(a0)), f(140 + 138 * math.cos(a1)),
            f(140 + 138 * math.sin(a1)), "0.55" if k % 2 else "0.35"))
    d.raw('<circle cx="140" cy="140" r="64" fill="#FFF4C0" opacity="0.8"/>')
    return d


def popup_ribbon():
    d = Doc(300, 72, None, (60, 20, 60, 20), note="title ribbon of the ingredient popup; nine-slice, text in the middle")
    d.shape("M4 20 H50 V68 H4 L18 44 Z", "#B85A00", shade="#8A4200")
    d.shape("M296 20 H250 V68 H296 L282 44 Z", "#B85A00", shade="#8A4200")
    d.shape(rrect(26, 6, 248, 54, 14), "#FF8C0A", shade="#E07000", hi=hi_bar(44, 11, 150, 5, 0.5))
    return d


def order_table(veil=False):
    note = "order ticket veil (tint it, alpha from 0.25 to 0)" if veil else "order ticket behind the order display"
    d = Doc(120, 150, None, (32, 40, 32, 40), note=note + "; nine-slice")
    edge = "M10 8 H110 Q116 8 116 14 V132 " + " ".join("L%s %s L%s %s" % (f(110 - k * 10), f(140), f(105 - k * 10), f(134))
                                                   for k in range(10)) + " L4 140 V14 Q4 8 10 8 Z"
    if veil:
        d.raw('<path d="%s" fill="#FFFFFF"/>' % edge)
        return d
    d.shape(edge, "#FFFFFF", shade="#E8DCC8", dx=-2, dy=-3, hi=hi_bar(16, 14, 60, 4, 0.0))
    d.raw('<path d="M14 30 H106" stroke="#F0524A" stroke-width="2" stroke-dasharray="6 4" opacity="0.6"/>')
    d.shape(circle(60, 10, 8), "#F0524A", shade="#B0302B", hi=hi_ellipse(57, 7, 2.4, 1.5, -30, 0.8))
    return d


def hint_slot():
    d = Doc(56, 56, None, (16, 16, 16, 16), note="recipe hint slot behind a colour, sirup or topping picture; nine-slice")
    d.shape(rrect(1.5, 1.5, 53, 53, 14), "#FFFFFF", shade="#E8DCC8", dx=0, dy=-3, hi=hi_bar(12, 6, 24, 3, 0.0))
    return d


def hint_plus():
    d = Doc(24, 24, note="plus sign between recipe hint slots")
    d.line("M12 5 V19 M5 12 H19", sw=7)
    d.line("M12 5 V19 M5 12 H19", color="#FF8C0A", sw=4)
    return d


def hint_panel():
    d = Doc(80, 72, None, (24, 24, 24, 24), note="strip behind the recipe hint slots; nine-slice")
    d.raw('<rect x="1.25" y="1.25" width="77.5" height="69.5" rx="20" fill="#FFF4E0" opacity="0.92"/>')
    d.raw('<rect x="1.25" y="1.25" width="77.5" height="69.5" rx="20" fill="none" stroke="%s" stroke-width="1.5"/>'
          % OUTLINE)
    return d


def clients_icon():
    """White glyph icon (house icon style) beside the served-clients count: a cat's head."""
    d = Doc(48, 48, note="served clients: a cat's head")
    head = ("M10 18 L11 7 L19 12.5 Q24 11 29 12.5 L37 7 L38 18 Q41 23 40 28 Q38 39 24 39 Q10 39 8 28 "
            "Q7 23 10 18 Z")
    for dy, col, sw in ((2, OUTLINE, 3), (0, OUTLINE, 3), (2, "#D8C6B4", 0), (0, "#FFFFFF", 0)):
        st = ' stroke="%s" stroke-width="%s" stroke-linejoin="round"' % (col, sw) if sw else ""
        d.raw('<path d="%s" fill="%s"%s transform="translate(0 %s)"/>' % (head, col, st, dy))
    for x in (18, 30):
        d.flat(ellipse(x, 26, 2.2, 3), OUTLINE, outline=False)
    d.flat("M22 31 h4 l-2 2.2 z", "#F27AB0", sw=0.8)
    return d


def keycap():
    d = Doc(32, 34, None, (10, 12, 10, 10), note="key cap for keyboard shortcut labels; nine-slice")
    d.raw('<rect x="1" y="1" width="30" height="32" rx="7" fill="#BFB0A0"/>')
    d.raw('<rect x="1" y="1" width="30" height="28" rx="7" fill="#FFFFFF"/>')
    d.raw(hi_bar(7, 4, 18, 2.5, 0.0))
    d.raw('<rect x="1" y="1" width="30" height="32" rx="7" fill="none" stroke="%s" stroke-width="1.5"/>' % OUTLINE)
    return d


CONFETTI = [
    ("rect", "#F0524A"), ("rect", "#4AA3F0"), ("circle", "#FFD23F"), ("circle", "#5CC45A"),
    ("star", "#FFC93C"), ("star", "#9B6BF2"), ("curl", "#FF8C0A"), ("curl", "#F27AB0"),
]


def confetti(kind, col):
    d = Doc(24, 24, note="confetti piece")
    if kind == "rect":
        d.shape(rrect(5, 8, 14, 8, 2), col, sw=1.2, dx=-1, dy=-1.5)
    elif kind == "circle":
        d.shape(circle(12, 12, 6.5), col, sw=1.2, dx=-1, dy=-1.5)
    elif kind == "star":
        d.shape(star(12, 12.5, 9.5, 4.5, 5), col, sw=1.2, dx=-1, dy=-1.5)
    else:
        d.line("M4 16 q4 -10 8 -2 t8 -6", sw=6)
        d.line("M4 16 q4 -10 8 -2 t8 -6", color=col, sw=3.2)
    return d


def main(argv):
    if len(argv) != 2:
        sys.stderr.write("usage: generate.py FOLDER\n")
        return 2
    out = argv[1]
    glass_back().write(out, "glass_back")
    glass_front().write(out, "glass_front")
    for i, (name, col, glyphs) in enumerate(LIQUIDS):
        liquid(col, glyphs, name + " shake").write(out, "shake_normal_%d" % i)
        liquid(mix(col, WHITE, MILK_LIGHTER), glyphs + [3], name + " milk shake").write(out, "shake_milk_%d" % i)
    liquid(WHITE, [3], "milk alone").write(out, "shake_white")
    for i, (name, col, glyphs) in enumerate(LIQUIDS):
        liquid(col, glyphs, name + " shake, large symbols", True).write(out, "shake_large_normal_%d" % i)
        liquid(mix(col, WHITE, MILK_LIGHTER), glyphs + [3], name + " milk shake, large symbols",
               True).write(out, "shake_large_milk_%d" % i)
    liquid(WHITE, [3], "milk alone, large symbols", True).write(out, "shake_large_white")
    sirup_bottom().write(out, "sirup_bottom_0")
    sirup_top().write(out, "sirup_top_0")
    for c in range(4):
        glyph(c).write(out, "glyph_%d" % c)
        colour_picture(c).write(out, "color_%d" % c)
    milk_picture().write(out, "milk_button")
    sirup_picture().write(out, "sirup_button")
    button("#FFF4E0", "#D9B98C", note="unlocked round button; nine-slice").write(out, "button_unlocked")
    button("#F2E2C4", "#D9B98C", True, note="unlocked round button, pressed").write(out, "button_unlocked_pressed")
    button("#CDBFAE", "#A8998A", hatch=True, note="locked round button; nine-slice").write(out, "button_closed")
    lock_badge().write(out, "button_lock")
    time_bar_back().write(out, "time_bar_back")
    time_bar_fill().write(out, "time_bar_fill")
    clock_icon().write(out, "time_bar_clock")
    client_bar_back().write(out, "client_bar_back")
    client_bar_fill().write(out, "client_bar_fill")
    on_fire_sign().write(out, "on_fire")
    closed_sign().write(out, "closed_sign")
    done_mark().write(out, "done_mark")
    order_arrow().write(out, "order_arrow")
    tutorial_arrow().write(out, "tutorial_arrow")
    tutorial_veil().write(out, "tutorial_veil")
    tutorial_spotlight().write(out, "tutorial_spotlight")
    panel("pause panel frame; nine-slice, header band takes the title", "#FF8C0A").write(out, "pause_panel")
    panel("ingredient popup frame; nine-slice").write(out, "popup_frame")
    popup_rays().write(out, "popup_rays")
    popup_ribbon().write(out, "popup_ribbon")
    order_table().write(out, "order_table")
    order_table(True).write(out, "order_table_veil")
    hint_panel().write(out, "hint_panel")
    hint_slot().write(out, "hint_slot")
    hint_plus().write(out, "hint_plus")
    clients_icon().write(out, "icon_clients")
    keycap().write(out, "keycap")
    for i, (kind, col) in enumerate(CONFETTI):
        confetti(kind, col).write(out, "confetti_%d" % i)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
