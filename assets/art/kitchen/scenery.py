"""Each restaurant's backdrop, counter and serving tray.

The backdrop covers 720x960 design px (the 540-wide portrait screen plus the sides a 3:4 window
shows) but is rasterised at half size: it is drawn scaled by 2. Its middle, where the client
stands and the order is read, stays calm; the theme's decoration lives at the top and sides.
"""

import math

from pieces import scatter
from svgkit import (OUTLINE, Doc, circle, dark, ellipse, f, hi_bar, hi_ellipse, light, mix, poly, rrect,
                    rrect4, smooth, star)

BW, BH = 720, 960          # backdrop in design px
FLOOR_Y = 600              # where the wall meets the floor (hidden behind the counter)

COUNTER_W, COUNTER_H = 160, 120
COUNTER_BORDER = (40, 0, 40, 0)
TRAY_W, TRAY_H = 340, 46
TRAY_SURFACE = 20          # design px below the tray's top where the food stands

# Per restaurant: counter top, front, the bands across the front, tray colour and tray style.
COUNTERS = [
    {"top": "#F4F4F0", "front": "#F0524A", "bands": ["#FFFFFF", "#C8CDD2"], "tray": "#4AA3F0", "tray_style": "plain"},
    {"top": "#E2C08A", "front": "#7CB85A", "bands": ["#C98B55"], "tray": "#C98B55", "tray_style": "wood"},
    {"top": "#D8B283", "front": "#8A5A34", "bands": ["#3B3B4A", "#E0524A"], "tray": "#3B3B4A", "tray_style": "lacquer"},
    {"top": "#F2D0A0", "front": "#2FA8A0",
     "bands": ["#F0524A", "#FFD23F", "#FFFFFF", "#A070E0", "#FF9A3C"], "tray": "#C98B55", "tray_style": "wood"},
    {"top": "#F4E6CC", "front": "#D9703A", "bands": ["#2C6FB0", "#FFFFFF"], "tray": "#2C6FB0", "tray_style": "plain"},
    {"top": "#FFFFFF", "front": "#6FB4EA", "bands": ["#E4F1FA", "#4AA3F0"], "tray": "#BFE0F6", "tray_style": "ice"},
    {"top": "#D9B27A", "front": "#A8824E", "bands": ["#3FA84A", "#FFD23F"], "tray": "#D9B870", "tray_style": "bamboo"},
    {"top": "#3B2A2A", "front": "#C8343A", "bands": ["#FFC93C"], "tray": "#F2B23A", "tray_style": "lacquer"},
    {"top": "#C98B55", "front": "#7E4A26", "bands": ["#3A8C39", "#FFFFFF", "#4AA3F0"], "tray": "#A86B3C",
     "tray_style": "wood"},
    {"top": "#FFF4FA", "front": "#C9A0F0", "bands": ["#F7A8C8", "#FFD23F", "#8EE0B8"], "tray": "#F7A8C8",
     "tray_style": "plain"},
]


# --- counter ----------------------------------------------------------------------------------

def counter(r):
    c = COUNTERS[r]
    d = Doc(COUNTER_W, COUNTER_H, (0.5, 1.0), COUNTER_BORDER, note="counter; nine-slice, stretch in x")
    w = COUNTER_W
    front = rrect4(6, 18, w - 12, COUNTER_H - 19, 4, 10)
    d.shape(front, c["front"], dx=0, dy=-6, hi=hi_bar(18, 34, w - 36, 3, 0.3))
    bands = c["bands"]
    bh = min(8.0, 40.0 / len(bands))
    y = 40
    for k, col in enumerate(bands):
        d.raw('<rect x="7" y="%s" width="%s" height="%s" fill="%s"/>' % (f(y), f(w - 14), f(bh), col))
        y += bh
    d.line("M7 40 H%s M7 %s H%s" % (f(w - 7), f(y), f(w - 7)), sw=1.2)
    # a kick plate in the front's shade
    d.raw('<rect x="7" y="%s" width="%s" height="14" fill="%s" opacity="0.55"/>' % (
        f(COUNTER_H - 24), f(w - 14), dark(c["front"], 0.35)))
    d.flat(front, "none")
    top = rrect(1, 4, w - 2, 22, 9)
    d.shape(top, c["top"], shade=dark(c["top"], 0.18), dx=0, dy=-5, hi=hi_bar(18, 8, w - 36, 3.2, 0.7))
    return d


def tray(r):
    c = COUNTERS[r]
    col, st = c["tray"], c["tray_style"]
    d = Doc(TRAY_W, TRAY_H, (0.5, (TRAY_H - TRAY_SURFACE) / TRAY_H), note="serving tray; food stands on the pivot line")
    w = TRAY_W
    # the tray's inner surface seen from above the front rim
    inner = "M22 8 H%s L%s 26 H10 Z" % (f(w - 22), f(w - 10))
    d.shape(inner, light(col, 0.3) if st != "lacquer" else "#E0524A", dx=0, dy=-4)
    rim = rrect4(2, 22, w - 4, 20, 6, 12)
    d.shape(rim, col, dx=0, dy=-5, hi=hi_bar(20, 25.5, w - 40, 3, 0.5))
    if st == "wood":
        for k in range(3):
            d.line("M%s %s q40 -3 80 0 t80 0" % (f(30 + k * 95), f(30 + (k % 2) * 5)), color=dark(col, 0.3), sw=1.2)
    elif st == "bamboo":
        for x in range(40, w - 20, 44):
            d.line("M%s 24 V38" % f(x), color=dark(col, 0.3), sw=1.4)
    elif st == "ice":
        for x, y in scatter(6, 30, w - 30, 27, 36, r):
            d.raw('<path d="M%s %s l6 -3" stroke="#FFFFFF" stroke-width="2" stroke-linecap="round" opacity="0.8"/>' % (
                f(x), f(y)))
    elif st == "lacquer":
        d.line("M14 33 H%s" % f(w - 14), color="#FFC93C", sw=1.6)
    # handles
    for x in (14, w - 14):
        d.flat(rrect(x - 7, 29, 14, 5, 2.5), dark(col, 0.35), sw=1.1)
    return d


# --- backdrop ---------------------------------------------------------------------------------

def backdrop(r, t):
    d = Doc(BW / 2, BH / 2, (0.5, 0.5), view=(BW, BH),
            note="backdrop: 720x960 design px rasterised at half size; draw it scaled by 2")
    wall, wall2 = t["wall"], t["wall2"]
    d.raw('<rect width="%d" height="%d" fill="%s"/>' % (BW, BH, wall))
    WALL_PATTERNS[r](d, t)
    # wainscot: a darker band at the bottom of the wall, behind the counter
    d.raw('<rect y="%d" width="%d" height="%d" fill="%s"/>' % (FLOOR_Y - 150, BW, 150, wall2))
    for x in range(30, BW, 110):   # panels of the wainscot
        d.raw('<rect x="%d" y="%d" width="80" height="104" rx="8" fill="none" stroke="%s" stroke-width="3" '
              'opacity="0.6"/>' % (x, FLOOR_Y - 128, dark(wall2, 0.12)))
        d.raw('<path d="M%d %d h74" stroke="#FFFFFF" stroke-width="2.5" stroke-linecap="round" opacity="0.45"/>' % (
            x + 3, FLOOR_Y - 122))
    d.line("M0 %d H%d" % (FLOOR_Y - 150, BW), sw=2.2)
    d.raw('<rect y="%d" width="%d" height="8" fill="%s"/>' % (FLOOR_Y - 158, BW, light(t["wood"], 0.1)))
    d.line("M0 %d H%d" % (FLOOR_Y - 158, BW), sw=2.2)
    floor(d, r, t)
    DECOR[r](d, t)
    # a soft warm vignette darkens the far sides so the middle reads first
    for side in (0, 1):
        x = 0 if side == 0 else BW - 60
        d.raw('<rect x="%d" width="60" height="%d" fill="#3B2A2A" opacity="0.06"/>' % (x, BH))
    return d


def floor(d, r, t):
    fl, fl2 = t["floor"], t["floor2"]
    d.raw('<rect y="%d" width="%d" height="%d" fill="%s"/>' % (FLOOR_Y, BW, BH - FLOOR_Y, fl))
    if r in (0, 9):   # checkerboard
        s = 60
        for yy in range(FLOOR_Y, BH, s):
            for xx in range(0, BW, s):
                if ((xx // s) + (yy - FLOOR_Y) // s) % 2 == 0:
                    d.raw('<rect x="%d" y="%d" width="%d" height="%d" fill="%s"/>' % (xx, yy, s, s, fl2))
    elif r in (1, 2, 6, 8):   # planks
        for yy in range(FLOOR_Y + 40, BH, 40):
            d.line("M0 %d H%d" % (yy, BW), color=fl2, sw=3)
        for k, yy in enumerate(range(FLOOR_Y, BH, 40)):
            for xx in range(((k * 97) % 160) - 160, BW, 220):
                d.line("M%d %d V%d" % (xx, yy, yy + 40), color=fl2, sw=3)
    else:   # tiles
        s = 72
        for yy in range(FLOOR_Y, BH, s):
            d.line("M0 %d H%d" % (yy, BW), color=fl2, sw=3)
        for xx in range(0, BW + 1, s):
            d.line("M%d %d V%d" % (xx, FLOOR_Y, BH), color=fl2, sw=3)
    d.raw('<rect y="%d" width="%d" height="%d" fill="#3B2A2A" opacity="0.12"/>' % (FLOOR_Y, BW, BH - FLOOR_Y))
    d.line("M0 %d H%d" % (FLOOR_Y, BW), sw=2.2)


# wall patterns: quiet, two tones of the wall colour

def pat_stripes(d, t, w=48):
    for x in range(0, BW, w * 2):
        d.raw('<rect x="%d" width="%d" height="%d" fill="%s" opacity="0.55"/>' % (x, w, FLOOR_Y, t["wall2"]))


def pat_tiles(d, t, s=60, color=None):
    col = color or t["wall2"]
    for y in range(0, FLOOR_Y, s):
        d.line("M0 %d H%d" % (y, BW), color=col, sw=2.5)
    for x in range(0, BW, s):
        d.line("M%d 0 V%d" % (x, FLOOR_Y), color=col, sw=2.5)


def pat_bricks(d, t):
    for k, y in enumerate(range(0, FLOOR_Y, 40)):
        d.line("M0 %d H%d" % (y, BW), color=t["wall2"], sw=2.5)
        for x in range(-60 if k % 2 else 0, BW, 120):
            d.line("M%d %d V%d" % (x, y, y + 40), color=t["wall2"], sw=2.5)


def pat_dots(d, t):
    for k, y in enumerate(range(30, FLOOR_Y, 60)):
        for x in range(30 if k % 2 else 60, BW, 60):
            d.raw('<circle cx="%d" cy="%d" r="5" fill="%s"/>' % (x, y, t["wall2"]))


def pat_planks_v(d, t):
    for x in range(0, BW, 56):
        d.line("M%d 0 V%d" % (x, FLOOR_Y), color=t["wall2"], sw=3)


def pat_waves(d, t):
    for y in range(40, FLOOR_Y, 70):
        d.line("M0 %d " % y + " ".join("q30 -16 60 0 t60 0" for _ in range(7)), color=t["wall2"], sw=4)


WALL_PATTERNS = [
    lambda d, t: pat_stripes(d, t),
    lambda d, t: pat_planks_v(d, t),
    lambda d, t: pat_tiles(d, t, 80),
    lambda d, t: pat_bricks(d, t),
    lambda d, t: pat_tiles(d, t, 60),
    lambda d, t: pat_bricks(d, t),
    lambda d, t: pat_waves(d, t),
    lambda d, t: pat_dots(d, t),
    lambda d, t: pat_planks_v(d, t),
    lambda d, t: pat_dots(d, t),
]


# --- decoration pieces ------------------------------------------------------------------------

def window(d, x, y, w, h, sky, frame, view=None, arch=False):
    shape = rrect(x, y, w, h, 14) if not arch else (
        "M%s %s V%s A%s %s 0 0 1 %s %s V%s Z" % (f(x), f(y + h), f(y + w / 2), f(w / 2), f(w / 2), f(x + w),
                                               f(y + w / 2), f(y + h)))
    d.shape(shape, frame, dx=-4, dy=-4)
    inset = 10
    glass = rrect(x + inset, y + inset, w - 2 * inset, h - 2 * inset, 8) if not arch else (
        "M%s %s V%s A%s %s 0 0 1 %s %s V%s Z" % (f(x + inset), f(y + h - inset), f(y + w / 2), f(w / 2 - inset),
                                               f(w / 2 - inset), f(x + w - inset), f(y + w / 2), f(y + h - inset)))
    cid = d.uid()
    d.raw('<defs><clipPath id="%s"><path d="%s"/></clipPath></defs><g clip-path="url(#%s)">' % (cid, glass, cid))
    d.raw('<rect x="%s" y="%s" width="%s" height="%s" fill="%s"/>' % (f(x), f(y), f(w), f(h), sky))
    if view:
        view(d, x, y, w, h)
    d.raw('<path d="M%s %s l40 -40 h26 l-66 66z" fill="#FFFFFF" opacity="0.35"/>' % (f(x + inset), f(y + h * 0.6)))
    d.raw("</g>")
    d.flat(glass, "none", sw=2.2)
    d.line("M%s %s V%s M%s %s H%s" % (f(x + w / 2), f(y + inset), f(y + h - inset), f(x + inset), f(y + h * 0.55),
                                      f(x + w - inset)), color=frame, sw=6)
    d.line("M%s %s V%s M%s %s H%s" % (f(x + w / 2), f(y + inset), f(y + h - inset), f(x + inset), f(y + h * 0.55),
                                      f(x + w - inset)), sw=1.5, opacity=0.5)


def view_hills(d, x, y, w, h, hill="#9ED46A"):
    d.flat(ellipse(x + w * 0.3, y + h, w * 0.6, h * 0.35), hill, sw=2)
    d.flat(circle(x + w * 0.75, y + h * 0.25, 12), "#FFE27A", sw=2)


def view_snow(d, x, y, w, h):
    d.flat(ellipse(x + w * 0.5, y + h, w * 0.8, h * 0.3), "#FFFFFF", sw=2)
    for px, py in scatter(10, x + 10, x + w - 10, y + 10, y + h - 20, 3):
        d.raw('<circle cx="%s" cy="%s" r="3" fill="#FFFFFF"/>' % (f(px), f(py)))


def view_moon(d, x, y, w, h):
    d.flat(circle(x + w * 0.65, y + h * 0.35, 16), "#FFF4C0", sw=2)
    for px, py in scatter(6, x + 10, x + w - 10, y + 10, y + h - 10, 5):
        d.raw('<path d="%s" fill="#FFFFFF"/>' % star(px, py, 4, 1.8, 4))


def shelf(d, x, y, w, t, items):
    d.shape(rrect(x, y, w, 12, 4), t["wood"], dx=0, dy=-3)
    for k in (x + 14, x + w - 20):
        d.flat("M%s %s h6 l-6 14z" % (f(k), f(y + 12)), t["wood2"], sw=1.6)
    cx = x + 22
    for kind, col in items:
        if kind == "jar":
            d.shape(rrect(cx - 14, y - 40, 28, 40, 6), col, hi=hi_bar(cx - 9, y - 34, 4, 20, 0.5), sw=2)
            d.flat(rrect(cx - 15, y - 46, 30, 9, 3), dark(col, 0.25), sw=2)
            cx += 40
        elif kind == "pot":
            d.shape(rrect4(cx - 20, y - 30, 40, 30, 4, 12), col, hi=hi_bar(cx - 14, y - 25, 12, 3, 0.5), sw=2)
            d.line("M%s %s h-8 M%s %s h8" % (f(cx - 20), f(y - 22), f(cx + 20), f(y - 22)), sw=4)
            cx += 52
        elif kind == "bottle":
            d.shape("M%s %s h10 v14 q8 4 8 14 v30 h-26 v-30 q0 -10 8 -14z" % (f(cx - 5), f(y - 58)), col,
                    hi=hi_bar(cx - 6, y - 36, 3.5, 20, 0.5), sw=2)
            cx += 34
        elif kind == "plant":
            pot_plant(d, cx, y, "#D9703A", "#5CC45A", 0.8)
            cx += 48


def pot_plant(d, x, y, pot, leaf, s=1.0):
    for k, (dx, rot) in enumerate(((-14, -40), (0, 0), (14, 40), (-6, -18), (8, 18))):
        d.raw('<g transform="rotate(%d %s %s)">' % (rot, f(x), f(y - 24 * s)))
        d.shape(ellipse(x, y - 50 * s, 9 * s, 24 * s), leaf if k % 2 == 0 else light(leaf, 0.15), sw=2)
        d.raw("</g>")
    d.shape("M%s %s h%s l%s %s h%s z" % (f(x - 18 * s), f(y - 30 * s), f(36 * s), f(-5 * s), f(30 * s), f(-26 * s)),
            pot, hi=hi_bar(x - 12 * s, y - 26 * s, 8 * s, 3, 0.5), sw=2)


def lamp(d, x, y, col, cord=70):
    d.line("M%s 0 V%s" % (f(x), f(y)), sw=2.5)
    d.shape("M%s %s q0 -22 %s -22 q%s 0 %s 22 z" % (f(x - 30), f(y + 22), f(30), f(30), f(30)), col,
            hi=hi_ellipse(x - 12, y + 8, 6, 3, -20, 0.6), sw=2)
    d.flat(ellipse(x, y + 24, 10, 5), "#FFF4C0", sw=2)


def lantern(d, x, y, col, cord=40, tassel="#FFC93C"):
    d.line("M%s %s V%s" % (f(x), f(y - cord), f(y - 20)), sw=2.5)
    d.flat(rrect(x - 12, y - 26, 24, 8, 3), "#3B2A2A", sw=1.5)
    d.shape(ellipse(x, y, 28, 22), col, hi=hi_ellipse(x - 11, y - 8, 7, 4, -20, 0.55), sw=2)
    for k in (-14, 0, 14):
        d.line("M%s %s Q%s %s %s %s" % (f(x + k * 0.6), f(y - 21), f(x + k * 1.3), f(y), f(x + k * 0.6), f(y + 21)),
               color=dark(col, 0.3), sw=1.5)
    d.flat(rrect(x - 10, y + 18, 20, 7, 3), "#3B2A2A", sw=1.5)
    d.line("M%s %s V%s" % (f(x), f(y + 25), f(y + 44)), color=tassel, sw=4)


def bunting(d, y, colors, sag=26, flags=11, cut=False):
    pts = []
    for k in range(flags + 1):
        x = -10 + (BW + 20) * k / flags
        pts.append((x, y + sag * math.sin(math.pi * k / flags)))
    d.line(smooth(pts, False), sw=2.5)
    for k in range(flags):
        x0, y0 = pts[k]
        x1, y1 = pts[k + 1]
        xm, ym = (x0 + x1) / 2, (y0 + y1) / 2
        col = colors[k % len(colors)]
        if cut:   # paper flags, square with a cut-out
            fl = "M%s %s L%s %s L%s %s L%s %s Z" % (f(xm - 24), f(ym - 2), f(xm + 24), f(ym - 2), f(xm + 24),
                                                    f(ym + 44), f(xm - 24), f(ym + 44))
            d.shape(fl, col, sw=2)
            d.flat(star(xm, ym + 20, 9, 4, 5), light(col, 0.5), outline=False)
            d.line("M%s %s l6 6 l6 -6 l6 6 l6 -6 l6 6 l6 -6 l6 6 l6 -6" % (f(xm - 24), f(ym + 44)), color=col, sw=2)
        else:
            fl = "M%s %s L%s %s L%s %s Z" % (f(xm - 22), f(ym - 2), f(xm + 22), f(ym - 2), f(xm), f(ym + 38))
            d.shape(fl, col, hi=hi_bar(xm - 12, ym + 3, 14, 3, 0.45), sw=2)


def menu_board(d, x, y, w, h, board="#3E4A44", frame="#A86B3C"):
    d.shape(rrect(x, y, w, h, 10), frame, dx=-3, dy=-3)
    d.flat(rrect(x + 10, y + 10, w - 20, h - 20, 6), board, sw=2)
    for k in range(4):
        yy = y + 34 + k * (h - 60) / 3
        d.line("M%s %s H%s" % (f(x + 26), f(yy), f(x + w * 0.62)), color="#FFFFFF", sw=4, opacity=0.6)
        d.raw('<circle cx="%s" cy="%s" r="4" fill="#FFD23F" opacity="0.8"/>' % (f(x + w - 34), f(yy)))


def clouds(d, x, y, s=1.0, col="#FFFFFF"):
    path = smooth([(x - 50 * s, y + 12 * s), (x - 40 * s, y - 8 * s), (x - 14 * s, y - 14 * s), (x + 6 * s, y - 26 * s),
                   (x + 34 * s, y - 12 * s), (x + 52 * s, y + 4 * s), (x + 40 * s, y + 16 * s), (x - 30 * s, y + 18 * s)],
                  True, 0.6)
    d.shape(path, col, shade=mix(col, "#C9B8E8", 0.35), sw=2)


def sun_burst(d, cx, cy, r, col):
    for k in range(12):
        a = k * math.pi / 6
        d.raw('<path d="M%s %s L%s %s L%s %s Z" fill="%s" opacity="0.35"/>' % (
            f(cx), f(cy), f(cx + r * math.cos(a - 0.12)), f(cy + r * math.sin(a - 0.12)),
            f(cx + r * math.cos(a + 0.12)), f(cy + r * math.sin(a + 0.12)), col))


# --- per restaurant decoration ----------------------------------------------------------------

def decor_diner(d, t):
    d.raw('<rect y="300" width="%d" height="18" fill="#F0524A"/>' % BW)
    d.line("M0 300 H%d M0 318 H%d" % (BW, BW), sw=2)
    d.raw('<rect y="322" width="%d" height="6" fill="#C8CDD2"/>' % BW)
    window(d, 18, 110, 150, 170, "#9BD4F5", "#F4F4F0", lambda *a: view_hills(*a))
    window(d, 552, 110, 150, 170, "#9BD4F5", "#F4F4F0", lambda *a: view_hills(*a))
    # a round sign with a burger picture, high in the middle
    d.shape(circle(360, 96, 58), "#F0524A", hi=hi_ellipse(336, 70, 16, 7, -20, 0.5), sw=2.5)
    d.flat(circle(360, 96, 46), "#FFF4E0", sw=2)
    d.shape("M326 96 q34 -40 68 0 z", "#E8A452", sw=2)
    d.flat(rrect(324, 98, 72, 9, 4), "#8A5233", sw=2)
    d.flat(rrect(326, 108, 68, 9, 4), "#E8A452", sw=2)
    for x in (200, 520):
        lamp(d, x, 40, "#F0524A")


def decor_veggie(d, t):
    window(d, 20, 100, 160, 200, "#BFE6F8", "#C98B55", lambda *a: view_hills(*a, hill="#7CCB5A"), arch=True)
    shelf(d, 540, 250, 170, t, [("plant", None), ("jar", "#F29A3C"), ("jar", "#9ED46A")])
    shelf(d, 540, 150, 170, t, [("jar", "#F0524A"), ("pot", "#5CC45A")])
    # hanging vines across the top
    pts = [(x, 20 + 14 * math.sin(x / 60)) for x in range(-10, BW + 20, 40)]
    d.line(smooth(pts, False), color="#3A8C39", sw=5)
    for k, (x, y) in enumerate(pts[1:-1]):
        d.raw('<g transform="rotate(%d %s %s)">' % (30 if k % 2 else -30, f(x), f(y)))
        d.shape(ellipse(x, y + 16, 8, 16), "#5CC45A" if k % 2 else "#7CCB5A", sw=2)
        d.raw("</g>")
    pot_plant(d, 70, 445, "#D9703A", "#5CC45A", 1.3)
    pot_plant(d, 655, 445, "#C98B55", "#3A8C39", 1.3)


def decor_japanese(d, t):
    # noren curtain across the top
    for k in range(6):
        x = k * 122
        d.shape(rrect(x + 4, -10, 112, 120, 6), "#2F4A6A", dx=-2, dy=-4, sw=2.2)
        d.flat(circle(x + 60, 60, 22), "#FFFFFF", sw=2, opacity=0.9)
        d.flat(circle(x + 60, 60, 11), "#E0524A", outline=False)
    d.line("M0 6 H%d" % BW, color="#8A5A34", sw=10)
    d.line("M0 1 H%d M0 11 H%d" % (BW, BW), sw=2)
    for x in (60, 660):
        lantern(d, x, 200, "#FFF4E0", 80, "#E0524A")
    # a shelf with tea pots
    shelf(d, 555, 330, 150, t, [("pot", "#3E6A5A"), ("jar", "#E0524A")])
    shelf(d, 15, 330, 150, t, [("jar", "#FFF4E0"), ("pot", "#2F4A6A")])


def decor_mexican(d, t):
    bunting(d, 14, ["#F0524A", "#FFD23F", "#5CC45A", "#4AA3F0", "#A070E0", "#FF9A3C"], 30, 9, cut=True)
    window(d, 20, 150, 150, 180, "#FFD9A0", "#2FA8A0", lambda *a: view_hills(*a, hill="#E8A452"), arch=True)
    # cactus in a pot
    for x, s in ((640, 1.0),):
        d.shape(rrect(x - 16, 250, 32, 110, 16), "#5CC45A", hi=hi_bar(x - 9, 262, 5, 40, 0.4), sw=2.2)
        d.shape("M%s 300 h-22 q-8 0 -8 -8 v-30 q0 -9 9 -9 q9 0 9 9 v20 h12z" % f(x - 14), "#5CC45A", sw=2.2)
        d.shape("M%s 320 h20 q8 0 8 -8 v-24 q0 -9 -9 -9 q-9 0 -9 9 v14 h-10z" % f(x + 14), "#5CC45A", sw=2.2)
        d.shape("M%s 350 h64 l-8 60 h-48z" % f(x - 32), "#D9703A", hi=hi_bar(x - 24, 356, 16, 4, 0.5), sw=2.2)
        d.flat(rrect(x - 34, 345, 68, 12, 4), "#F29A3C", sw=2)
    # hanging sombrero-ish plates as decoration
    for x, col in ((250, "#FFD23F"), (470, "#4AA3F0")):
        d.line("M%s 90 V120" % f(x), sw=2)
        d.shape(circle(x, 145, 26), col, hi=hi_ellipse(x - 9, 136, 7, 3, -20, 0.5), sw=2)
        d.flat(circle(x, 145, 14), light(col, 0.5), sw=1.5)


def decor_spanish(d, t):
    # azulejo tile band
    for x in range(0, BW, 48):
        d.flat(rrect(x + 2, 262, 44, 44, 3), "#FFFFFF", sw=1.6)
        d.flat(star(x + 24, 284, 16, 7, 4, -45), "#2C6FB0", outline=False)
        d.flat(circle(x + 24, 284, 5), "#FFD23F", outline=False)
    d.line("M0 260 H%d M0 308 H%d" % (BW, BW), sw=2)
    window(d, 20, 60, 150, 190, "#9BD4F5", "#FFFFFF", lambda *a: view_hills(*a, hill="#E8C070"), arch=True)
    window(d, 550, 60, 150, 190, "#9BD4F5", "#FFFFFF", lambda *a: view_hills(*a, hill="#E8C070"), arch=True)
    # hanging ham and garlic
    for x in (250, 470):
        d.line("M%s 0 V40" % f(x), sw=2.5)
        d.shape(smooth([(x, 40), (x + 22, 70), (x + 20, 120), (x, 140), (x - 20, 120), (x - 22, 70)], True, 0.5),
                "#B8323A", hi=hi_ellipse(x - 8, 80, 5, 14, 0, 0.35), sw=2)
        d.flat(rrect(x - 6, 36, 12, 10, 3), "#FBE3E0", sw=1.6)
    for x in (90, 630):
        d.flat(circle(x, 420, 30), "#F0524A", sw=2)   # flower pots with geraniums
        for k in range(5):
            a = k * 2 * math.pi / 5
            d.flat(circle(x + 18 * math.cos(a), 420 + 18 * math.sin(a), 12), "#F26A6A", sw=1.8)
        d.flat(circle(x, 420, 8), "#FFD23F", sw=1.5)


def decor_arctic(d, t):
    # icicles along the top
    pts = "M0 0 H%d V18 " % BW
    for k in range(24, -1, -1):
        x = k * 30
        dep = 30 + (k * 37 % 28)
        pts += "L%s %s L%s 18 " % (f(x + 15), f(18 + dep), f(x))
    d.shape(pts + "Z", "#FFFFFF", shade="#CFE4F4", dx=-3, dy=-4, sw=2)
    window(d, 20, 120, 160, 180, "#2F4A7A", "#E4F1FA", lambda *a: view_snow(*a))
    window(d, 540, 120, 160, 180, "#2F4A7A", "#E4F1FA", lambda *a: view_snow(*a))
    for x, y, r in ((280, 120, 20), (440, 90, 16), (360, 180, 12), (620, 380, 18), (100, 380, 18)):
        for k in range(3):
            a = k * math.pi / 3
            d.line("M%s %s L%s %s" % (f(x - r * math.cos(a)), f(y - r * math.sin(a)), f(x + r * math.cos(a)),
                                     f(y + r * math.sin(a))), color="#FFFFFF", sw=5)
            d.line("M%s %s L%s %s" % (f(x - r * math.cos(a)), f(y - r * math.sin(a)), f(x + r * math.cos(a)),
                                     f(y + r * math.sin(a))), color="#9BC8F0", sw=2)


def decor_jungle(d, t):
    leaf_c = ["#3FA84A", "#5CC45A", "#2E8A3A"]
    for k, (x, y, rot, s) in enumerate(((20, 40, 40, 1.4), (120, -10, 80, 1.2), (700, 40, 140, 1.4),
                                        (600, -10, 100, 1.2), (40, 420, -20, 1.1), (690, 420, 200, 1.1),
                                        (360, -30, 90, 0.9))):
        d.raw('<g transform="rotate(%d %s %s)">' % (rot, f(x), f(y)))
        d.shape(smooth([(x, y), (x + 40 * s, y - 30 * s), (x + 120 * s, y - 10 * s), (x + 150 * s, y),
                        (x + 110 * s, y + 26 * s), (x + 40 * s, y + 26 * s)], True, 0.5), leaf_c[k % 3], sw=2.2)
        d.line("M%s %s Q%s %s %s %s" % (f(x + 6), f(y), f(x + 70 * s), f(y - 4 * s), f(x + 146 * s), f(y)),
               color="#2E6A2E", sw=2)
        d.raw("</g>")
    # hanging vines with a bunch of bananas
    for x, n in ((230, 6), (500, 5)):
        d.line("M%s 0 " % f(x) + " ".join("q10 20 0 40" if k % 2 else "q-10 20 0 40" for k in range(n)),
               color="#3A8C39", sw=5)
    d.shape("M470 220 q-30 20 -20 60 q10 -40 28 -50z", "#FFD23F", sw=2)
    d.shape("M486 222 q-10 30 4 62 q0 -40 8 -58z", "#FFD23F", sw=2)
    d.shape("M500 220 q12 28 30 50 q-12 -36 -22 -52z", "#FFD23F", sw=2)
    d.flat(rrect(478, 206, 20, 16, 4), "#A86B3C", sw=2)
    menu_board(d, 560, 190, 130, 150, "#4A3A2A", "#8E6234")


def decor_chinese(d, t):
    # a round moon window in the middle top, red lanterns at the sides
    d.shape(circle(360, 150, 110), "#B8543A", dx=-4, dy=-4, sw=2.5)
    cid = d.uid()
    d.raw('<defs><clipPath id="%s"><circle cx="360" cy="150" r="94"/></clipPath></defs>'
          '<g clip-path="url(#%s)"><rect x="250" y="40" width="220" height="220" fill="#2F3A6A"/>' % (cid, cid))
    view_moon(d, 266, 56, 188, 188)
    d.raw("</g>")
    d.flat(circle(360, 150, 94), "none", sw=2)
    for k in range(1, 4):
        d.line("M%s 56 V244" % f(266 + k * 47), color="#B8543A", sw=5)
    for x in (80, 640):
        lantern(d, x, 130, "#E0402A", 90)
        lantern(d, x, 300, "#E0402A", 50)
    d.raw('<rect y="20" width="%d" height="14" fill="#C8343A"/>' % BW)
    d.line("M0 20 H%d M0 34 H%d" % (BW, BW), sw=2)
    d.line("M0 27 H%d" % BW, color="#FFC93C", sw=2.5)


def decor_german(d, t):
    # timber framing
    beam = t["wood2"]
    for y in (40, 300):
        d.flat("M0 %d H%d V%d H0Z" % (y, BW, y + 22), beam, sw=2)
    for x in (0, 240, 480, 700):
        d.flat("M%d 62 H%d V300 H%dZ" % (x, x + 20, x), beam, sw=2)
    for x in (20, 480):
        d.line("M%d 62 L%d 300" % (x, x + 220), color=beam, sw=16)
    window(d, 270, 90, 180, 180, "#9BD4F5", "#FFFFFF", lambda *a: view_hills(*a, hill="#7CCB5A"))
    # a pretzel sign and shelves with mugs
    d.line("M110 330 V360", sw=2.5)
    d.line("M90 400 c-30 -40 40 -50 20 -6 c-10 20 -40 12 -30 -4 c10 -20 50 -20 40 10", sw=12)
    d.line("M90 400 c-30 -40 40 -50 20 -6 c-10 20 -40 12 -30 -4 c10 -20 50 -20 40 10", color="#9A5A2A", sw=8)
    shelf(d, 540, 420, 160, t, [("jar", "#FFD23F"), ("jar", "#FFD23F"), ("bottle", "#3A8C39")])
    for k in range(7):
        d.raw('<rect x="%d" y="0" width="50" height="40" fill="%s"/>' % (k * 110, "#4AA3F0" if k % 2 else "#FFFFFF"))
    d.line("M0 40 H%d" % BW, sw=2)


def decor_unicorn(d, t):
    # rainbow arch behind the top and clouds
    cols = ["#F0524A", "#FF9A3C", "#FFD23F", "#7CCB5A", "#4AA3F0", "#A070E0"]
    for k, col in enumerate(cols):
        r = 300 - k * 22
        d.raw('<path d="M%s 330 A%s %s 0 0 1 %s 330" fill="none" stroke="%s" stroke-width="22" opacity="0.55"/>' % (
            f(360 - r), f(r), f(r), f(360 + r), col))
    for x, y, s in ((90, 330, 1.3), (630, 330, 1.3), (200, 110, 0.9), (520, 80, 1.0)):
        clouds(d, x, y, s)
    for i, (x, y) in enumerate(scatter(14, 30, 690, 30, 520, 11)):
        r = 6 + (i % 3) * 3
        d.raw('<path d="%s" fill="#FFFFFF" opacity="0.85"/>' % star(x, y, r, r * 0.4, 4))
    bunting(d, 10, ["#F7A8C8", "#C9A0F0", "#8EE0B8", "#FFE27A"], 20, 12)


DECOR = [decor_diner, decor_veggie, decor_japanese, decor_mexican, decor_spanish, decor_arctic, decor_jungle,
         decor_chinese, decor_german, decor_unicorn]
