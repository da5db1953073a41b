#!/usr/bin/python3
"""Writes the SVG layers of the 55 chef skins in the chefs' own frame and style.

Usage: make_skins.py FOLDER
Writes FOLDER/sNN/<layer>.svg: body (the outfit over the torso), arm (the sleeve, worn on both
arms), and where the skin has them back (cape, backpack, wings or a costume's hood), front
(neckwear over everything) and eyes (a mask under the eyes). The layers each skin draws must
match the game's skin catalogue. Ids 0-39: four per restaurant in its theme; 40-42 rewards;
43-54 the months. Standard library only.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "chefs"))
from make_chefs import (OUT, HEAD_C, NECK, Art, circle, darker, ellipse, leaf, lighter, polyline,  # noqa: E402
                        rect, smooth, star, write)

# (main, second, pattern, emblem) per restaurant set; the four skins vary the set's colours.
SETS = [
    ("#F0524A", "#FFFFFF", "stripes", "burger"),   # classic diner
    ("#5CC45A", "#FFF4E0", "dots", "leaf"),        # veggie
    ("#2F4F8F", "#FFFFFF", "waves", "sun"),        # Japanese
    ("#2BB3A8", "#F06EA0", "zigzag", "cactus"),    # Mexican
    ("#C8323A", "#3B2A2A", "dots", "flower"),      # Spanish
    ("#8FD3F5", "#FFFFFF", "plain", "snow"),       # arctic
    ("#9C8A48", "#5E7A34", "spots", "leaf"),       # jungle
    ("#D83A2E", "#FFC93C", "plain", "coin"),       # Chinese
    ("#3A6E46", "#8A5A34", "check", "flower"),     # German
    ("#F4A6D8", "#C9B3F5", "stars", "star"),       # unicorn
]
# The four skins of a set: its colours, swapped, darkened, and a bright one.
VARIANTS = [lambda m, s: (m, s), lambda m, s: (s if s not in ("#FFFFFF", "#FFF4E0") else lighter(m, 0.7), m),
            lambda m, s: (darker(m, 0.8), s), lambda m, s: (lighter(m, 0.25), darker(s, 0.9))]
SET_BACK = ["none", "cape", "none", "backpack"]
SET_FRONT = ["bowtie", "none", "medal", "scarf"]
SET_EYES = {2: "mask"}
SET_HOOD = {1: "frog", 5: "bear", 9: "unicorn"}  # the fourth skin of these sets is a costume

# Ids 40-54: (main, second, pattern, emblem, back, front, eyes, hood)
SPECIAL = {
    40: ("#4AA3F0", "#FFFFFF", "stripes", "star", "cape", "none", "none", None),     # Quillon
    41: ("#9B6BF2", "#FFD23F", "dots", "heart", "cape", "none", "none", None),       # Zibble
    42: ("#FFC93C", "#FF8C0A", "stars", "star", "none", "medal", "none", None),     # the rating
    43: ("#E9F4FF", "#4AA3F0", "plain", "snow", "none", "scarf", "none", None),       # January
    44: ("#F78BB0", "#FFFFFF", "hearts", "heart", "wings", "none", "none", None),     # February
    45: ("#F2F2F2", "#F7B3B8", "plain", "none", "hood", "bowtie", "none", "rabbit"),  # March
    46: ("#FFD23F", "#4AA3F0", "plain", "drop", "none", "scarf", "none", None),       # April
    47: ("#A0E07C", "#F06EA0", "dots", "flower", "wings", "none", "none", None),      # May
    48: ("#4AA3F0", "#FFFFFF", "stripes", "sun", "none", "bowtie", "none", None),     # June
    49: ("#2F3E75", "#FFD23F", "stars", "star", "cape", "none", "none", None),        # July
    50: ("#5CC45A", "#F0524A", "stripes", "seed", "none", "medal", "none", None),     # August
    51: ("#A86B3C", "#F0C27A", "check", "note", "backpack", "none", "none", None),    # September
    52: ("#4A3A5A", "#FF8C0A", "plain", "none", "hood", "none", "none", "bat"),       # October
    53: ("#E07A2E", "#FFC93C", "plain", "leaf", "none", "scarf", "none", None),       # November
    54: ("#D83A2E", "#FFFFFF", "plain", "bell", "none", "medal", "none", None),       # December
}

TORSO = smooth([(-47, 16), (-42, 56), (-28, 82), (0, 90), (28, 82), (42, 56), (47, 16), (30, 5), (0, 3),
                (-30, 5)])
SHIRT = smooth([(-48, 14), (-43, 57), (-29, 84), (0, 92), (29, 84), (43, 57), (48, 14), (30, 2), (0, 0),
                (-30, 2)])


def pattern_drawing(kind, colour):
    def draw(a):
        if kind == "stripes":
            for y in range(8, 92, 16):
                a.path(rect(-60, y, 60, y + 7), fill=colour)
        elif kind == "dots":
            for row, y in enumerate(range(12, 92, 18)):
                for x in range(-54 + (row % 2) * 9, 60, 18):
                    a.path(circle(x, y, 4.5), fill=colour)
        elif kind == "waves":
            for y in range(14, 92, 18):
                pts = [(x, y + (4 if (x // 12) % 2 else -4)) for x in range(-60, 64, 12)]
                a.stroke(smooth(pts, closed=False), colour, 4)
        elif kind == "zigzag":
            for y in range(14, 92, 20):
                a.stroke(polyline([(x, y + (6 if (x // 10) % 2 else 0)) for x in range(-60, 64, 10)]), colour, 4)
        elif kind == "check":
            for x in range(-60, 64, 20):
                a.path(rect(x, -10, x + 8, 100), fill=colour, opacity="0.55")
            for y in range(4, 100, 20):
                a.path(rect(-60, y, 60, y + 8), fill=colour, opacity="0.55")
        elif kind == "spots":
            for i, (x, y) in enumerate([(-30, 20), (10, 14), (32, 40), (-8, 50), (-36, 60), (24, 72), (-14, 80)]):
                a.path(ellipse(x, y, 11, 7, 30 * i), fill=colour)
        elif kind in ("stars", "hearts"):
            for row, y in enumerate(range(16, 92, 22)):
                for x in range(-48 + (row % 2) * 12, 60, 24):
                    a.path(star(x, y, 6, 2.6) if kind == "stars" else heart(x, y, 5), fill=colour)
    return draw


def heart(cx, cy, r):
    return smooth([(cx, cy - r * 1.3), (cx + r * 1.2, cy), (cx + r * 0.9, cy + r * 0.9), (cx, cy + r * 0.5),
                   (cx - r * 0.9, cy + r * 0.9), (cx - r * 1.2, cy)], tension=0.9)


def emblem(a, kind, main, second):
    cx, cy = 0, 44
    if kind == "none":
        return
    if kind == "burger":
        a.blob(ellipse(cx, cy + 5, 12, 6), "#E3A04A", outline=True, shade=(1, -1))
        a.path(rect(cx - 12, cy - 1, cx + 12, cy + 2), fill="#7CCB5A")
        a.blob(ellipse(cx, cy - 4, 12, 4), "#8A4A2A", outline=True, shade=None)
    elif kind == "leaf":
        a.blob(leaf(cx, cy, 26, 13, 40), "#7CCB5A", outline=True, shade=(1, -1))
        a.stroke(polyline([(cx - 8, cy - 7), (cx + 8, cy + 7)]), darker("#7CCB5A", 0.7), 1.6)
    elif kind == "sun":
        a.blob(circle(cx, cy, 11), "#F0524A", outline=True, shade=(1, -1))
    elif kind == "cactus":
        a.blob(smooth([(cx - 5, cy - 12), (cx - 5, cy + 12), (cx + 5, cy + 12), (cx + 5, cy - 12)], tension=0.4),
               "#5CC45A", outline=True, shade=(1, -1))
        a.blob(ellipse(cx - 9, cy + 2, 3.5, 6), "#5CC45A", outline=True, shade=None)
        a.blob(ellipse(cx + 9, cy + 4, 3.5, 6), "#5CC45A", outline=True, shade=None)
    elif kind == "flower":
        for i in range(5):
            a.blob(leaf(cx, cy, 22, 10, 72 * i).moved(0, 0), "#FFFFFF", outline=True, shade=None)
        a.blob(circle(cx, cy, 4.5), "#FFD23F", outline=True, shade=None)
    elif kind == "snow":
        for ang in (0, 60, 120):
            a.stroke(leaf(cx, cy, 26, 2, ang), "#FFFFFF", 3.5)
        a.path(circle(cx, cy, 3), fill="#FFFFFF")
    elif kind == "coin":
        a.blob(circle(cx, cy, 11), "#FFC93C", outline=True, shade=(1, -1))
        a.path(rect(cx - 3.5, cy - 3.5, cx + 3.5, cy + 3.5), fill=darker("#FFC93C", 0.7))
    elif kind == "star":
        a.blob(star(cx, cy, 12, 5.2), "#FFD23F", outline=True, shade=(1, -1))
    elif kind == "heart":
        a.blob(heart(cx, cy, 9), "#F0524A", outline=True, shade=(1, -1))
    elif kind == "drop":
        a.blob(smooth([(cx, cy + 13), (cx + 8, cy - 2), (cx, cy - 10), (cx - 8, cy - 2)]), "#4AA3F0", outline=True,
               shade=(1, -1))
    elif kind == "seed":
        for dx, dy in ((-7, 4), (6, 6), (0, -4), (-4, -10), (8, -6)):
            a.path(ellipse(cx + dx, cy + dy, 2.2, 3.4), fill=OUT)
    elif kind == "note":
        a.blob(rect(cx - 10, cy - 8, cx + 10, cy + 8), "#FFFFFF", outline=True, shade=None)
        for y in (-3, 2):
            a.stroke(polyline([(cx - 6, cy + y), (cx + 6, cy + y)]), "#4AA3F0", 1.6)
    elif kind == "bell":
        a.blob(smooth([(cx - 10, cy - 7), (cx - 6, cy + 8), (cx, cy + 11), (cx + 6, cy + 8), (cx + 10, cy - 7)]),
               "#FFC93C", outline=True, shade=(1, -1))
        a.path(circle(cx, cy - 8, 2.6), fill=OUT)


def body_art(main, second, pattern, emb, kigurumi):
    a = Art((0, 0))
    if kigurumi:  # the whole suit: torso, feet and a stub tail (the chef's own are hidden)
        feet = [ellipse(side * 23, 6, 19, 10.5) for side in (-1, 1)]
        tail = circle(44, 22, 11)
        a.outline(TORSO, *feet, tail)
        a.blob(tail, lighter(main, 0.3), outline=False, shade=(2, -2))
        a.blob(TORSO, main, highlight=(-28, 66, 10, 16, -25),
               inside=[lambda a: a.path(ellipse(0, 40, 28, 34), fill=second)], outline=False)
        for side, foot in zip((-1, 1), feet):
            a.blob(foot, darker(main, 0.85), highlight=(side * 23 - 7, 10, 6, 3, 0), outline=False, shade=(2, -2))
        for y in (60, 44, 28):
            a.path(circle(0, y, 2.6), fill=darker(second, 0.75))
        return a
    # The hem is clipped to the shirt, so its ends follow the shirt's rounded corners.
    hem = lambda a: a.path(rect(-48, 2, 48, 10), fill=darker(main, 0.8))  # noqa: E731
    a.blob(SHIRT, main, highlight=(-28, 66, 10, 16, -25), inside=[pattern_drawing(pattern, second), hem],
           shade=(4, -4))
    # Collar and placket.
    a.blob(smooth([(-24, 84), (0, 70), (24, 84), (0, 92)], tension=0.5), lighter(main, 0.55), outline=True,
           shade=None)
    emblem(a, emb, main, second)
    return a


def arm_art(main, second, kigurumi):
    a = Art((0, 0), centred=True)
    sleeve = smooth([(0, 3), (4, -14), (6, -24)], closed=False)
    a.stroke(sleeve, OUT, 29)
    a.stroke(sleeve, main, 26)
    cuff = polyline([(-7, -24), (19, -24)]) if kigurumi else polyline([(-7, -22), (19, -22)])
    a.stroke(cuff, OUT, 7, cap="round")
    a.stroke(cuff, second if not kigurumi else darker(main, 0.85), 5, cap="round")
    a.stroke(smooth([(-5, -2), (-2, -14)], closed=False), "#FFFFFF", 4, opacity="0.4")
    return a


HOOD_C = (HEAD_C[0], HEAD_C[1] + 4)


def back_art(kind, main, second, hood):
    a = Art((0, 0))
    if kind == "cape":
        cape = smooth([(-30, 80), (30, 80), (58, 6), (0, -2), (-58, 6)], tension=0.6)
        # Its lining shows along the hem, inside the cape's own outline.
        lining = lambda a: a.path(rect(-60, -4, 60, 6), fill=second, opacity="0.9")  # noqa: E731
        a.blob(cape, darker(main, 0.85), highlight=(-34, 40, 8, 20, -20), inside=[lining], shade=(5, -3))
    elif kind == "backpack":
        pack = smooth([(-44, 84), (44, 84), (50, 20), (0, 12), (-50, 20)], tension=0.5)
        a.blob(pack, darker(second, 0.9), highlight=(-30, 66, 8, 10, -20), shade=(4, -4))
    elif kind == "wings":
        for side in (-1, 1):
            w = smooth([(side * 20, 70), (side * 70, 100), (side * 86, 66), (side * 66, 34), (side * 24, 50)])
            a.blob(w, lighter(second, 0.5), highlight=(side * 60, 80, 10, 6, 20), shade=(3, -3))
    elif kind == "hood":
        ears = {"frog": [circle(s * 44, 186, 20) for s in (-1, 1)],
                "bear": [circle(s * 62, 176, 22) for s in (-1, 1)],
                "rabbit": [ellipse(s * 32, 220, 17, 46, s * 10) for s in (-1, 1)],
                "bat": [polyline([(s * 30, 176), (s * 76, 230), (s * 82, 160)], closed=True) for s in (-1, 1)],
                "unicorn": [polyline([(-60, 170), (-74, 214), (-36, 190)], closed=True),
                            polyline([(60, 170), (74, 214), (36, 190)], closed=True)]}[hood]
        dome = ellipse(HOOD_C[0], HOOD_C[1], 94, 80)
        a.outline(dome, *ears)
        for e in ears:
            a.blob(e, main, outline=False, shade=(3, -3),
                   inside=[lambda a, e=e: a.path(e.moved(0, -4), fill=lighter(second, 0.3), opacity="0.7")]
                   if hood in ("rabbit", "bear") else ())
        a.blob(dome, main, highlight=(-50, 170, 14, 20, -30), shade=(5, -5))
        if hood == "frog":
            for s in (-1, 1):
                a.blob(circle(s * 44, 190, 11), "#FFFFFF", outline=True, shade=None)
                a.path(circle(s * 44, 190, 5.5), fill=OUT)
        if hood == "unicorn":
            horn = polyline([(-12, 200), (12, 200), (0, 250)], closed=True)
            a.blob(horn, "#FFD23F", outline=True, shade=(2, -2))
    return a


def front_art(kind, main, second):
    a = Art((0, 0))
    x, y = NECK
    if kind == "bowtie":
        for s in (-1, 1):
            a.blob(polyline([(x, y), (x + s * 22, y + 11), (x + s * 22, y - 11)], closed=True), second,
                   outline=True, shade=(1, -1))
        a.blob(circle(x, y, 5), darker(second, 0.8), outline=True, shade=None)
    elif kind == "medal":
        a.stroke(polyline([(x - 14, y + 12), (x, y - 10), (x + 14, y + 12)]), second, 6)
        a.blob(circle(x, y - 18, 11), "#FFC93C", outline=True, shade=(1, -1))
        a.blob(star(x, y - 18, 6, 2.6), "#FFE79A", outline=False, shade=None)
    elif kind == "scarf":
        band = smooth([(-38, y + 8), (0, y - 2), (38, y + 8), (34, y + 20), (0, y + 12), (-34, y + 20)], tension=0.6)
        tail = smooth([(14, y + 2), (30, y - 34), (44, y - 30), (30, y + 6)], tension=0.6)
        a.outline(band, tail)
        a.blob(tail, darker(second, 0.9), outline=False, shade=(2, -2))
        a.blob(band, second, highlight=(-20, y + 12, 8, 3, 0), outline=False, shade=(2, -2))
    return a


def eyes_art(main, second):
    """A mask across the eyes: drawn under the eyes, so they show through it."""
    a = Art(HEAD_C)
    cy = HEAD_C[1]
    mask = smooth([(-66, cy + 6), (-36, cy + 20), (0, cy + 10), (36, cy + 20), (66, cy + 6), (56, cy - 14),
                   (30, cy - 18), (0, cy - 8), (-30, cy - 18), (-56, cy - 14)], tension=0.7)
    a.blob(mask, darker(main, 0.9), highlight=(-40, cy + 8, 8, 4, 0), shade=(2, -2))
    for s in (-1, 1):
        a.path(ellipse(s * 33, cy, 16, 14), fill="#FFFFFF")
    return a


def skin_layers(skin):
    """The layers of skin `skin`, as {layer: Art}."""
    if skin < 40:
        r, k = divmod(skin, 4)
        main, second, pattern, emb = SETS[r]
        main, second = VARIANTS[k](main, second)
        hood = SET_HOOD.get(r) if k == 3 else None
        back = "hood" if hood else SET_BACK[k]
        front = SET_FRONT[k] if not hood else "none"
        eyes = SET_EYES.get(k, "none")
    else:
        main, second, pattern, emb, back, front, eyes, hood = SPECIAL[skin]
    layers = {"body": body_art(main, second, pattern, emb, hood is not None), "arm": arm_art(main, second, hood)}
    if back != "none":
        layers["back"] = back_art(back, main, second, hood)
    if front != "none":
        layers["front"] = front_art(front, main, second)
    if eyes != "none":
        layers["eyes"] = eyes_art(main, second)
    return layers


# ---------------------------------------------------------------------------------------------
# The skins panel's own pieces (on the skins' pages, so they load with them).


def mannequin():
    """A dress form in the chef frame (anchor between the feet), so outfits sit on it."""
    a = Art((0, 0))
    pole = rect(-4, -2, 4, 14)
    base = ellipse(0, -2, 30, 7)
    head = ellipse(HEAD_C[0], HEAD_C[1] - 6, 46, 50)
    a.outline(pole, base, TORSO, head)
    a.blob(base, "#A86B3C", outline=False, shade=(2, -2))
    a.blob(pole, "#C98B55", outline=False, shade=None)
    a.blob(TORSO, "#EADBC8", highlight=(-28, 66, 10, 16, -25), outline=False)
    a.blob(head, "#EADBC8", highlight=(-16, 150, 10, 12, -25), outline=False)
    return a


def ui_art(w, h, draw, comment, border=None):
    extra = f' data-border="{border}"' if border else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}"{extra}>\n'
            f"<!-- {comment} -->\n{draw}\n</svg>\n")


UI = {
    "edge": ui_art(64, 64, '<rect x="3" y="3" width="58" height="58" rx="14" fill="none" stroke="#5CC45A" '
                   'stroke-width="6"/>', "The green edge of a worn outfit's tile; nine-slice.", "20 20 20 20"),
    "video": ui_art(48, 48, f'<rect x="3" y="9" width="42" height="30" rx="8" fill="#F0524A" stroke="{OUT}" '
                    'stroke-width="1.5"/><path d="M20 17 L31 24 L20 31 Z" fill="#FFFFFF"/>', "A rewarded video."),
}


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_skins.py FOLDER")
    write(os.path.join(sys.argv[1], "ui", "mannequin.svg"), mannequin().svg("The skins panel's dress form."))
    for name, text in UI.items():
        write(os.path.join(sys.argv[1], "ui", name + ".svg"), text)
    for skin in range(55):
        for name, art in skin_layers(skin).items():
            write(os.path.join(sys.argv[1], f"s{skin:02d}", name + ".svg"), art.svg(f"Skin {skin}: {name}."))


if __name__ == "__main__":
    main()
