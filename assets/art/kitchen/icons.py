"""Button pictures of the nine burger ingredients: each layer seen from above, so that thin
layers (cheese, bacon, onion) still read on an 80 px button. Same theme colours as the side views.
"""

import math

from pieces import bun_texture, scatter, star_path
from svgkit import Doc, circle, dark, ellipse, f, hi_bar, hi_ellipse, light, poly, rrect, smooth, star

S = 64
C = S / 2


def doc(note):
    return Doc(S, S, note=note)


def wobbly_circle(cx, cy, r, n, amp, phase=0.0):
    pts = []
    for k in range(n * 2):
        a = k * math.pi / n + phase
        rr = r + (amp if k % 2 == 0 else -amp)
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return smooth(pts, True, 0.5)


def icon_bottom_bun(t):
    d = doc("bottom bun, from above")
    b = t["bun"]
    d.shape(circle(C, C, 27), b["crust"], hi=hi_ellipse(20, 18, 6, 3, -35, 0.5))
    d.flat(circle(C - 1, C - 1, 21), b["crumb"], sw=1.2)
    for x, y in scatter(7, C - 13, C + 11, C - 13, C + 11, 4):
        d.flat(ellipse(x, y, 1.6, 1), dark(b["crumb"], 0.12), outline=False)
    return d


def icon_top_bun(t):
    d = doc("top bun, from above")
    b = t["bun"]
    st = b["style"]
    shade = "#E6DCC8" if st in ("rice", "bao") else None
    d.shape(circle(C, C, 27), b["crust"], shade=shade, dx=-3, dy=-4, hi=hi_ellipse(21, 19, 8, 4.5, -35, 0.6))
    if st == "rice":
        bun_texture(d, b, 12, 52, 12, 50, 2, 4)
        d.flat(rrect(C - 8, 4, 16, 56, 2), "#2F4A3A", sw=1.2)
    elif st == "bao":
        d.line("M16 34 Q32 26 48 34", color="#B8A890", sw=1.4)
        d.flat(circle(C, 20, 3.2), b["seed"], sw=1)
    elif st == "pretzel":
        d.line("M18 30 Q32 18 46 30", color=light(b["crust"], 0.45), sw=5)
        d.line("M18 30 Q32 18 46 30", sw=1.2)
        bun_texture(d, b, 14, 48, 30, 48, 3, 5)
    elif st == "rustic":
        for k in (-1, 0, 1):
            d.line("M%s %s l10 -12" % (f(C + k * 12 - 5), f(C + 6)), sw=1.5)
    else:
        bun_texture(d, b, 14, 48, 14, 48, 6, 7)
    return d


def icon_egg(t):
    d = doc("egg, from above")
    e = t["egg"]
    st = e["style"]
    if st == "tamago":
        d.shape(rrect(8, 16, 48, 32, 7), e["yolk"], hi=hi_bar(14, 20, 18, 3, 0.6))
        for k in range(3):
            d.line("M%s 20 V44" % f(20 + k * 12), color=dark(e["yolk"], 0.3), sw=1.2)
        return d
    if st == "omelette":
        d.shape("M32 32 L58 20 A28 28 0 0 1 58 44 Z", "#D9953F", sw=1.5)
        d.shape(circle(C - 2, C, 24), e["yolk"], shade="#D9953F", hi=hi_ellipse(20, 20, 6, 3, -35, 0.6))
        for x, y in scatter(6, 16, 44, 18, 46, 5):
            d.flat(rrect(x - 3, y - 2, 6, 4, 1.5), "#FFF1C4", sw=0.8)
        return d
    if st == "tea":
        d.shape(ellipse(C, C, 20, 25), "#C98B55", shade="#A86B3C", hi=hi_ellipse(24, 18, 4, 6, -20, 0.5))
        d.flat(ellipse(C, C + 2, 15, 18), "#F2DCC0", sw=1)
        d.line("M20 24 q6 4 10 -1 q6 -4 12 2 M22 42 q6 -3 10 1 q5 3 10 -2", color="#A86B3C", sw=1.2)
        d.flat(circle(C, C + 4, 8), e["yolk"], sw=1)
        return d
    big = e.get("big")
    d.shape(wobbly_circle(C, C, 26, 7, 2.2), "#FFFFFF", shade="#E6DED2", hi=hi_ellipse(18, 18, 5, 2.6, -35, 0.0))
    r = 13 if big else 11
    d.shape(circle(C + 2, C + 1, r), e["yolk"], hi=hi_ellipse(C - 2, C - 4, 3.6, 2.2, -30, 0.85))
    if e.get("sauce"):
        for x, y in ((16, 40), (46, 18), (48, 44)):
            d.flat(circle(x, y, 4), e["sauce"], sw=1)
    if e.get("sparkle"):
        d.raw(star_path(48, 16, 5, "#FFF4A0"))
    return d


def icon_cheese(t):
    d = doc("cheese, from above")
    c = t["cheese"]
    col = c["color"]
    if c.get("rind"):
        d.shape("M6 46 L54 14 L58 46 Z", col, hi=hi_bar(22, 40, 20, 2.6, 0.5))
        d.flat("M54 14 L58 46 L61 46 L57 13 Z", c["rind"], sw=1.2)
        d.line("M6 46 H58", sw=1.5)
        for x, y, r in ((40, 34, 3), (30, 40, 2.4)):
            d.flat(circle(x, y, r), dark(col, 0.15), outline=False)
        return d
    sl = "M10 12 H54 V44 C54 48 50 48 50 44 V40 C50 36 46 36 46 40 V52 C46 57 40 57 40 52 V44 H10 Z"
    d.raw('<g transform="rotate(-6 32 32)">')
    d.shape(sl, col, hi=hi_bar(15, 16, 22, 3, 0.55))
    for x, y, r in ((22, 26, 3.4), (38, 22, 2.6), (30, 36, 2.8), (44, 32, 2)):
        d.flat(circle(x, y, r), dark(col, 0.14), sw=0.8)
    d.raw("</g>")
    return d


def icon_lettuce(t):
    d = doc("lettuce, from above")
    l = t["lettuce"]
    st, c = l["style"], l["color"]
    if st == "kraut":
        d.shape(ellipse(C, C + 6, 26, 16), "#F2EEDC", shade="#D8D0B8")
        for k in range(8):
            x = 12 + k * 5.5
            d.line("M%s %s q6 -8 12 -2 t10 -2" % (f(x), f(C + 2 + (k % 3) * 4)), color="#3B2A2A", sw=3.6)
            d.line("M%s %s q6 -8 12 -2 t10 -2" % (f(x), f(C + 2 + (k % 3) * 4)), color=c, sw=2)
        return d
    if st == "bokchoy":
        d.shape(smooth([(C, 6), (50, 18), (52, 36), (C, 48), (12, 36), (14, 18)], True, 0.6), c,
                hi=hi_ellipse(22, 18, 5, 3, -30, 0.5))
        d.shape(rrect(C - 6, 34, 12, 26, 5), "#F2F6E0", shade="#D8E4B8", sw=1.3)
        return d
    if st == "serrated":
        pts = []
        for k in range(17):
            a = math.pi * 2 * k / 16 - math.pi / 2
            rr = (26 if k % 2 == 0 else 22)
            pts.append((C + rr * 0.72 * math.cos(a), C + rr * math.sin(a)))
        d.shape(poly(pts), c, hi=hi_ellipse(24, 18, 4, 3, -30, 0.5))
        d.line("M32 8 V56", color=light(c, 0.45), sw=1.6)
        for y in (18, 28, 38):
            d.line("M32 %s l-8 -5 M32 %s l8 -5" % (f(y), f(y)), color=light(c, 0.45), sw=1.2)
        return d
    n = 9 if st in ("curly", "sparkle") else 6
    d.shape(wobbly_circle(C, C, 25, n, 3.2), c, hi=hi_ellipse(19, 18, 6, 3, -35, 0.5))
    d.shape(wobbly_circle(C + 2, C + 2, 14, n - 2, 2.2, 0.5), light(c, 0.18), sw=1.2)
    d.line("M%s %s Q%s %s %s %s" % (f(14), f(48), f(30), f(34), f(48), f(16)), color=light(c, 0.5), sw=1.6)
    if st == "sparkle":
        for x, y, r in ((18, 22, 4.5), (44, 44, 4), (46, 18, 3)):
            d.raw(star_path(x, y, r, "#FFFFFF"))
    return d


def icon_bacon(t):
    d = doc("bacon, from above")
    b = t["bacon"]
    st, c, fat = b["style"], b["color"], b["fat"]
    if st == "block":
        d.shape(rrect(10, 16, 44, 32, 5), c, hi=hi_bar(15, 20, 16, 3, 0.5))
        for x, y in scatter(12, 14, 50, 22, 44, 3):
            d.raw('<ellipse cx="%s" cy="%s" rx="2.2" ry="1.3" fill="%s"/>' % (f(x), f(y), fat))
        return d
    if st == "coins":
        for x, y in ((22, 24), (42, 24), (32, 42)):
            d.shape(circle(x, y, 12), c, hi=hi_ellipse(x - 4, y - 5, 3, 1.8, -30, 0.5))
            for px, py in scatter(4, x - 7, x + 7, y - 7, y + 7, x):
                d.flat(circle(px, py, 1.6), fat, outline=False)
        return d
    if st == "charsiu":
        for k in range(3):
            y = 16 + k * 14
            d.shape(rrect(10 + k * 3, y - 6, 40, 12, 3), "#F2C8B8", shade="#D9A890", sw=1.3)
            d.flat(rrect(10 + k * 3, y - 6, 40, 4, 2), c, sw=1.1)
        return d
    amp = 3.5
    for k in range(2):
        y0 = 22 + k * 18
        pts_top = [(8 + i * 6, y0 - 5 + amp * math.sin(i * 1.1 + k)) for i in range(9)]
        pts_bot = [(8 + i * 6, y0 + 5 + amp * math.sin(i * 1.1 + k + 0.4)) for i in range(9)]
        strip = smooth(pts_top + pts_bot[::-1], True, 0.35)
        d.shape(strip, c, hi=hi_bar(12, y0 - 4, 14, 1.8, 0.4))
        d.line(smooth([(10 + i * 6, y0 + amp * math.sin(i * 1.1 + k + 0.2)) for i in range(8)], False, 0.4),
               color=fat, sw=2.4 if st != "jerky" else 1.2)
    return d


def icon_tomato(t):
    d = doc("tomato, from above")
    tm = t["tomato"]
    st, c = tm["style"], tm["color"]
    if st == "cherry":
        for x, y in ((22, 38), (42, 38), (32, 22)):
            d.shape(circle(x, y, 12), c, hi=hi_ellipse(x - 4, y - 5, 3.4, 2, -30, 0.75))
            d.flat(star(x, y - 10, 4.5, 1.8, 5), "#5CC45A", sw=0.9)
        return d
    if st == "pico":
        d.shape(ellipse(C, C + 6, 27, 18), "#F4EFE6", shade="#D8CFC0")
        cols = [c, "#FFFFFF", c, "#5CC45A", c]
        for k, (x, y) in enumerate(scatter(14, 14, 48, 22, 40, 6)):
            d.shape(rrect(x - 4, y - 3.5, 8, 7, 2), cols[k % 5], dx=-1, dy=-1.2, sw=1)
        return d
    cols = [c] if st != "rainbow" else ["#F0524A", "#FFB627"]
    for k, col in enumerate(cols):
        cx = C if len(cols) == 1 else 24 + k * 16
        r = 25 if len(cols) == 1 else 19
        d.shape(circle(cx, C + (k * 4), r), col, hi=hi_ellipse(cx - r * 0.45, C - r * 0.5, 5, 2.6, -35, 0.55))
        for j in range(4):
            a = j * math.pi / 2 + math.pi / 4
            px, py = cx + r * 0.45 * math.cos(a), C + k * 4 + r * 0.45 * math.sin(a)
            d.flat(ellipse(px, py, r * 0.26, r * 0.2), light(col, 0.4), outline=False)
            d.flat(circle(px, py, 1.4), "#FFF4C0", outline=False)
    if tm.get("frost"):
        for x, y in scatter(5, 14, 50, 14, 50, 2):
            d.raw(star_path(x, y, 3, "#FFFFFF"))
    return d


def icon_meat(t):
    d = doc("meat, from above")
    m = t["meat"]
    c = m["color"]
    d.shape(wobbly_circle(C, C, 26, 9, 1.2), c, hi=hi_ellipse(20, 19, 6, 3, -35, 0.35))
    if m.get("marks"):
        for k in range(3):
            d.line("M%s %s l20 -20" % (f(14 + k * 10), f(44 + k * 4 - 4)), color=dark(c, 0.35), sw=3)
    if m.get("glaze"):
        d.flat(wobbly_circle(C, C, 17, 7, 1.5), m["glaze"], sw=1.1, opacity=0.9)
    for k, col in enumerate(m.get("specks", [])):
        for x, y in scatter(6, 14, 50, 14, 50, 30 + k):
            d.flat(circle(x, y, 1.9), col, outline=False)
    return d


def icon_onion(t):
    d = doc("onion, from above")
    o = t["onion"]
    st, c, e = o["style"], o["color"], o["edge"]
    if st == "rings":
        for x, y in ((24, 28), (40, 36)):
            d.raw('<circle cx="%s" cy="%s" r="17" fill="none" stroke="#3B2A2A" stroke-width="9"/>' % (f(x), f(y)))
            d.raw('<circle cx="%s" cy="%s" r="17" fill="none" stroke="%s" stroke-width="6"/>' % (f(x), f(y), e))
            d.raw('<circle cx="%s" cy="%s" r="17" fill="none" stroke="%s" stroke-width="3.2"/>' % (f(x), f(y), c))
        return d
    if st == "greenrings":
        for x, y in ((20, 22), (38, 18), (44, 36), (26, 42), (32, 30), (48, 50), (14, 40)):
            d.shape(circle(x, y, 7.5), c, shade=e, dx=-1, dy=-1.2, sw=1.2)
            d.flat(circle(x, y, 3.4), light(c, 0.55), sw=0.9)
        return d
    if st == "strands":
        for k in range(6):
            y = 16 + k * 6.5
            d.line("M10 %s q8 -10 16 -2 t16 -2 t14 2" % f(y), sw=5.6)
            d.line("M10 %s q8 -10 16 -2 t16 -2 t14 2" % f(y), color=c if k % 2 else light(c, 0.2), sw=3)
        return d
    for k, (x, y) in enumerate(scatter(16, 12, 52, 16, 48, 5)):
        d.shape(ellipse(x, y, 7, 4), c if k % 3 else light(c, 0.2), shade=e, dx=-1, dy=-1.3, sw=1.1)
    return d


ICONS = [icon_bottom_bun, icon_top_bun, icon_egg, icon_cheese, icon_lettuce, icon_bacon, icon_tomato, icon_meat,
         icon_onion]


def experience_icon(t):
    """The restaurant's emblem for the experience it earns: its own burger on a rosette in the
    restaurant's accent colour."""
    d = Doc(72, 72, note="restaurant emblem (experience)")
    acc = t["accent"]
    d.shape(wobbly_circle(36, 36, 32, 12, 2.4), acc, hi=hi_ellipse(22, 18, 7, 3.5, -35, 0.5))
    d.flat(circle(36, 36, 24), "#FFF4E0", sw=1.4)
    b = t["bun"]
    d.shape("M18 34 Q18 18 36 18 Q54 18 54 34 Z", b["crust"], dx=-1.5, dy=-2, sw=1.4)
    d.flat(rrect(16, 34, 40, 5, 2.5), t["lettuce"]["color"], sw=1.2)
    d.flat(rrect(18, 38.5, 36, 7, 3), t["meat"]["color"], sw=1.2)
    d.flat(rrect(18, 45, 36, 6, 3), b["crust"], sw=1.2)
    for x in (27, 36, 45):
        d.flat(ellipse(x, 25 + (x % 2), 1.8, 1), "#FFFFFF", outline=False)
    return d
