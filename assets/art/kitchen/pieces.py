"""Burger layers (side view), extras and the cream, drawn from a restaurant's theme.

Every burger layer shares one canvas width and is placed by its base line: the pivot sits on
the base line at the middle, the layer's body rises `body` px above it, drips and ruffles hang
`hang` px below it, and the next layer stacks `next` px above the pivot.
"""

import math

from svgkit import (Doc, circle, dark, ellipse, f, hi_bar, hi_ellipse, light, mix, poly, rrect,
                    rrect4, smooth, star, wave_strip)

W = 172          # canvas width of every burger layer
CX = W / 2
MARGIN = 2

# index: (name, body, hang, next) in design px
SLOTS = [
    ("bottom bun", 28, 0, 24),
    ("top bun", 56, 0, 50),
    ("egg", 16, 4, 11),
    ("cheese", 10, 12, 7),
    ("lettuce", 14, 6, 9),
    ("bacon", 12, 3, 8),
    ("tomato", 14, 0, 12),
    ("meat", 26, 0, 22),
    ("onion", 12, 2, 9),
]


def slot_canvas(i):
    _, body, hang, _ = SLOTS[i]
    h = body + hang + 2 * MARGIN
    base = h - hang - MARGIN
    return h, base


def slot_pivot(i):
    h, base = slot_canvas(i)
    return (0.5, (h - base) / h)


# Deterministic scatter, so the output never changes between runs.
def scatter(n, x0, x1, y0, y1, seed):
    pts = []
    s = seed * 7919 + 17
    for _ in range(n):
        s = (s * 1103515245 + 12345) & 0x7FFFFFFF
        a = s / 0x7FFFFFFF
        s = (s * 1103515245 + 12345) & 0x7FFFFFFF
        b = s / 0x7FFFFFFF
        pts.append((x0 + (x1 - x0) * a, y0 + (y1 - y0) * b))
    return pts


# --- buns -----------------------------------------------------------------------------------

def bun_texture(d, t, x0, x1, y0, y1, seed, n=9):
    style, seed_c = t["style"], t["seed"]
    if style in ("sesame", "frost", "coconut"):
        for k, (x, y) in enumerate(scatter(n, x0, x1, y0, y1, seed)):
            rot = (k * 47) % 180
            if style == "sesame":
                d.raw('<ellipse cx="%s" cy="%s" rx="3.2" ry="1.7" fill="%s" stroke="%s" stroke-width="0.8" '
                      'transform="rotate(%d %s %s)"/>' % (f(x), f(y), seed_c, "#B07A3A", rot, f(x), f(y)))
            elif style == "frost":
                d.raw(star_path(x, y, 3.2, seed_c))
            else:
                d.raw('<rect x="%s" y="%s" width="5" height="1.8" rx="0.9" fill="%s" opacity="0.95" '
                      'transform="rotate(%d %s %s)"/>' % (f(x - 2.5), f(y), seed_c, rot, f(x), f(y)))
    elif style == "grain":
        for k, (x, y) in enumerate(scatter(n + 4, x0, x1, y0, y1, seed)):
            rot = (k * 61) % 180
            d.raw('<ellipse cx="%s" cy="%s" rx="3" ry="1.5" fill="%s" stroke="#8A5A2E" stroke-width="0.7" '
                  'transform="rotate(%d %s %s)"/>' % (f(x), f(y), seed_c, rot, f(x), f(y)))
    elif style == "corn":
        for x, y in scatter(n + 8, x0, x1, y0, y1, seed):
            d.raw('<circle cx="%s" cy="%s" r="1.3" fill="%s" opacity="0.8"/>' % (f(x), f(y), seed_c))
    elif style == "rustic":
        for x, y in scatter(4, x0 + 10, x1 - 10, y0, y1, seed):
            d.raw('<ellipse cx="%s" cy="%s" rx="9" ry="2.6" fill="#FFFFFF" opacity="0.55"/>' % (f(x), f(y)))
    elif style == "pretzel":
        for x, y in scatter(n, x0, x1, y0, y1, seed):
            d.raw('<rect x="%s" y="%s" width="3" height="3" rx="0.6" fill="#FFFFFF" stroke="#C8C0B8" '
                  'stroke-width="0.5" transform="rotate(20 %s %s)"/>' % (f(x), f(y), f(x), f(y)))
    elif style == "sprinkle":
        cols = ["#F0524A", "#FFD23F", "#5CC45A", "#4AA3F0", "#A070E0", "#FFFFFF"]
        for k, (x, y) in enumerate(scatter(n + 5, x0, x1, y0, y1, seed)):
            rot = (k * 53) % 180
            d.raw('<rect x="%s" y="%s" width="6" height="2" rx="1" fill="%s" transform="rotate(%d %s %s)"/>' % (
                f(x - 3), f(y - 1), cols[k % len(cols)], rot, f(x), f(y)))
    elif style == "rice":
        for k, (x, y) in enumerate(scatter(n + 10, x0, x1, y0, y1, seed)):
            rot = (k * 37) % 180
            d.raw('<ellipse cx="%s" cy="%s" rx="3" ry="1.6" fill="none" stroke="#D8D0C0" stroke-width="0.8" '
                  'transform="rotate(%d %s %s)"/>' % (f(x), f(y), rot, f(x), f(y)))


def star_path(x, y, r, color):
    return '<path d="%s" fill="%s"/>' % (star(x, y, r, r * 0.45, 4, -90), color)


def bottom_bun(t):
    h, yb = slot_canvas(0)
    d = Doc(W, h, slot_pivot(0), note="bottom bun")
    b = t["bun"]
    x0, x1 = CX - 75, CX + 75
    top = yb - 28
    body = rrect4(x0, top, x1 - x0, 28, 7, 14)
    d.shape(body, b["crust"], hi=hi_bar(x0 + 14, top + 10, 34, 3.5, 0.45))
    # the cut face of the bun, a lighter band on top
    d.flat(rrect(x0 + 2, top, x1 - x0 - 4, 8, 4), b["crumb"], sw=1.2)
    if b["style"] == "rice":
        d.raw('<rect x="%s" y="%s" width="34" height="%s" fill="#2F4A3A"/>' % (f(CX - 17), f(top + 8), f(19.3)))
        d.line("M%s %s V%s M%s %s V%s" % (f(CX - 17), f(top + 8), f(yb - 0.7), f(CX + 17), f(top + 8), f(yb - 0.7)),
               sw=1.2)
    elif b["style"] == "pretzel":
        bun_texture(d, b, x0 + 12, x1 - 12, top + 12, yb - 6, 3, 6)
    elif b["style"] == "sprinkle":
        bun_texture(d, b, x0 + 12, x1 - 12, top + 12, yb - 6, 3, 4)
    return d


def top_bun(t):
    h, yb = slot_canvas(1)
    d = Doc(W, h, slot_pivot(1), note="top bun")
    b = t["bun"]
    st = b["style"]
    x0, x1 = CX - 76, CX + 76
    H = 54
    w = x1 - x0
    if st == "bao":
        # steamed bun folded over: a flatter dome with the fold's lip
        dome = ("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Q%s %s %s %s H%s Q%s %s %s %sZ" % (
            f(x0), f(yb - 10), f(x0 + 4), f(yb - H + 6), f(x0 + w * 0.25), f(yb - H + 2), f(CX), f(yb - H + 2),
            f(x1 - w * 0.25), f(yb - H + 2), f(x1 - 4), f(yb - H + 6), f(x1), f(yb - 10),
            f(x1), f(yb), f(x1 - 10), f(yb), f(x0 + 10), f(x0), f(yb), f(x0), f(yb - 10)))
        d.shape(dome, b["crust"], shade="#E6DCC8", hi=hi_ellipse(CX - 36, yb - H + 16, 22, 6, -8, 0.9))
        d.line("M%s %s Q%s %s %s %s" % (f(x0 + 14), f(yb - 12), f(CX), f(yb - 20), f(x1 - 14), f(yb - 12)),
               color="#B8A890", sw=1.3)
        d.flat(circle(CX + 30, yb - H + 16, 3.2), b["seed"], sw=1)
        return d
    dome = ("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s Q%s %s %s %s H%s Q%s %s %s %sZ" % (
        f(x0), f(yb - 7), f(x0), f(yb - H * 0.95), f(x0 + w * 0.2), f(yb - H), f(CX), f(yb - H),
        f(x1 - w * 0.2), f(yb - H), f(x1), f(yb - H * 0.95), f(x1), f(yb - 7),
        f(x1), f(yb), f(x1 - 8), f(yb), f(x0 + 8), f(x0), f(yb), f(x0), f(yb - 7)))
    shade = "#E8E0D0" if st == "rice" else None
    d.shape(dome, b["crust"], shade=shade, hi=hi_ellipse(CX - 34, yb - H + 13, 24, 7, -10, 0.55))
    if st == "rice":
        bun_texture(d, b, x0 + 14, x1 - 14, yb - H + 8, yb - 12, 5, 6)
        d.raw('<rect x="%s" y="%s" width="34" height="%s" fill="#2F4A3A"/>' % (f(CX - 17), f(yb - H + 0.7), f(H - 1.4)))
        d.line("M%s %s V%s M%s %s V%s" % (f(CX - 17), f(yb - H + 1.5), f(yb - 0.7), f(CX + 17), f(yb - H + 1.5),
                                          f(yb - 0.7)), sw=1.2)
    elif st == "pretzel":
        d.line("M%s %s Q%s %s %s %s" % (f(CX - 40), f(yb - 30), f(CX), f(yb - 46), f(CX + 40), f(yb - 30)),
               color=light(b["crust"], 0.45), sw=5)
        d.line("M%s %s Q%s %s %s %s" % (f(CX - 40), f(yb - 30), f(CX), f(yb - 46), f(CX + 40), f(yb - 30)),
               sw=1.2)
        bun_texture(d, b, x0 + 16, x1 - 16, yb - H + 10, yb - 12, 5, 10)
    elif st == "rustic":
        for k in (-1, 0, 1):
            d.line("M%s %s l14 -16" % (f(CX + k * 36 - 7), f(yb - 20 - abs(k) * -3)), sw=1.6)
        bun_texture(d, b, x0 + 10, x1 - 10, yb - H + 10, yb - 20, 5)
    else:
        bun_texture(d, b, x0 + 16, x1 - 16, yb - H + 8, yb - 16, 5, 11)
    return d


# --- fillings -------------------------------------------------------------------------------

def egg(t):
    h, yb = slot_canvas(2)
    d = Doc(W, h, slot_pivot(2), note="egg")
    e = t["egg"]
    st = e["style"]
    if st == "tamago":
        x0, w = CX - 70, 140
        body = rrect(x0, yb - 16, w, 17, 5)
        d.shape(body, e["yolk"], hi=hi_bar(x0 + 10, yb - 13.5, 30, 2.5, 0.6))
        for k in range(1, 3):
            d.line("M%s %s Q%s %s %s %s" % (f(x0 + 6), f(yb - 16 + k * 5.5), f(CX), f(yb - 18 + k * 5.5),
                                              f(x0 + w - 6), f(yb - 16 + k * 5.5)), color=dark(e["yolk"], 0.3), sw=1.1)
        return d
    if st == "omelette":
        x0, w = CX - 72, 144
        body = rrect4(x0, yb - 17, w, 19, 8, 4)
        d.shape(body, e["yolk"], shade="#D9953F", hi=hi_bar(x0 + 12, yb - 14, 36, 2.6, 0.6))
        for x, y in scatter(7, x0 + 12, x0 + w - 12, yb - 11, yb - 3, 11):
            d.flat(rrect(x, y, 6, 4, 1.5), "#FFF1C4", sw=0.8)
        return d
    if st == "tea":
        # slices of a marbled tea egg
        for k in range(3):
            cx = CX - 48 + k * 48
            d.shape(ellipse(cx, yb - 7, 26, 9), "#C98B55", shade="#A86B3C")
            d.flat(ellipse(cx, yb - 7.5, 22, 7), "#F2DCC0", sw=0.8)
            d.line("M%s %s q6 3 10 -1 q5 -3 9 2" % (f(cx - 18), f(yb - 9)), color="#A86B3C", sw=1)
            d.flat(ellipse(cx, yb - 7.5, 9.5, 4.5), e["yolk"], sw=0.9)
        return d
    x0, x1 = CX - 74, CX + 74
    white = wave_strip(x0, x1, yb - 8, yb + 2.5, 2.0, 3, 0.4, 2.2)
    d.shape(white, "#FFFFFF", shade="#E6DED2", hi=hi_bar(x0 + 12, yb - 5.5, 30, 2, 0.9))
    big = e.get("big")
    r = 26 if big else 21
    ry = 13 if big else 11.5
    yolk = "M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %sZ" % (
        f(CX - 8 - r), f(yb - 3), f(CX - 8 - r), f(yb - 3 - ry * 1.2), f(CX - 8 + r), f(yb - 3 - ry * 1.2),
        f(CX - 8 + r), f(yb - 3), f(CX - 8 + r * 0.6), f(yb - 1), f(CX - 8 - r * 0.6), f(yb - 1), f(CX - 8 - r),
        f(yb - 3))
    d.shape(yolk, e["yolk"], hi=hi_ellipse(CX - 16, yb - 3 - ry * 0.62, 6, 2.6, -10, 0.8))
    if e.get("sauce"):
        for x in (CX + 30, CX + 50, CX - 56):
            d.flat("M%s %s q5 -4 10 0 v4 q-5 5 -10 0z" % (f(x - 5), f(yb - 6)), e["sauce"], sw=1)
    if e.get("sparkle"):
        d.raw(star_path(CX + 24, yb - 14, 5, "#FFFFFF"))
        d.raw(star_path(CX - 46, yb - 10, 3.5, "#FFF4A0"))
    return d


def cheese(t):
    h, yb = slot_canvas(3)
    d = Doc(W, h, slot_pivot(3), note="cheese")
    c = t["cheese"]["color"]
    x0, x1 = CX - 78, CX + 78
    top = yb - 10
    # slice with drips hanging over the layer below
    drips = [(x0 + 18, 9), (CX - 22, 12), (CX + 20, 7), (x1 - 22, 11)]
    pts = "M%s %s H%s V%s" % (f(x0), f(top), f(x1), f(yb))
    for x, dep in reversed(drips):
        pts += " H%s C%s %s %s %s %s %s C%s %s %s %s %s %s" % (
            f(x + 8), f(x + 8), f(yb + dep), f(x + 1), f(yb + dep + 1), f(x), f(yb + dep),
            f(x - 1), f(yb + dep + 1), f(x - 8), f(yb + dep), f(x - 8), f(yb))
    pts += " H%s Z" % f(x0)
    d.shape(pts, c, hi=hi_bar(x0 + 10, top + 2.2, 40, 2.4, 0.6))
    rind = t["cheese"].get("rind")
    if rind:
        d.line("M%s %s " % (f(x0 + 4), f(top + 5)) + " ".join(
            "l4 -2.5 l4 2.5" for _ in range(18)), color=rind, sw=1.1)
    else:
        for x in (x0 + 36, CX + 2, x1 - 44):
            d.flat(ellipse(x, top + 5.5, 3.4, 2), dark(c, 0.12), outline=False)
    return d


def lettuce(t):
    h, yb = slot_canvas(4)
    d = Doc(W, h, slot_pivot(4), note="lettuce")
    l = t["lettuce"]
    st, c = l["style"], l["color"]
    x0, x1 = CX - 82, CX + 82
    if st == "serrated":
        pts = [(x0 + 4, yb - 2)]
        n = 16
        for k in range(n + 1):
            x = x0 + 6 + (x1 - x0 - 12) * k / n
            pts.append((x, yb - (12 if k % 2 else 7)))
        pts += [(x1 - 4, yb - 2), (x1 - 10, yb + 4), (CX, yb + 6), (x0 + 10, yb + 4)]
        d.shape(poly(pts), c, hi=hi_bar(x0 + 16, yb - 6, 40, 2, 0.5))
        d.line("M%s %s Q%s %s %s %s" % (f(x0 + 14), f(yb), f(CX), f(yb - 5), f(x1 - 14), f(yb)),
               color=light(c, 0.45), sw=1.4)
        return d
    if st == "bokchoy":
        for k in range(3):
            cx = CX - 50 + k * 50
            d.shape(ellipse(cx, yb - 4, 34, 8), c, hi=hi_ellipse(cx - 14, yb - 8, 8, 2, 0, 0.5))
            d.flat(rrect(cx - 22, yb - 3, 44, 7, 3.5), "#F2F6E0", sw=1.1)
        return d
    if st == "kraut":
        d.shape(wave_strip(x0 + 4, x1 - 4, yb - 10, yb + 3, 2.2, 6, 0, 1.6), c, shade="#C9BE66")
        for k in range(9):
            x = x0 + 14 + k * 16
            d.line("M%s %s q4 -5 8 0 t8 0" % (f(x), f(yb - 4 + (k % 2) * 3)), color="#B8AA4E", sw=1.1)
        return d
    if st == "leaves":
        for k, cx in enumerate((CX - 40, CX + 40, CX)):
            leaf = smooth([(cx - 42, yb - 2), (cx - 18, yb - 12), (cx + 26, yb - 11), (cx + 44, yb - 1),
                           (cx + 18, yb + 5), (cx - 26, yb + 4.5)], True, 0.5)
            d.shape(leaf, c if k != 2 else light(c, 0.12), hi=hi_bar(cx - 24, yb - 9, 22, 2, 0.45))
            d.line("M%s %s Q%s %s %s %s" % (f(cx - 34), f(yb - 1), f(cx), f(yb - 5), f(cx + 36), f(yb - 1)),
                   color=dark(c, 0.3), sw=1)
        return d
    freq = 7 if st == "curly" else 4
    amp = 3.2 if st == "curly" else 2.6
    strip = wave_strip(x0, x1, yb - 9, yb + 3.5, amp, freq, 0.0, amp * 0.9)
    d.shape(strip, c, hi=hi_bar(x0 + 14, yb - 7.5, 44, 2, 0.5))
    d.line("M%s %s Q%s %s %s %s" % (f(x0 + 12), f(yb - 2), f(CX), f(yb - 6), f(x1 - 12), f(yb - 2)),
           color=light(c, 0.45), sw=1.4)
    if st == "sparkle":
        for x, y, r in ((CX - 40, yb - 4, 4.5), (CX + 30, yb - 2, 3.6), (CX + 62, yb - 6, 3)):
            d.raw(star_path(x, y, r, "#FFFFFF"))
    return d


def bacon(t):
    h, yb = slot_canvas(5)
    d = Doc(W, h, slot_pivot(5), note="bacon")
    bc = t["bacon"]
    st, c, fat = bc["style"], bc["color"], bc["fat"]
    x0, x1 = CX - 76, CX + 76
    if st == "block":
        d.shape(rrect(x0 + 2, yb - 11, x1 - x0 - 4, 12, 3), c, hi=hi_bar(x0 + 12, yb - 9, 34, 2, 0.5))
        for x, y in scatter(14, x0 + 8, x1 - 8, yb - 8, yb - 2, 5):
            d.raw('<ellipse cx="%s" cy="%s" rx="2.2" ry="1.3" fill="%s"/>' % (f(x), f(y), fat))
        return d
    if st == "coins":
        for k in range(4):
            cx = x0 + 20 + k * 37.3
            d.shape(rrect(cx - 18, yb - 11, 36, 12, 5), c)
            for x, y in scatter(3, cx - 12, cx + 12, yb - 8, yb - 3, k + 2):
                d.flat(circle(x, y, 1.6), fat, outline=False)
        return d
    if st == "charsiu":
        for k in range(3):
            cx = CX - 48 + k * 48
            d.shape(rrect(cx - 25, yb - 11, 50, 12, 3), "#F2C8B8", shade="#D9A890")
            d.flat(rrect4(cx - 25, yb - 11, 50, 4, 3, 0), c, sw=1.2)
        return d
    amp = {"jamon": 3, "salmon": 2.6, "jerky": 1.6}.get(st, 2.4)
    n = {"jamon": 3, "salmon": 4, "jerky": 6}.get(st, 4)
    strip = wave_strip(x0, x1, yb - 9, yb + 1, amp, n, 0.7)
    d.shape(strip, c, hi=hi_bar(x0 + 12, yb - 8, 30, 1.8, 0.45))
    stripe_c = fat
    for k, off in enumerate((-5.8, -2.4) if st != "jerky" else (-4,)):
        pts = []
        for i in range(33):
            tt = i / 32
            x = x0 + 6 + (x1 - x0 - 12) * tt
            pts.append((x, yb + off + amp * math.sin(tt * n * 2 * math.pi + 0.7 + 0.6)))
        d.line(smooth(pts, False, 0.4), color=stripe_c, sw=2.2 if k == 0 else 1.6,
               opacity=0.9 if st != "jerky" else 0.6)
    if st == "jamon":
        d.line(smooth([(x0 + 2, yb - 9), (x0 + 1, yb - 4), (x0 + 3, yb)], False), color=fat, sw=2.4)
    return d


def tomato(t):
    h, yb = slot_canvas(6)
    d = Doc(W, h, slot_pivot(6), note="tomato")
    tm = t["tomato"]
    st, c = tm["style"], tm["color"]
    if st == "cherry":
        for k in range(5):
            cx = CX - 60 + k * 30
            half = "M%s %s A14 13 0 0 1 %s %s Z" % (f(cx - 14), f(yb), f(cx + 14), f(yb))
            d.shape(half, c, hi=hi_ellipse(cx - 5, yb - 8, 3.5, 2, -20, 0.75))
            d.flat("M%s %s h6 l-3 -3z" % (f(cx - 3), f(yb - 12.5)), "#5CC45A", sw=0.8)
        return d
    if st == "pico":
        cols = [c, "#FFFFFF", c, "#5CC45A", c, c, "#FFFFFF", c, "#5CC45A"]
        for row, (y, n) in enumerate(((yb - 4.5, 14), (yb - 10, 11))):
            for k in range(n):
                x = CX - 66 + k * (132 / (n - 1)) + (row * 5)
                col = cols[(k + row * 4) % len(cols)]
                d.shape(rrect(x - 5.5, y - 4, 11, 8.5, 2.2), col, dx=-1.2, dy=-1.5, sw=1.1)
        return d
    big = tm.get("big")
    n = 2
    w = 74 if not big else 78
    for k in range(n):
        cx = CX - 36 + k * 72
        col = c
        if st == "rainbow":
            col = ["#F0524A", "#FFB627"][k]
        body = rrect(cx - w / 2, yb - 14, w, 14, 6)
        d.shape(body, col, hi=hi_bar(cx - w / 2 + 8, yb - 12, 18, 2, 0.55))
        d.flat(rrect(cx - w / 2 + 5, yb - 10.5, w - 10, 7, 3.5), light(col, 0.35), sw=0.9)
        for sx in (-16, 0, 16):
            d.flat(ellipse(cx + sx, yb - 7, 2.6, 1.6), "#FFF4C0", outline=False)
        if tm.get("frost"):
            d.raw('<path d="M%s %s h%s" stroke="#FFFFFF" stroke-width="2.4" stroke-linecap="round" '
                  'stroke-dasharray="4 5" opacity="0.9"/>' % (f(cx - w / 2 + 6), f(yb - 13.4), f(w - 12)))
    if st == "rainbow":
        d.raw(star_path(CX, yb - 15, 4, "#FFFFFF"))
    return d


def meat(t):
    h, yb = slot_canvas(7)
    d = Doc(W, h, slot_pivot(7), note="meat")
    m = t["meat"]
    c = m["color"]
    x0, x1 = CX - 74, CX + 74
    top = yb - 26
    pts = [(x0 + 10, top + 2)]
    for k in range(1, 12):
        x = x0 + 10 + (x1 - x0 - 20) * k / 12
        pts.append((x, top + (0 if k % 2 else 1.8)))
    body = smooth(pts + [(x1 - 8, top + 2), (x1, top + 10), (x1, yb - 8), (x1 - 8, yb), (x0 + 8, yb),
                         (x0, yb - 8), (x0, top + 10)], True, 0.35)
    d.shape(body, c, hi=hi_bar(x0 + 14, top + 5, 40, 3, 0.35))
    if m.get("marks"):
        for k in range(5):
            x = x0 + 28 + k * 24
            d.line("M%s %s l8 -6" % (f(x), f(yb - 7)), color=dark(c, 0.35), sw=2.4)
    if m.get("glaze"):
        d.line("M%s %s Q%s %s %s %s" % (f(x0 + 6), f(top + 6), f(CX), f(top + 1), f(x1 - 6), f(top + 6)),
               color=m["glaze"], sw=4)
        for x in (x0 + 30, CX + 10, x1 - 34):
            d.flat("M%s %s q3 0 3 4 q0 4 -3 4 q-3 0 -3 -4 q0 -4 3 -4z" % (f(x), f(top + 4)), m["glaze"], sw=0.9)
    for k, col in enumerate(m.get("specks", [])):
        for x, y in scatter(6, x0 + 12, x1 - 12, top + 8, yb - 5, 20 + k):
            d.flat(circle(x, y, 1.8), col, outline=False)
    return d


def onion(t):
    h, yb = slot_canvas(8)
    d = Doc(W, h, slot_pivot(8), note="onion")
    o = t["onion"]
    st, c, e = o["style"], o["color"], o["edge"]
    if st in ("rings", "greenrings"):
        n = 4 if st == "rings" else 7
        w = 140 / n + (6 if st == "rings" else 4)
        for k in range(n):
            cx = CX - 70 + (k + 0.5) * 140 / n
            hh = 10 if st == "rings" else 9
            d.shape(rrect(cx - w / 2, yb - hh, w, hh + 1, hh / 2), c, shade=e, dx=-1.5, dy=-2)
            d.flat(rrect(cx - w / 2 + 4, yb - hh + 3, w - 8, hh - 5, (hh - 5) / 2), light(c, 0.5), sw=0.9)
        return d
    if st == "strands":
        for k in range(7):
            x = CX - 66 + k * 20
            d.line("M%s %s q6 -8 12 -2 t12 -1" % (f(x - 6), f(yb - 3 - (k % 2) * 3)), color="#3B2A2A", sw=5.4)
            d.line("M%s %s q6 -8 12 -2 t12 -1" % (f(x - 6), f(yb - 3 - (k % 2) * 3)), color=c, sw=3)
        return d
    # crispy fried onion bits heaped
    for k in range(15):
        x = CX - 66 + k * 9.4
        y = yb - 4 - (k % 3) * 2.2
        d.shape(ellipse(x, y, 7.5, 4), c if k % 3 else light(c, 0.2), shade=e, dx=-1, dy=-1.4, sw=1.1)
    return d


INGREDIENTS = [bottom_bun, top_bun, egg, cheese, lettuce, bacon, tomato, meat, onion]


# --- extras ---------------------------------------------------------------------------------

EW, EH = 100, 92   # canvas of every extra; pivot at the bottom of its container


def box(d, t, top=44):
    """A paper carton with a stripe; the food sits behind its front."""
    c, s = t["box"], t["stripe"]
    front = "M16 %s H84 L78 88 H22 Z" % f(top)
    d.shape(front, c, hi=hi_bar(22, top + 5, 14, 2.5, 0.5))
    d.flat("M%s %s H%s L%s %s H%s Z" % (f(18.5), f(top + 14), f(81.5), f(80.6), f(top + 22), f(19.4)), s, sw=1.1)


def extra_nuggets(t):
    e = t["extra0"]
    st, c = e["style"], e["color"]
    d = Doc(EW, EH, (0.5, 0.02), note="extra 0")
    if st == "lumps":
        for x, y, r in ((32, 40, 15), (66, 38, 15), (48, 30, 15)):
            lump = smooth([(x - r, y + 3), (x - r * 0.7, y - r * 0.8), (x + r * 0.3, y - r), (x + r, y - r * 0.2),
                           (x + r * 0.8, y + r * 0.7), (x - r * 0.4, y + r * 0.8)], True, 0.6)
            d.shape(lump, c, hi=hi_ellipse(x - 4, y - r * 0.55, 5, 2.5, -20, 0.6))
            for px, py in scatter(4, x - r * 0.6, x + r * 0.6, y - r * 0.4, y + r * 0.5, int(x)):
                d.flat(circle(px, py, 1.1), dark(c, 0.25), outline=False)
    elif st == "fish":
        for x, y in ((34, 40), (64, 38), (48, 27)):
            fish = "M%s %s q14 -12 26 0 l8 -6 v12 l-8 -6 q-12 12 -26 0z" % (f(x - 16), f(y))
            d.shape(fish, c, hi=hi_ellipse(x - 6, y - 4, 4, 1.8, -10, 0.6))
            d.flat(circle(x - 9, y - 1.5, 1.5), "#3B2A2A", outline=False)
    elif st == "rolls":
        for k, (x, y, rot) in enumerate(((30, 34, -70), (50, 30, -85), (70, 34, -100))):
            d.raw('<g transform="rotate(%d %s %s)">' % (rot, f(x), f(y)))
            d.shape(rrect(x - 22, y - 8, 44, 16, 8), c, hi=hi_bar(x - 14, y - 5, 18, 2.5, 0.5))
            d.flat(ellipse(x + 19, y, 3.5, 6.5), light(c, 0.35), sw=1.1)
            d.raw("</g>")
    elif st == "chips":
        for k, (x, y) in enumerate(((30, 36), (48, 26), (68, 34), (40, 42), (60, 44))):
            d.shape(ellipse(x, y, 13, 9), c, hi=hi_ellipse(x - 4, y - 4, 4, 2, -20, 0.6))
            d.flat(ellipse(x, y, 7, 4.5), light(c, 0.25), outline=False)
    elif st == "knots":
        for x, y in ((32, 38), (66, 38), (49, 26)):
            d.line("M%s %s c-10 -14 14 -18 10 -2 c-4 10 -18 8 -14 -2 c4 -10 22 -10 18 4" % (f(x - 6), f(y + 8)),
                   sw=7.5)
            d.line("M%s %s c-10 -14 14 -18 10 -2 c-4 10 -18 8 -14 -2 c4 -10 22 -10 18 4" % (f(x - 6), f(y + 8)),
                   color=c, sw=4.5)
            d.flat(rrect(x - 2, y - 4, 3, 3, 0.6), "#FFFFFF", outline=False)
    elif st == "stars":
        for x, y, r in ((31, 38, 16), (67, 38, 16), (49, 26, 17)):
            d.shape(star(x, y, r, r * 0.55, 5), c, hi=hi_ellipse(x - 4, y - 6, 4, 2, -20, 0.7))
    box(d, e)
    return d


def extra_potatoes(t):
    e = t["extra1"]
    st, c = e["style"], e["color"]
    d = Doc(EW, EH, (0.5, 0.02), note="extra 1")
    if st == "fries":
        for k in range(9):
            x = 24 + k * 6.6
            top = 12 + (k * 37 % 11)
            rot = -12 + (k * 29 % 24)
            d.raw('<g transform="rotate(%d %s 60)">' % (rot, f(x)))
            d.shape(rrect(x - 3.6, top, 7.2, 50, 2.2), c, shade=dark(c, 0.18), dx=-1.2, dy=0)
            d.raw("</g>")
        box(d, e, 40)
    elif st == "wedges":
        for k, (x, rot) in enumerate(((30, -18), (44, -6), (56, 8), (70, 20), (50, 0))):
            d.raw('<g transform="rotate(%d %s 50)">' % (rot, f(x)))
            d.shape("M%s 18 Q%s 16 %s 22 L%s 56 H%s Z" % (f(x - 7), f(x + 2), f(x + 9), f(x + 8), f(x - 8)), c,
                    hi=hi_bar(x - 4, 24, 2.5, 16, 0.5))
            d.line("M%s 20 Q%s 16 %s 22" % (f(x - 7), f(x + 2), f(x + 9)), color="#A8642A", sw=2.2)
            d.raw("</g>")
        box(d, e, 44)
    elif st == "bravas":
        for x, y in ((30, 38), (50, 36), (70, 38), (40, 28), (60, 28), (50, 20)):
            d.shape(rrect(x - 9, y - 9, 18, 16, 4), c, hi=hi_bar(x - 6, y - 7, 7, 2, 0.6))
        d.flat(smooth([(30, 22), (50, 14), (70, 22), (62, 30), (50, 26), (38, 30)], True, 0.5), "#E0402A", sw=1.2)
        box(d, e, 44)
    return d


def cup(d, c, top=52):
    """A pleated paper cup (muffins, cupcakes, churros)."""
    d.shape("M20 %s H80 L72 88 H28 Z" % f(top), c, hi=hi_bar(26, top + 5, 3, 20, 0.45))
    for k in range(1, 6):
        x0 = 20 + k * 10
        x1 = 28 + k * 7.4
        d.line("M%s %s L%s 88" % (f(x0), f(top + 1.5), f(x1)), color=dark(c, 0.25), sw=1.1)


def extra_muffin(t):
    e = t["extra2"]
    st = e["style"]
    d = Doc(EW, EH, (0.5, 0.02), note="extra 2")
    if st in ("muffin", "cupcake"):
        cake = e["cake"]
        if st == "cupcake":
            cup(d, e["cup"], 54)
            d.shape(ellipse(50, 52, 32, 8), cake)
            swirl = smooth([(20, 52), (22, 40), (34, 34), (30, 26), (44, 20), (50, 8), (58, 18), (70, 26),
                            (68, 34), (78, 40), (80, 52)], True, 0.55)
            d.shape(swirl, "#F7A8C8", shade="#E07AA8", hi=hi_ellipse(36, 30, 6, 3, -20, 0.7))
            d.line("M24 46 Q50 38 76 46", color="#FFFFFF", sw=2, opacity=0.6)
            for k, (x, y) in enumerate(scatter(8, 30, 70, 22, 46, 3)):
                cols = ["#F0524A", "#FFD23F", "#5CC45A", "#4AA3F0"]
                d.raw('<rect x="%s" y="%s" width="5" height="1.8" rx="0.9" fill="%s" transform="rotate(%d %s %s)"/>' % (
                    f(x), f(y), cols[k % 4], k * 40, f(x), f(y)))
            d.raw(star_path(50, 6, 6, "#FFD23F"))
            return d
        cup(d, e["cup"])
        top_c = {"choc": "#6E3B24", "carrot": "#F4EFE6", "sugar": cake, "snow": "#FFFFFF",
                 "banana": cake}[e["top"]]
        dome = smooth([(14, 54), (18, 34), (36, 20), (64, 20), (82, 34), (86, 54)], True, 0.5)
        d.shape(dome, cake, hi=hi_ellipse(34, 32, 8, 4, -20, 0.55))
        if e["top"] in ("choc", "carrot", "snow"):
            icing = smooth([(20, 36), (34, 22), (66, 22), (80, 36), (70, 40), (60, 36), (50, 41), (40, 36),
                            (30, 41)], True, 0.5)
            d.shape(icing, top_c, hi=hi_ellipse(38, 28, 7, 2.6, -12, 0.6))
        if e["top"] == "choc":
            for x, y in scatter(6, 30, 70, 28, 48, 2):
                d.flat(rrect(x - 2, y - 2, 4, 4, 1), "#3B2418", outline=False)
        elif e["top"] == "carrot":
            d.shape("M46 22 L50 8 L56 22 Z", "#F29A3C", sw=1.2)
            d.flat("M50 9 l-5 -6 M51 9 l2 -7 M52 9 l6 -4", "none")
            d.line("M50 9 l-5 -6 M51 9 l2 -7 M52 9 l6 -4", color="#3A8C39", sw=2)
        elif e["top"] == "sugar":
            for x, y in scatter(14, 24, 76, 26, 48, 6):
                d.flat(circle(x, y, 1.3), "#FFFFFF", outline=False)
        elif e["top"] == "snow":
            for x, y in scatter(8, 26, 74, 26, 36, 6):
                d.flat(circle(x, y, 1.5), "#CFE4F4", outline=False)
        elif e["top"] == "banana":
            d.shape("M36 22 Q50 32 66 20 Q52 26 38 18 Z", "#FFD23F", sw=1.2)
        return d
    if st == "mochi":
        d.line("M50 86 L50 8", color="#3B2A2A", sw=5)
        d.line("M50 86 L50 8", color="#D8B283", sw=2.6)
        for k, col in enumerate(e["colors"]):
            y = 66 - k * 22
            d.shape(ellipse(50, y, 20, 12), col, shade=dark(col, 0.12), hi=hi_ellipse(42, y - 5, 6, 2.6, -15, 0.85))
        return d
    if st == "sticks":
        for k, (x, rot) in enumerate(((36, -14), (50, 0), (64, 14))):
            d.raw('<g transform="rotate(%d %s 70)">' % (rot, f(x)))
            d.shape(rrect(x - 7, 8 + k * 3, 14, 64, 6), e["color"], hi=hi_bar(x - 4, 14 + k * 3, 2.5, 30, 0.5))
            for y in range(16 + k * 3, 64, 9):
                d.line("M%s %s h8" % (f(x - 4), f(y)), color=dark(e["color"], 0.3), sw=1.1)
            d.raw("</g>")
        for x, y in scatter(12, 30, 70, 10, 50, 8):
            d.flat(circle(x, y, 1.2), "#FFFFFF", outline=False)
        cup(d, e["cup"], 56)
        return d
    if st == "mooncake":
        c = e["color"]
        d.shape(rrect(14, 44, 72, 44, 12), c, hi=hi_bar(22, 49, 26, 3, 0.5))
        d.shape(ellipse(50, 44, 36, 14), light(c, 0.15), hi=hi_ellipse(38, 40, 8, 3, -10, 0.6))
        d.flat(ellipse(50, 44, 18, 7), "none", sw=1.3)
        for k in range(8):
            a = k * math.pi / 4
            d.flat(circle(50 + 27 * math.cos(a), 44 + 10 * math.sin(a), 2.4), dark(c, 0.2), outline=False)
        d.shape(ellipse(50, 44, 9, 3.5), dark(c, 0.15), sw=1)
        return d
    if st == "strudel":
        c = e["color"]
        roll = "M10 84 Q10 46 50 40 Q90 46 90 84 Z"
        d.shape(roll, c, hi=hi_ellipse(32, 52, 10, 3.5, -20, 0.55))
        for k in range(4):
            d.line("M%s %s q6 -10 14 -2" % (f(20 + k * 16), f(64 - (k % 2) * 6)), color=dark(c, 0.3), sw=1.6)
        d.flat(smooth([(20, 82), (30, 72), (44, 76), (56, 70), (70, 76), (80, 82)], False), "#E0B070", sw=1.2)
        for x, y in scatter(16, 18, 82, 44, 70, 4):
            d.flat(circle(x, y, 1.4), "#FFFFFF", outline=False)
        return d
    raise ValueError(st)


EXTRAS = [extra_nuggets, extra_potatoes, extra_muffin]


# --- cream ----------------------------------------------------------------------------------

CW, CH = 84, 64   # the topping; its pivot sits on the glass rim


def cream(t):
    c = t["cream"]
    col = c["color"]
    d = Doc(CW, CH, (0.5, 0.0), note="cream topping")
    swirl = smooth([(4, 62), (6, 50), (16, 44), (14, 34), (28, 28), (30, 18), (42, 8), (54, 18), (56, 28),
                    (70, 34), (68, 44), (78, 50), (80, 62)], True, 0.55)
    d.shape(swirl, col, shade="#E6DCD0" if col == "#FFFFFF" else dark(col, 0.12),
            hi=hi_ellipse(28, 36, 7, 3, -20, 0.9))
    d.line("M12 52 Q42 44 72 52", color=dark(col, 0.12), sw=1.3)
    d.line("M22 36 Q42 30 62 36", color=dark(col, 0.12), sw=1.3)
    deco = c["deco"]
    if deco == "cherry":
        d.line("M44 12 Q48 2 56 0", sw=1.8)
        d.shape(circle(42, 12, 8), "#E0402A", hi=hi_ellipse(39, 9, 2.6, 1.6, -20, 0.8))
    elif deco == "mint":
        d.shape("M42 12 Q30 8 28 0 Q40 0 42 12 Z", "#5CC45A", sw=1.2)
        d.shape("M42 12 Q54 8 56 0 Q44 0 42 12 Z", "#5CC45A", sw=1.2)
    elif deco == "sakura":
        for k in range(5):
            a = math.radians(-90 + k * 72)
            d.flat(ellipse(42 + 5 * math.cos(a), 9 + 5 * math.sin(a), 4.4, 4.4), "#F7A8C4", sw=1)
        d.flat(circle(42, 9, 2.4), "#FFD23F", outline=False)
    elif deco == "cinnamon":
        d.raw('<g transform="rotate(-35 44 12)">')
        d.shape(rrect(40, -2, 8, 28, 3), "#A86B3C", sw=1.2)
        d.raw("</g>")
        for x, y in scatter(10, 16, 68, 30, 56, 2):
            d.flat(circle(x, y, 1.1), "#A86B3C", outline=False)
    elif deco == "orange":
        d.shape("M30 14 A13 13 0 0 1 56 14 Z", "#FF9A3C", sw=1.3)
        d.flat("M34 14 A9 9 0 0 1 52 14 Z", "#FFD08A", sw=0.9)
        d.line("M43 14 V6 M43 14 L37 8 M43 14 L49 8", color="#FF9A3C", sw=1)
    elif deco == "sprinkles_blue":
        for k, (x, y) in enumerate(scatter(9, 18, 66, 20, 52, 5)):
            d.raw('<rect x="%s" y="%s" width="5" height="1.8" rx="0.9" fill="%s" transform="rotate(%d %s %s)"/>' % (
                f(x), f(y), ["#4AA3F0", "#9BC8F0", "#FFFFFF"][k % 3], k * 40, f(x), f(y)))
        d.raw(star_path(42, 9, 6, "#9BC8F0"))
    elif deco == "banana":
        d.shape(ellipse(42, 11, 10, 5), "#FFE7A0", sw=1.2)
        d.flat(ellipse(42, 11, 3, 1.6), "#C9A24A", outline=False)
    elif deco == "goji":
        for x, y in ((36, 12), (48, 10), (42, 4)):
            d.shape(ellipse(x, y, 4.2, 6), "#E0402A", sw=1.1)
    elif deco == "star":
        d.shape(star(42, 10, 10, 5, 5), "#FFD23F", hi=hi_ellipse(39, 8, 2.6, 1.4, -20, 0.8))
        for k, (x, y) in enumerate(scatter(8, 18, 66, 22, 52, 7)):
            d.raw('<rect x="%s" y="%s" width="5" height="1.8" rx="0.9" fill="%s" transform="rotate(%d %s %s)"/>' % (
                f(x), f(y), ["#4AA3F0", "#FFD23F", "#5CC45A", "#A070E0"][k % 4], k * 40, f(x), f(y)))
    return d
