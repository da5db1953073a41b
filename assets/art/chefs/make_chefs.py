#!/usr/bin/python3
"""Writes the SVG parts of the forty cat chefs (who are also the restaurants' clients).

Usage: make_chefs.py FOLDER      (or --anchors: print the anchor table of README.md)
Writes FOLDER/cNN/<part>.svg for chefs c00..c39 and FOLDER/common/<part>.svg for the parts
every chef shares (expressions, flame, padlock, marker). The parts, their anchors and pivots
are listed in README.md beside this file; every part is drawn in one "chef frame" (design px,
origin between the feet, y up), so the anchors below are where a part's node goes.
Standard library only.
"""
import math
import os
import sys

OUT = "#3B2A2A"
SHADE_OPACITY = 0.2
# Design px per chef-frame unit: the whole cast is drawn in one frame and scaled on output.
SCALE = 0.8
HIGHLIGHT_OPACITY = 0.45


def num(v):
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


# ---------------------------------------------------------------------------------------------
# Geometry: paths made of absolute M/L/C commands only, so they can be moved and mirrored.


class Path:
    def __init__(self, segs=None):
        self.segs = segs or []  # (op, [(x, y), ...])

    def moved(self, dx, dy):
        return Path([(op, [(x + dx, y + dy) for x, y in pts]) for op, pts in self.segs])

    def mirrored(self):
        return Path([(op, [(-x, y) for x, y in pts]) for op, pts in self.segs])

    def __add__(self, other):
        return Path(self.segs + other.segs)

    def d(self):
        return " ".join(op + " ".join(f"{num(x)} {num(y)}" for x, y in pts) for op, pts in self.segs)


def polyline(points, closed=False):
    segs = [("M", [points[0]])] + [("L", [p]) for p in points[1:]]
    return Path(segs + ([("Z", [])] if closed else []))


def smooth(points, closed=True, tension=1.0):
    """Catmull-Rom curve through the points, as cubic Beziers."""
    n = len(points)
    segs = [("M", [points[0]])]
    count = n if closed else n - 1
    for i in range(count):
        p0 = points[(i - 1) % n] if closed or i > 0 else points[0]
        p1 = points[i]
        p2 = points[(i + 1) % n]
        p3 = points[(i + 2) % n] if closed or i + 2 < n else points[-1]
        t = tension / 6.0
        c1 = (p1[0] + (p2[0] - p0[0]) * t, p1[1] + (p2[1] - p0[1]) * t)
        c2 = (p2[0] - (p3[0] - p1[0]) * t, p2[1] - (p3[1] - p1[1]) * t)
        segs.append(("C", [c1, c2, p2]))
    if closed:
        segs.append(("Z", []))
    return Path(segs)


def ellipse(cx, cy, rx, ry, rot=0.0):
    k = 0.5523
    pts = [(rx, 0), (rx, k * ry), (k * rx, ry), (0, ry), (-k * rx, ry), (-rx, k * ry), (-rx, 0),
           (-rx, -k * ry), (-k * rx, -ry), (0, -ry), (k * rx, -ry), (rx, -k * ry), (rx, 0)]
    c, s = math.cos(math.radians(rot)), math.sin(math.radians(rot))
    pts = [(cx + x * c - y * s, cy + x * s + y * c) for x, y in pts]
    segs = [("M", [pts[0]])] + [("C", pts[i:i + 3]) for i in range(1, 13, 3)] + [("Z", [])]
    return Path(segs)


def circle(cx, cy, r):
    return ellipse(cx, cy, r, r)


def superellipse(cx, cy, rx, ry, n=2.5, count=40, bottom=1.0):
    pts = []
    for i in range(count):
        a = 2 * math.pi * i / count
        c, s = math.cos(a), math.sin(a)
        x = rx * math.copysign(abs(c) ** (2 / n), c)
        y = ry * math.copysign(abs(s) ** (2 / n), s)
        if y < 0:
            y *= bottom
        pts.append((cx + x, cy + y))
    return smooth(pts)


def rect(x0, y0, x1, y1):
    return polyline([(x0, y0), (x1, y0), (x1, y1), (x0, y1)], closed=True)


def rounded_rect(x0, y0, x1, y1, r):
    k = r * 0.45
    return Path([("M", [(x0 + r, y0)]), ("L", [(x1 - r, y0)]), ("C", [(x1 - k, y0), (x1, y0 + k), (x1, y0 + r)]),
                 ("L", [(x1, y1 - r)]), ("C", [(x1, y1 - k), (x1 - k, y1), (x1 - r, y1)]), ("L", [(x0 + r, y1)]),
                 ("C", [(x0 + k, y1), (x0, y1 - k), (x0, y1 - r)]), ("L", [(x0, y0 + r)]),
                 ("C", [(x0, y0 + k), (x0 + k, y0), (x0 + r, y0)]), ("Z", [])])


def leaf(cx, cy, length, width, angle):
    """A pointed leaf or petal centred on (cx, cy), its long axis at `angle` degrees."""
    c, s = math.cos(math.radians(angle)), math.sin(math.radians(angle))
    h, w = length / 2, width / 2
    local = [(-h, 0), (-h * 0.35, w), (h * 0.35, w * 0.8), (h, 0), (h * 0.35, -w * 0.8), (-h * 0.35, -w)]
    return smooth([(cx + x * c - y * s, cy + x * s + y * c) for x, y in local])


def star(cx, cy, r_out, r_in, points=5, rot=90):
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + 180 * i / points)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return polyline(pts, closed=True)


def darker(hex_colour, f=0.78):
    r, g, b = (int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))
    return "#%02X%02X%02X" % (int(r * f), int(g * f), int(b * f))


def lighter(hex_colour, f=0.35):
    r, g, b = (int(hex_colour[i:i + 2], 16) for i in (1, 3, 5))
    return "#%02X%02X%02X" % tuple(int(v + (255 - v) * f) for v in (r, g, b))


# ---------------------------------------------------------------------------------------------
# One sprite: a box and an anchor in the chef frame; drawing happens in that frame.


class Art:
    """One sprite. Drawing happens in the chef frame; the sprite's box is the bounding box of
    what was drawn (outside clip groups), so no part carries empty margins into the atlas."""

    def __init__(self, anchor, centred=False):
        self.anchor = anchor
        self.centred = centred  # box centred on the anchor in x, so flipX mirrors about the anchor
        self.defs = []
        self.body = []
        self.ids = 0
        self.clipped = 0  # > 0 inside a clip group: bounded by the clip, not counted
        self.matrices = [(1, 0, 0, 1, 0, 0)]
        self.bounds = [math.inf, math.inf, -math.inf, -math.inf]

    def add(self, text):
        self.body.append(text)

    def extend(self, path, margin):
        a, b, c, d, e, f = self.matrices[-1]
        for _, pts in path.segs:
            for x, y in pts:
                X, Y = a * x + c * y + e, b * x + d * y + f
                self.bounds = [min(self.bounds[0], X - margin), min(self.bounds[1], Y - margin),
                               max(self.bounds[2], X + margin), max(self.bounds[3], Y + margin)]

    def path(self, path, fill="none", **attrs):
        if not self.clipped:
            self.extend(path, float(attrs.get("stroke_width", 0)) / 2 if "stroke" in attrs else 0)
        extra = "".join(f' {k.replace("_", "-")}="{v}"' for k, v in attrs.items())
        self.add(f'<path d="{path.d()}" fill="{fill}"{extra}/>')

    def begin_group(self, translate=(0, 0), rotate=(0, 0, 0)):
        """A transformed group; rotate is (degrees, cx, cy), counter-clockwise in the chef frame."""
        ang, cx, cy = rotate
        co, si = math.cos(math.radians(ang)), math.sin(math.radians(ang))
        tx, ty = translate
        # translate(t) * rotate(ang about c)
        m = (co, si, -si, co, cx - co * cx + si * cy + tx, cy - si * cx - co * cy + ty)
        a0, b0, c0, d0, e0, f0 = self.matrices[-1]
        a1, b1, c1, d1, e1, f1 = m
        self.matrices.append((a0 * a1 + c0 * b1, b0 * a1 + d0 * b1, a0 * c1 + c0 * d1, b0 * c1 + d0 * d1,
                              a0 * e1 + c0 * f1 + e0, b0 * e1 + d0 * f1 + f0))
        self.add(f'<g transform="translate({num(tx)} {num(ty)}) rotate({num(ang)} {num(cx)} {num(cy)})">')

    def end_group(self):
        self.matrices.pop()
        self.add("</g>")

    def begin_clip(self, path):
        self.ids += 1
        cid = f"c{self.ids}"
        self.defs.append(f'<clipPath id="{cid}"><path d="{path.d()}"/></clipPath>')
        self.extend(path, 0)
        self.add(f'<g clip-path="url(#{cid})">')
        self.clipped += 1

    def end_clip(self):
        self.clipped -= 1
        self.add("</g>")

    def outline(self, *paths):
        """The outline of the union of the paths: drawn first, 1.5 px of it shows outside."""
        for p in paths:
            self.path(p, fill=OUT, stroke=OUT, stroke_width="3", stroke_linejoin="round")

    def stroke(self, path, colour, width, cap="round", **attrs):
        self.path(path, stroke=colour, stroke_width=num(width), stroke_linecap=cap, stroke_linejoin="round", **attrs)

    def blob(self, path, fill, highlight=None, inside=(), shade=(4, -4), outline=True, shade_colour=None):
        """A filled shape with one shade (lower right) and one highlight (upper left).

        `inside` are drawings (callables taking this Art) clipped to the shape: patterns,
        patches. The shade darkens whatever lies under it, so patches are shaded too."""
        if outline:
            self.outline(path)
        self.begin_clip(path)
        self.path(path, fill=fill)
        for draw in inside:
            draw(self)
        if shade:
            frame = rect(-1000, -1000, 1000, 1000) + path.moved(-shade[0], -shade[1])
            if shade_colour:
                self.path(frame, fill=shade_colour, fill_rule="evenodd")
            else:
                self.path(frame, fill=OUT, fill_rule="evenodd", opacity=num(SHADE_OPACITY))
        if highlight:
            self.path(ellipse(*highlight), fill="#FFFFFF", opacity=num(HIGHLIGHT_OPACITY))
        self.end_clip()

    def svg(self, comment):
        """The SVG text: chef frame units scaled by SCALE into design px, y flipped."""
        if self.centred:
            half = max(self.anchor[0] - self.bounds[0], self.bounds[2] - self.anchor[0])
            self.bounds[0], self.bounds[2] = self.anchor[0] - half, self.anchor[0] + half
        x0, y0 = math.floor(self.bounds[0] * SCALE - 0.5), math.floor(self.bounds[1] * SCALE - 0.5)
        x1, y1 = math.ceil(self.bounds[2] * SCALE + 0.5), math.ceil(self.bounds[3] * SCALE + 0.5)
        w, h = x1 - x0, y1 - y0
        px, py = (self.anchor[0] * SCALE - x0) / w, (self.anchor[1] * SCALE - y0) / h
        defs = f"<defs>{''.join(self.defs)}</defs>\n" if self.defs else ""
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}" '
                f'data-pivot="{px:.4f} {py:.4f}">\n<!-- {comment} -->\n{defs}'
                f'<g transform="matrix({SCALE} 0 0 {-SCALE} {-x0} {y1})">\n' + "\n".join(self.body) +
                "\n</g>\n</svg>\n")


# ---------------------------------------------------------------------------------------------
# The skeleton every chef shares (chef frame, design px). README.md repeats these numbers.

HEAD_C = (0, 130)
HEAD_RX, HEAD_RY = 80, 64
EYE_X, EYE_Y = 33, 130
MOUTH_Y = 100
HAT_ANCHOR = (0, 190)
NECK = (0, 65)
SHOULDER = (35, 65)
TAIL_ROOT = (35, 20)
FLAME_BASE = (0, 5)
LOCK_AT = (0, 55)
MARK_AT = (65, 195)



def head_path():
    return superellipse(HEAD_C[0], HEAD_C[1], HEAD_RX, HEAD_RY, n=2.6, bottom=0.96)


def head_width_at(y):
    """Half width of the head outline at height y (for bands that wrap the head)."""
    t = min(1.0, abs(y - HEAD_C[1]) / HEAD_RY)
    return HEAD_RX * (1 - t ** 2.6) ** (1 / 2.6)


# ---------------------------------------------------------------------------------------------
# Fur: colours and markings.


class Fur:
    def __init__(self, base, light, nose="#F2919A", inner_ear="#F7B3B8", pattern=None, mark=None,
                 patches=(), paws=None, tail_tip=None, points=None, ear_colours=None, eyes="#8BC34A",
                 eye_shape=(17, 21), ear_kind="pointy", tuft=False):
        self.base, self.light, self.nose, self.inner_ear = base, light, nose, inner_ear
        self.pattern = pattern  # None, "tabby", "tuxedo", "points", "mask"
        self.mark = mark or darker(base, 0.72)  # stripe or marking colour
        self.patches = patches  # ((part, cx, cy, rx, ry, rot, colour), ...)
        self.paws = paws or light
        self.tail_tip = tail_tip
        self.points = points  # colour of siamese points
        self.ear_colours = ear_colours or (base, base)
        self.eyes = eyes
        self.eye_shape = eye_shape
        self.ear_kind = ear_kind  # "pointy", "round", "folded"
        self.tuft = tuft


def patch_drawings(fur, part):
    out = []
    for p in fur.patches:
        if p[0] == part:
            _, cx, cy, rx, ry, rot, colour = p
            out.append(lambda a, cx=cx, cy=cy, rx=rx, ry=ry, rot=rot, colour=colour:
                       a.path(ellipse(cx, cy, rx, ry, rot), fill=colour))
    return out


def tabby_head(fur):
    def draw(a):
        m = fur.mark
        for x, top, length in ((-15, 196, 24), (0, 198, 30), (15, 196, 24)):
            a.path(leaf(x, top - length / 2, length, 9, 90), fill=m)
        for side in (-1, 1):
            for i, y in enumerate((132, 118)):
                x = side * (HEAD_RX - 4)
                a.path(leaf(x, y, 30 - i * 6, 8, 8 * side), fill=m)
    return draw


def head_art(fur):
    a = Art(HEAD_C)
    hp = head_path()
    inside = patch_drawings(fur, "head")
    if fur.pattern == "tabby":
        inside.append(tabby_head(fur))
    if fur.pattern == "tuxedo":
        inside.append(lambda a: a.path(smooth([(0, 168), (16, 130), (44, 100), (30, 66), (-30, 66), (-44, 100),
                                               (-16, 130)]), fill=fur.light))
    if fur.points:
        inside.append(lambda a: a.path(ellipse(0, 112, 52, 44), fill=fur.points))
    a.blob(hp, fur.base, highlight=(-40, 168, 22, 11, 20), inside=inside, shade=(5, -5))
    # Cheek fluff tufts at the sides, the same colour as the fur.
    # Muzzle, blush, nose and whiskers sit on the head so the mouths can be shared.
    muzzle = fur.light if fur.pattern != "points" else lighter(fur.points, 0.25)
    for side in (-1, 1):
        a.path(ellipse(side * 12, 101, 15, 11.5), fill=muzzle)
    a.path(ellipse(-46, 104, 11, 6.5), fill="#F58A8A", opacity="0.45")
    a.path(ellipse(46, 104, 11, 6.5), fill="#F58A8A", opacity="0.45")
    nose = smooth([(-7, 112), (7, 112), (0, 104.5)], tension=0.8)
    a.path(nose, fill=fur.nose, stroke=OUT, stroke_width="1.5", stroke_linejoin="round")
    a.path(ellipse(-2.5, 110.5, 2.6, 1.4), fill="#FFFFFF", opacity="0.7")
    whisker = "#3B2A2A"
    for side in (-1, 1):
        for y0, y1 in ((106, 111), (100, 98)):
            a.stroke(polyline([(side * 64, y0), (side * 94, y1)]), whisker, 1.6, opacity="0.8")
    return a


def ears_art(fur):
    a = Art(HEAD_C)
    for side, colour in ((-1, fur.ear_colours[0]), (1, fur.ear_colours[1])):
        if fur.points:
            colour = fur.points
        if fur.ear_kind == "folded":
            outer = smooth([(-74, 156), (-70, 190), (-50, 198), (-28, 186), (-30, 160)])
            inner = None
        elif fur.ear_kind == "round":
            outer = smooth([(-76, 156), (-72, 200), (-56, 218), (-38, 210), (-22, 180), (-40, 158)])
            inner = smooth([(-64, 172), (-60, 200), (-52, 208), (-40, 198), (-34, 180)])
        else:
            outer = smooth([(-78, 156), (-74, 196), (-62, 228), (-50, 222), (-20, 186), (-40, 160)])
            inner = smooth([(-66, 174), (-62, 204), (-57, 216), (-46, 206), (-33, 186)])
        if side > 0:
            outer = outer.mirrored()
            inner = inner.mirrored() if inner else None
        inside = [lambda a, inner=inner: inner and a.path(inner, fill=fur.inner_ear)]
        a.blob(outer, colour, highlight=(side * -62, 200, 6, 12, 20 * side), inside=inside, shade=(3, -3))
        if fur.tuft and fur.ear_kind == "pointy":
            a.stroke(polyline([(side * 62, 226), (side * 64, 234)]), OUT, 2.2)
    return a


def eyes_normal_art(fur):
    a = Art((0, EYE_Y))
    rx, ry = fur.eye_shape
    for side in (-1, 1):
        cx = side * EYE_X
        eye = ellipse(cx, EYE_Y, rx, ry)

        def iris(a, cx=cx):
            a.path(ellipse(cx + 1, EYE_Y - 2, rx * 0.62, ry * 0.7), fill=OUT)
        a.blob(eye, fur.eyes, inside=[iris], shade=None)
        a.path(ellipse(cx - rx * 0.32, EYE_Y + ry * 0.36, rx * 0.34, ry * 0.3), fill="#FFFFFF")
        a.path(circle(cx + rx * 0.38, EYE_Y - ry * 0.36, rx * 0.16), fill="#FFFFFF", opacity="0.9")
        # The one shade: the lower lid's darker tone.
        a.begin_clip(eye)
        a.path(ellipse(cx + 4, EYE_Y - ry - 6, rx * 1.4, ry * 0.55), fill=OUT, opacity="0.25")
        a.end_clip()
    return a


def body_art(fur, apron, apron_trim):
    a = Art((0, 0))
    torso = smooth([(-47, 16), (-42, 56), (-28, 82), (0, 90), (28, 82), (42, 56), (47, 16), (30, 5), (0, 3),
                    (-30, 5)])
    feet = [ellipse(side * 23, 6, 19, 10.5) for side in (-1, 1)]
    a.outline(torso, *feet)
    inside = patch_drawings(fur, "body")
    belly = fur.light if fur.pattern != "points" else fur.light
    inside.append(lambda a: a.path(ellipse(0, 40, 27, 34), fill=belly))
    if fur.pattern == "tabby":
        def stripes(a):
            for side in (-1, 1):
                for y in (34, 52):
                    a.path(leaf(side * 44, y, 22, 7, -8 * side), fill=fur.mark)
        inside.append(stripes)
    a.blob(torso, fur.base, highlight=(-28, 66, 10, 16, -25), inside=inside, outline=False)
    # Apron in the restaurant's colour, tied at the neck.
    apron_p = smooth([(-27, 62), (27, 62), (31, 30), (30, 12), (0, 10), (-30, 12), (-31, 30)], tension=0.6)
    pocket = smooth([(-13, 38), (13, 38), (12, 24), (0, 20), (-12, 24)], tension=0.5)

    def trim(a):
        a.path(rect(-40, 6, 40, 13), fill=apron_trim)  # hem
        a.path(pocket, fill=darker(apron, 0.9))
        a.path(rect(-14, 34, 14, 38), fill=apron_trim)  # pocket edge
    a.blob(apron_p, apron, highlight=(-14, 50, 7, 5, 0), inside=[trim], shade=(3, -3))
    a.path(apron_p, stroke=OUT, stroke_width="1.5", stroke_linejoin="round")
    a.path(pocket, stroke=OUT, stroke_width="1.2", stroke_linejoin="round")
    a.stroke(smooth([(-25, 61), (-16, 76), (0, 82), (16, 76), (25, 61)], closed=False), apron_trim, 3.2)
    for side, foot in zip((-1, 1), feet):
        colour = fur.points or fur.paws
        a.blob(foot, colour, highlight=(side * 23 - 7, 10, 6, 3, 0), outline=False, shade=(2, -2))
        for dx in (-5, 5):
            a.stroke(polyline([(side * 23 + dx, 0), (side * 23 + dx, 5)]), OUT, 1.4)
    return a


def tail_art(fur):
    a = Art(TAIL_ROOT)
    curve = smooth([(34, 22), (72, 22), (92, 56), (86, 90), (70, 104)], closed=False)
    colour = fur.points or fur.base
    a.stroke(curve, OUT, 21)
    a.stroke(curve, colour, 18)
    if fur.pattern == "tabby":
        a.stroke(curve, fur.mark, 18, cap="butt", stroke_dasharray="7 11", stroke_dashoffset="-14")
    if fur.tail_tip:
        a.path(circle(70, 104, 9), fill=fur.tail_tip)
        a.path(smooth([(64, 104), (74, 96), (80, 101)], closed=False), stroke=fur.tail_tip, stroke_width="12",
               stroke_linecap="round")
    a.stroke(smooth([(58, 28), (80, 42), (86, 66)], closed=False), "#FFFFFF", 4, opacity="0.4")
    a.stroke(smooth([(84, 48), (88, 74), (78, 96)], closed=False), OUT, 5, opacity="0.2")
    return a


def arm_art(fur):
    """The right arm (screen right), hanging from the shoulder at the origin."""
    a = Art((0, 0), centred=True)
    limb = smooth([(0, 2), (5, -20), (8, -34)], closed=False)
    paw = ellipse(9, -40, 13.5, 12.5)
    colour = fur.points or fur.base
    a.stroke(limb, OUT, 25)
    a.path(paw, fill=OUT, stroke=OUT, stroke_width="3")
    a.stroke(limb, colour, 22)
    a.stroke(smooth([(10, 0), (12, -18), (13, -30)], closed=False), OUT, 5, opacity="0.2")
    a.stroke(smooth([(-4, -2), (-1, -16)], closed=False), "#FFFFFF", 4, opacity="0.4")
    a.blob(paw, fur.points or fur.paws, highlight=(3, -35, 5, 3, 0), outline=False, shade=(3, -3))
    for dx in (-4, 4):
        a.stroke(polyline([(9 + dx, -52), (9 + dx, -46)]), OUT, 1.4)
    a.path(ellipse(9, -42, 4, 3), fill="#F7A8B0")
    return a


# ---------------------------------------------------------------------------------------------
# Neckwear accessories (anchor at the neck).


def accessory_art(kind, colour, second):
    """Drawn around (0, 78) and lowered onto the neck: just under the chin, over the head's edge."""
    a = Art(NECK)
    a.begin_group(translate=(0, NECK[1] - 78))
    if kind == "bowtie":
        wing_l = smooth([(-2, 78), (-24, 90), (-27, 78), (-24, 66)], tension=0.7)
        wing_r = wing_l.mirrored()
        knot = rounded_rect(-6, 72, 6, 84, 3)
        a.outline(wing_l, wing_r, knot)
        for w in (wing_l, wing_r):
            a.blob(w, colour, highlight=(-16 if w is wing_l else 12, 84, 5, 3, 0), outline=False, shade=(2, -2),
                   inside=[lambda a: second and [a.path(circle(x, y, 2.4), fill=second)
                                                 for x, y in ((-18, 80), (-12, 72), (16, 82), (12, 72))]])
        a.blob(knot, darker(colour, 0.85), outline=False, shade=(1, -1))
    elif kind == "kerchief":
        scarf = smooth([(-34, 84), (34, 84), (4, 48), (-4, 48)], tension=0.5)
        a.blob(scarf, colour, highlight=(-14, 78, 9, 3, -10), shade=(3, -3),
               inside=[lambda a: second and [a.path(circle(x, y, 2.6), fill=second)
                                             for x, y in ((-16, 76), (0, 72), (16, 76), (-6, 62), (8, 62))]])
        a.blob(circle(0, 80, 6), darker(colour, 0.85), shade=(1, -1))
    elif kind == "bell":
        band = rounded_rect(-34, 74, 34, 84, 5)
        a.blob(band, colour, highlight=(-18, 81, 8, 2, 0), shade=(0, -2))
        bell = circle(0, 70, 9)
        a.blob(bell, second or "#FFC93C", highlight=(-3, 73, 3, 2, 0), shade=(2, -2))
        a.stroke(polyline([(0, 66), (0, 62)]), OUT, 2)
    elif kind == "scarf":
        wrap = rounded_rect(-38, 70, 38, 88, 9)
        end = smooth([(12, 74), (28, 72), (30, 46), (16, 44)], tension=0.6)
        a.outline(wrap, end)
        stripe = [lambda a: [a.path(rect(x, 40, x + 6, 100), fill=second) for x in (-30, -14, 2, 18, 34)]]
        a.blob(end, colour, inside=stripe if second else [], outline=False, shade=(2, -2))
        a.blob(wrap, colour, highlight=(-22, 83, 9, 3, 0), inside=stripe if second else [], outline=False,
               shade=(0, -3))
    elif kind == "beads":
        for i in range(9):
            t = math.radians(200 + i * 17.5)
            x, y = 32 * math.cos(t), 86 + 16 * math.sin(t)
            a.blob(circle(x, y, 5), colour if i % 2 == 0 else second, highlight=(x - 1.5, y + 1.5, 2, 1.4, 0),
                   shade=(1, -1))
    elif kind == "lei":
        for i in range(7):
            t = math.radians(205 + i * 21.5)
            x, y = 32 * math.cos(t), 86 + 16 * math.sin(t)
            petals = [ellipse(x + 5 * math.cos(math.radians(k * 72)), y + 5 * math.sin(math.radians(k * 72)), 4, 4)
                      for k in range(5)]
            a.outline(*petals)
            for p in petals:
                a.path(p, fill=colour if i % 2 == 0 else second)
            a.path(circle(x, y, 2.2), fill="#FFD23F")
    a.end_group()
    return a


# ---------------------------------------------------------------------------------------------
# Headgear, one style per restaurant; `v` (0..3) varies it per chef. Anchored at HAT_ANCHOR.


def hat_toque(v):
    tall = (86, 64, 96, 74)[v]
    band_colour = ("#FFFFFF", "#F0524A", "#FFFFFF", "#4AA3F0")[v]
    tilt = (0, -6, 0, 7)[v]
    a = Art(HAT_ANCHOR)
    w = 48
    top = 200 + tall * 0.62
    puffs = [circle(-34, top, 30), circle(34, top, 30), circle(0, top + 14, 36)]
    if v == 1:
        puffs = [circle(-38, 224, 27), circle(38, 224, 27), circle(-15, 240, 29), circle(16, 240, 29)]
    stem = smooth([(-w + 2, 192), (-w - 2, 224), (-26, 200 + tall * 0.6), (26, 200 + tall * 0.6), (w + 2, 224),
                   (w - 2, 192)], tension=0.5)
    band = rounded_rect(-w - 2, 176, w + 2, 200, 9)
    a.begin_group(rotate=(tilt, 0, 190))
    a.outline(stem, *puffs, band)
    for p in puffs:
        a.blob(p, "#FFFFFF", outline=False, shade=(4, -4))
    a.blob(stem, "#FFFFFF", outline=False, shade=(4, -4))
    for x in (-16, 16):
        a.stroke(smooth([(x, 204), (x * 1.2, 200 + tall * 0.55)], closed=False), OUT, 2, opacity="0.25")
    a.path(ellipse(-18, 200 + tall * 0.82, 12, 7, 20), fill="#FFFFFF")
    a.blob(band, band_colour, highlight=(-26, 194, 14, 3, 0), outline=False, shade=(0, -3))
    if v == 2:
        a.blob(circle(32, 188, 6), "#F0524A", shade=(1, -1))
    a.end_group()
    return a


def hat_wreath(v):
    a = Art(HAT_ANCHOR)
    greens = ("#5CC45A", "#3A8C39", "#7CCB5A")
    leaves = []
    for i in range(13):
        ang = math.radians(160 - i * (140 / 12))
        x = 76 * math.cos(ang)
        y = HEAD_C[1] + 4 + 62 * math.sin(ang)
        tang = math.degrees(ang) - 90 + (18 if i % 2 else -18)
        leaves.append((leaf(x, y + 6, 34, 15, tang), greens[i % 3]))
    a.outline(*(p for p, _ in leaves))
    for p, col in leaves:
        a.blob(p, col, outline=False, shade=(2, -2))
    if v == 0:  # a tomato
        t = ellipse(38, 188, 17, 15)
        a.blob(t, "#F0524A", highlight=(32, 194, 5, 3, -20), shade=(3, -3))
        a.path(star(38, 202, 8, 3), fill="#3A8C39", stroke=OUT, stroke_width="1.2")
    elif v == 1:  # a daisy
        petals = [leaf(-40 + 10 * math.cos(math.radians(k * 45)), 190 + 10 * math.sin(math.radians(k * 45)), 16, 8,
                       k * 45) for k in range(8)]
        a.outline(*petals)
        for p in petals:
            a.path(p, fill="#FFFFFF")
        a.blob(circle(-40, 190, 6), "#FFD23F", shade=(1, -1))
    elif v == 2:  # a carrot
        c = smooth([(26, 196), (48, 200), (40, 168)], tension=0.6)
        a.blob(c, "#FF9A3C", highlight=(34, 194, 5, 2, 10), shade=(3, -3))
        for ang in (60, 90, 120):
            a.path(leaf(38 + 8 * math.cos(math.radians(ang)), 204 + 8 * math.sin(math.radians(ang)), 14, 6, ang),
                   fill="#5CC45A", stroke=OUT, stroke_width="1.2")
    else:  # radishes
        for x, y in ((-36, 188), (-20, 194)):
            a.blob(circle(x, y, 9), "#E8507A", highlight=(x - 3, y + 3, 3, 2, 0), shade=(2, -2))
            a.path(leaf(x, y + 14, 12, 6, 80), fill="#5CC45A", stroke=OUT, stroke_width="1.2")
    return a


def hat_headband(v):
    band_colour, mark_colour = (("#FFFFFF", "#F0524A"), ("#F0524A", "#FFFFFF"), ("#2F4F8F", "#FFFFFF"),
                                ("#FFFFFF", "#2F4F8F"))[v]
    a = Art(HAT_ANCHOR)
    y_lo, y_hi = 166, 182
    xl, xh = head_width_at(y_lo) + 2, head_width_at(y_hi) + 2
    band = smooth([(-xl, y_lo), (0, y_lo - 5), (xl, y_lo), (xh, y_hi), (0, y_hi - 4), (-xh, y_hi)], tension=0.45)
    tails = [smooth([(70, 176), (96, 170), (106, 150), (92, 154), (76, 168)], tension=0.7),
             smooth([(70, 176), (100, 186), (110, 172), (96, 176), (78, 174)], tension=0.7)]
    knot = ellipse(72, 174, 9, 9)
    a.outline(*tails, band, knot)
    for t in tails:
        a.blob(t, band_colour, outline=False, shade=(2, -2))
    a.blob(band, band_colour, highlight=(-36, 178, 16, 2.5, 0), outline=False, shade=(0, -3))
    if v in (0, 1):
        a.blob(circle(0, 170, 7), mark_colour, outline=False, shade=None)
    elif v == 2:  # waves
        for x in (-30, -10, 10, 30):
            a.stroke(smooth([(x - 8, 168), (x - 3, 174), (x + 3, 174), (x + 8, 168)], closed=False), mark_colour, 2)
    else:  # two stripes
        a.stroke(smooth([(-xl + 4, y_lo + 5), (0, y_lo), (xl - 4, y_lo + 5)], closed=False), mark_colour, 2.5)
        a.stroke(smooth([(-xh + 4, y_hi - 4), (0, y_hi - 8), (xh - 4, y_hi - 4)], closed=False), mark_colour, 2.5)
    a.blob(knot, darker(band_colour, 0.9) if band_colour != "#FFFFFF" else "#F2ECE4", outline=False, shade=(2, -2))
    return a


def hat_sombrero(v):
    straw, band, pom = (("#F2C75C", "#F0524A", "#5CC45A"), ("#E8573F", "#FFD23F", "#4AA3F0"),
                        ("#3FB5A8", "#FF8C0A", "#F0524A"), ("#F2C75C", "#9B6BF2", "#FF8C0A"))[v]
    a = Art(HAT_ANCHOR)
    brim = smooth([(-124, 180), (-90, 196), (0, 206), (90, 196), (124, 180), (100, 172), (0, 174), (-100, 172)],
                  tension=0.7)
    crown = smooth([(-40, 196), (-34, 236), (-16, 254), (16, 254), (34, 236), (40, 196)], tension=0.6)
    a.outline(brim, crown)
    a.blob(brim, straw, highlight=(-70, 192, 26, 4, 4), outline=False, shade=(3, -4))
    a.blob(crown, straw, highlight=(-18, 238, 8, 12, -10), outline=False, shade=(5, -4))
    bandp = smooth([(-39, 200), (0, 196), (39, 200), (37, 216), (0, 212), (-37, 216)], tension=0.45)
    a.path(bandp, fill=band, stroke=OUT, stroke_width="1.5")
    zig = [(-34 + i * 8.5, 203 if i % 2 else 210) for i in range(9)]
    a.stroke(polyline(zig), "#FFFFFF", 2.2)
    a.stroke(smooth([(-116, 180), (0, 192), (116, 180)], closed=False), darker(straw, 0.8), 2, opacity="0.7")
    for x in ((-118, -80, 80, 118) if v != 3 else (-104, -52, 52, 104)):
        y = 180 - 12 * (abs(x) / 118) ** 2 - 2
        a.stroke(polyline([(x, y + 3), (x, y - 3)]), OUT, 1.5)
        a.blob(circle(x, y - 8, 6), pom, highlight=(x - 2, y - 6, 2, 1.5, 0), shade=(1, -1))
    return a


def hat_flower(v):
    colour, centre, side = (("#E8323A", "#FFD23F", 1), ("#FF7FB0", "#FFFFFF", -1), ("#FFD23F", "#F0524A", 1),
                            ("#FFFFFF", "#E8323A", -1))[v]
    a = Art(HAT_ANCHOR)
    cx, cy = side * 52, 184
    # Comb behind the flower.
    if v in (1, 3):
        comb = smooth([(cx - side * 30, 190), (cx - side * 20, 214), (cx + side * 4, 222), (cx + side * 20, 204)],
                      tension=0.6)
        a.blob(comb, "#3B2A2A" if v == 1 else "#A86B3C", highlight=(cx - side * 14, 210, 5, 2, 0), shade=(2, -2))
    leaves = [leaf(cx + side * 22, cy - 16, 28, 12, -30 * side), leaf(cx - side * 20, cy - 18, 26, 11, 200 * side)]
    petals = [ellipse(cx + 15 * math.cos(math.radians(k * 72 + 15)), cy + 15 * math.sin(math.radians(k * 72 + 15)),
                      15, 13, k * 72) for k in range(5)]
    a.outline(*leaves, *petals)
    for lf in leaves:
        a.blob(lf, "#3A8C39", outline=False, shade=(2, -2))
    for p in petals:
        a.blob(p, colour, outline=False, shade=(2, -2))
    inner = [ellipse(cx + 7 * math.cos(math.radians(k * 72 + 50)), cy + 7 * math.sin(math.radians(k * 72 + 50)), 8, 7,
                     k * 72) for k in range(5)]
    for p in inner:
        a.path(p, fill=darker(colour, 0.86), stroke=OUT, stroke_width="1", opacity="0.9")
    a.path(circle(cx, cy, 5), fill=centre, stroke=OUT, stroke_width="1.2")
    a.path(ellipse(cx - 12, cy + 12, 6, 3.5, 30), fill="#FFFFFF", opacity="0.55")
    if v == 2:  # polka-dot bow on the other side
        bx = -side * 44
        bow = [smooth([(bx, 192), (bx - 16, 202), (bx - 18, 184)], tension=0.6),
               smooth([(bx, 192), (bx + 16, 202), (bx + 18, 184)], tension=0.6)]
        a.outline(*bow)
        for b in bow:
            a.blob(b, "#F0524A", outline=False, shade=(1, -1),
                   inside=[lambda a: [a.path(circle(bx + dx, 192 + dy, 2), fill="#FFFFFF")
                                      for dx, dy in ((-10, 4), (10, 4), (-12, -4), (12, -4))]])
        a.blob(circle(bx, 192, 4.5), darker("#F0524A"), shade=None)
    return a


def hat_fur_hood(v):
    colour, trim = (("#4AA3F0", "#FFFFFF"), ("#F0524A", "#FFF4E0"), ("#7CCB5A", "#F2ECE4"), ("#9B6BF2", "#FFFFFF"))[v]
    a = Art(HAT_ANCHOR)
    hood = superellipse(0, 134, 96, 88, n=2.3, bottom=0.8)
    ear = smooth([(-84, 176), (-68, 238), (-28, 200)], tension=0.6)
    ears = [ear, ear.mirrored()]
    opening = superellipse(0, 124, 70, 60, n=2.4)
    ring = hood + opening  # drawn with even-odd: the hood with the face cut out
    a.outline(*ears)
    a.path(ring, fill=OUT, fill_rule="evenodd", stroke=OUT, stroke_width="3", stroke_linejoin="round")
    for e in ears:
        a.blob(e, colour, outline=False, shade=(2, -2))
    a.begin_clip(hood)
    a.path(ring, fill=colour, fill_rule="evenodd")
    a.path(rect(-120, 40, 120, 300) + hood.moved(-5, 5), fill=OUT, fill_rule="evenodd", opacity=num(SHADE_OPACITY))
    a.path(ellipse(-60, 196, 20, 10, 30), fill="#FFFFFF", opacity=num(HIGHLIGHT_OPACITY))
    a.end_clip()
    # Fluffy trim around the face: a ring of overlapping puffs.
    puffs = []
    for i in range(22):
        ang = 2 * math.pi * i / 22
        x = 76 * math.cos(ang)
        y = 124 + 66 * math.sin(ang)
        if y < 76:
            continue
        puffs.append(circle(x, y, 11))
    a.outline(*puffs)
    for p in puffs:
        a.path(p, fill=trim)
    if v == 3:
        a.blob(circle(0, 218, 12), trim, shade=(2, -2))
    return a


def hat_explorer(v):
    colour, band = (("#D9B77A", "#7A5035"), ("#8A9A4A", "#5A4A2A"), ("#E8D9B0", "#3A8C39"), ("#C98B55", "#F0524A"))[v]
    a = Art(HAT_ANCHOR)
    brim = ellipse(0, 186, 94, 17)
    dome = smooth([(-62, 188), (-56, 224), (-30, 246), (0, 251), (30, 246), (56, 224), (62, 188)], tension=0.6)
    a.outline(brim, dome)
    a.blob(brim, darker(colour, 0.92), highlight=(-60, 190, 20, 4, 0), outline=False, shade=(3, -4))
    a.blob(dome, colour, highlight=(-28, 232, 12, 8, 25), outline=False, shade=(6, -4))
    a.path(smooth([(-61, 192), (0, 188), (61, 192), (60, 206), (0, 202), (-60, 206)], tension=0.45), fill=band,
           stroke=OUT, stroke_width="1.5")
    a.path(circle(0, 250, 5), fill=darker(colour, 0.8), stroke=OUT, stroke_width="1.2")
    for x in (-28, 0, 28):
        a.stroke(smooth([(x * 1.9, 208), (x * 1.3, 232), (x * 0.4, 248)], closed=False), OUT, 1.3, opacity="0.3")
    if v == 1:  # goggles on the band
        for x in (-20, 20):
            a.blob(circle(x, 202, 11), "#9FD8F5", highlight=(x - 4, 206, 4, 3, 0), shade=(2, -2))
        a.stroke(polyline([(-9, 202), (9, 202)]), OUT, 3)
    elif v == 2:  # a feather
        f = leaf(60, 226, 52, 14, 62)
        a.blob(f, "#F0524A", highlight=(52, 230, 4, 8, 62), shade=(2, -2))
        a.stroke(polyline([(48, 202), (72, 250)]), OUT, 1.3)
    elif v == 3:  # a leaf
        lf = leaf(48, 224, 40, 18, 50)
        a.blob(lf, "#5CC45A", shade=(2, -2))
    return a


def hat_silk_cap(v):
    colour, knot, trim = (("#3B3440", "#E8323A", "#D83A2E"), ("#D83A2E", "#FFC93C", "#FFC93C"),
                          ("#2F4F8F", "#E8323A", "#FFC93C"), ("#FFC93C", "#D83A2E", "#D83A2E"))[v]
    a = Art(HAT_ANCHOR)
    y0 = 176
    hw = head_width_at(y0) + 3
    cap = smooth([(-hw, y0), (-hw + 6, 208), (-30, 226), (0, 230), (30, 226), (hw - 6, 208), (hw, y0), (0, y0 - 5)],
                 tension=0.6)
    button = circle(0, 236, 9)
    a.outline(cap, button)
    band = smooth([(-hw, y0), (0, y0 - 5), (hw, y0), (hw - 1, y0 + 10), (0, y0 + 5), (-hw + 1, y0 + 10)], tension=0.4)

    def seams(a):
        for x in (-34, 0, 34):
            a.stroke(smooth([(x * 1.7, y0 + 8), (x * 1.2, 212), (x * 0.2, 232)], closed=False), trim, 2.2)
    a.blob(cap, colour, highlight=(-30, 214, 14, 6, 20), inside=[seams], outline=False, shade=(5, -4))
    a.path(band, fill=trim, stroke=OUT, stroke_width="1.5")
    a.blob(button, knot, highlight=(-3, 239, 3, 2, 0), outline=False, shade=(2, -2))
    if v in (1, 3):  # a tassel hanging from the knot
        cord = smooth([(6, 234), (34, 228), (52, 212)], closed=False)
        a.stroke(cord, OUT, 4.5)
        a.stroke(cord, knot, 2.4)
        fringe = smooth([(48, 208), (56, 208), (61, 182), (52, 178), (43, 182)], tension=0.5)
        a.blob(fringe, knot, shade=(2, -2))
        for x in (49, 52, 55):
            a.stroke(polyline([(x, 204), (x + (x - 52) * 0.5, 184)]), darker(knot, 0.75), 1.2)
        a.blob(circle(52, 210, 4.5), trim, shade=None)
    if v == 2:
        a.blob(circle(-46, 196, 5), "#FFC93C", shade=None)
    return a


def hat_alpine(v):
    felt, cord, feather = (("#3A8C39", "#F0524A", "#FFFFFF"), ("#7E8088", "#3A8C39", "#F0524A"),
                           ("#8A5A35", "#FFC93C", "#3A8C39"), ("#3A6E46", "#FFFFFF", "#4AA3F0"))[v]
    a = Art(HAT_ANCHOR)
    brim = smooth([(-86, 196), (-64, 184), (0, 180), (64, 184), (86, 196), (60, 194), (0, 190), (-60, 194)],
                  tension=0.7)
    crown = smooth([(-46, 188), (-38, 228), (-18, 246), (0, 238), (18, 246), (38, 228), (46, 188)], tension=0.55)
    plume = leaf(48, 232, 60, 16, 70)
    a.outline(plume, brim, crown)
    a.blob(plume, feather, highlight=(42, 236, 3, 10, 70), shade=(2, -2), outline=False)
    a.stroke(polyline([(40, 204), (58, 258)]), OUT, 1.3)
    a.blob(crown, felt, highlight=(-22, 226, 8, 10, -15), outline=False, shade=(5, -4))
    a.stroke(smooth([(0, 238), (0, 220)], closed=False), OUT, 1.4, opacity="0.35")
    a.blob(brim, darker(felt, 0.9), highlight=(-56, 192, 14, 2.5, -8), outline=False, shade=(2, -3))
    band = smooth([(-45, 192), (0, 188), (45, 192), (44, 204), (0, 200), (-44, 204)], tension=0.45)
    a.path(band, fill=cord, stroke=OUT, stroke_width="1.5")
    if v == 0:  # edelweiss
        petals = [leaf(-24 + 7 * math.cos(math.radians(k * 60)), 198 + 7 * math.sin(math.radians(k * 60)), 12, 6,
                       k * 60) for k in range(6)]
        a.outline(*petals)
        for p in petals:
            a.path(p, fill="#FFFFFF")
        a.path(circle(-24, 198, 3), fill="#FFD23F")
    elif v == 2:  # a brush
        for ang in range(60, 125, 12):
            a.stroke(polyline([(36, 204), (36 + 22 * math.cos(math.radians(ang)), 204 + 30 * math.sin(math.radians(ang)))]),
                     "#5A4A3A", 3)
    elif v == 3:
        a.blob(circle(-26, 198, 5), "#FFC93C", shade=None)
    return a


def hat_unicorn(v):
    horn_col, stripe, flower = (("#FFD23F", "#FF9A3C", "#FF7FB0"), ("#FFB3D9", "#F47CB8", "#9B6BF2"),
                                ("#C9B3F5", "#9B6BF2", "#FFD23F"), ("#FFFFFF", "#8FD3F5", "#FF7FB0"))[v]
    a = Art(HAT_ANCHOR)
    horn = smooth([(-17, 188), (-10, 230), (-2, 274), (2, 274), (10, 230), (17, 188), (0, 184)], tension=0.5)
    a.outline(horn)

    def spiral(a):
        for i in range(5):
            y = 196 + i * 15
            a.stroke(smooth([(-22, y - 6), (0, y + 2), (22, y + 8)], closed=False), stripe, 3.4)
    a.blob(horn, horn_col, highlight=(-7, 236, 3, 16, -6), inside=[spiral], outline=False, shade=(4, -3))
    # Flowers at the base, and a fluffy pastel forelock on the other side.
    mane = (("#F47CB8", "#9B6BF2"), ("#9B6BF2", "#4AA3F0"), ("#FF7FB0", "#FFD23F"), ("#F47CB8", "#8FD3F5"))[v]
    curls = [circle(-12, 188, 12), circle(-30, 186, 12.5), circle(-46, 178, 11.5), circle(-56, 164, 9.5)]
    a.outline(*curls)
    for i, c in enumerate(curls):
        a.blob(c, mane[i % 2], outline=False, shade=(2, -2))
    for i, (x, y) in enumerate(((-12, 188), (-30, 186), (-46, 178))):
        a.stroke(smooth([(x - 5, y + 4), (x + 1, y + 6), (x + 5, y)], closed=False), "#FFFFFF", 2, opacity="0.6")
    for cx, cy, r in ((26, 188, 10), (44, 180, 8)):
        petals = [circle(cx + r * 0.6 * math.cos(math.radians(k * 72)), cy + r * 0.6 * math.sin(math.radians(k * 72)),
                         r * 0.55) for k in range(5)]
        a.outline(*petals)
        for p in petals:
            a.path(p, fill=flower)
        a.path(circle(cx, cy, r * 0.3), fill="#FFF4E0")
    if v == 2:
        a.blob(star(-48, 210, 9, 4), "#FFD23F", shade=None)
    return a


HATS = [hat_toque, hat_wreath, hat_headband, hat_sombrero, hat_flower, hat_fur_hood, hat_explorer, hat_silk_cap,
        hat_alpine, hat_unicorn]

# Apron colour and trim per restaurant.
APRONS = [("#F0524A", "#FFFFFF"), ("#5CC45A", "#FFF4E0"), ("#2F4F8F", "#F0524A"), ("#E8507A", "#FFD23F"),
          ("#C8323A", "#3B2A2A"), ("#8FD3F5", "#FFFFFF"), ("#8A9A4A", "#D9B77A"), ("#D83A2E", "#FFC93C"),
          ("#3A6E46", "#FFFFFF"), ("#F4A6D8", "#C9B3F5")]

# ---------------------------------------------------------------------------------------------
# The forty chefs: fur, eyes, ears and neckwear. Restaurant r, position p -> chef r*4+p.

ORANGE, ORANGE_M, CREAMY = "#F5A04A", "#D9772A", "#FFE6C7"
GREY, GREY_M, GREY_L = "#A3A8B3", "#767C88", "#ECEDF1"
BLACK, BLACK_L = "#4E4752", "#F6F1EA"
WHITE = "#FFFDF8"
CREAM, CREAM_L = "#F4D9A8", "#FFF3DF"
BROWN, BROWN_M, BROWN_L = "#A8754A", "#7A5035", "#EDD3B3"
GINGER = "#E8783A"
SIAM, SIAM_P = "#F3E6D0", "#6E4C3C"
TORT_A, TORT_B = "#C0642F", "#E3A15A"

AMBER, GREEN, BLUE, YELLOW, COPPER, HAZEL, ICE, VIOLET = ("#F2A93B", "#7CC35A", "#4AA3F0", "#F2D23B", "#D9773A",
                                                           "#B59A45", "#8FD3F5", "#A07ADF")


def calico(eyes, **kw):
    return Fur(WHITE, WHITE, patches=(("head", -52, 168, 40, 34, 20, ORANGE), ("head", 56, 150, 30, 40, -20, BLACK),
                                      ("body", 40, 40, 20, 26, 0, ORANGE), ("body", -44, 64, 18, 16, 0, BLACK)),
               ear_colours=(ORANGE, BLACK), eyes=eyes, **kw)


def tortie(eyes, **kw):
    return Fur("#4A3A36", "#E3A15A", patches=(("head", 50, 166, 36, 30, -20, TORT_A), ("head", -58, 124, 22, 30, 10,
                                                                                       TORT_B),
                                              ("body", -36, 30, 18, 24, 0, TORT_A)),
               ear_colours=("#4A3A36", TORT_A), eyes=eyes, nose="#7A4A4A", **kw)


CHEFS = [
    # 0 classic diner
    (Fur(ORANGE, CREAMY, pattern="tabby", mark=ORANGE_M, eyes=GREEN), "bowtie", "#F0524A", None),
    (Fur(GREY, GREY_L, pattern="tabby", mark=GREY_M, eyes=AMBER), "kerchief", "#4AA3F0", "#FFFFFF"),
    (Fur(BLACK, BLACK_L, pattern="tuxedo", paws=BLACK_L, tail_tip=BLACK_L, eyes=YELLOW, nose="#E58A93"), "bowtie",
     "#3B3440", "#FFFFFF"),
    (calico(HAZEL), "bell", "#F0524A", "#FFC93C"),
    # 1 veggie
    (Fur(CREAM, CREAM_L, eyes=GREEN, eye_shape=(17, 22)), "kerchief", "#5CC45A", "#FFFFFF"),
    (Fur(BROWN, BROWN_L, pattern="tabby", mark=BROWN_M, eyes=GREEN), "beads", "#FF9A3C", "#7CCB5A"),
    (Fur(WHITE, WHITE, eyes=BLUE, inner_ear="#F7A8B8", tail_tip=None), "lei", "#FF7FB0", "#FFFFFF"),
    (Fur(GINGER, CREAMY, pattern="tabby", mark="#C25A22", eyes=HAZEL, ear_kind="round"), "bell", "#5CC45A",
     "#FFC93C"),
    # 2 Japanese
    (Fur(WHITE, WHITE, patches=(("head", -50, 172, 34, 30, 10, BLACK), ("body", 36, 50, 18, 20, 0, ORANGE)),
         ear_colours=(BLACK, WHITE), eyes=AMBER), "bell", "#F0524A", "#FFC93C"),
    (Fur(BLACK, "#6A6270", eyes=YELLOW, nose="#2E2A30", paws="#5E5664"), "scarf", "#F0524A", "#FFFFFF"),
    (Fur(SIAM, SIAM, points=SIAM_P, eyes=BLUE, nose="#4A3A36"), "kerchief", "#2F4F8F", "#FFFFFF"),
    (Fur(GREY, GREY_L, eyes=COPPER, ear_kind="folded"), "bowtie", "#2F4F8F", "#FFFFFF"),
    # 3 Mexican
    (Fur(ORANGE, CREAMY, pattern="tabby", mark=ORANGE_M, eyes=HAZEL, tail_tip=CREAMY), "kerchief", "#F0524A",
     "#FFFFFF"),
    (Fur(BROWN, BROWN_L, eyes=AMBER, eye_shape=(16, 21)), "beads", "#4AA3F0", "#FFD23F"),
    (Fur(BLACK, BLACK_L, pattern="tuxedo", paws=BLACK_L, eyes=GREEN, nose="#E58A93"), "scarf", "#3FB5A8", "#FFD23F"),
    (calico(BLUE), "lei", "#F0524A", "#FFD23F"),
    # 4 Spanish
    (tortie(AMBER), "beads", "#F0524A", "#FFFFFF"),
    (Fur(CREAM, CREAM_L, pattern="tabby", mark="#DDB078", eyes=BLUE), "kerchief", "#3B3440", "#F0524A"),
    (Fur(BLACK, "#6A6270", eyes=GREEN, nose="#2E2A30", paws="#5E5664"), "bowtie", "#E8323A", "#FFFFFF"),
    (Fur(GINGER, CREAMY, eyes=YELLOW, ear_kind="round"), "scarf", "#FFD23F", "#E8323A"),
    # 5 arctic
    (Fur(WHITE, WHITE, eyes=ICE, inner_ear="#F7A8B8", tuft=True), "scarf", "#4AA3F0", "#FFFFFF"),
    (Fur("#C8CCD2", "#F4F5F7", pattern="tabby", mark="#8A8F99", eyes=BLUE, tuft=True), "scarf", "#F0524A",
     "#FFFFFF"),
    (Fur(SIAM, SIAM, points="#7D8494", eyes=ICE, nose="#555A66"), "bell", "#4AA3F0", "#FFFFFF"),
    (Fur(BROWN, BROWN_L, pattern="tabby", mark=BROWN_M, eyes=AMBER, tail_tip=BROWN_L, tuft=True), "scarf",
     "#9B6BF2", "#FFD23F"),
    # 6 jungle
    (Fur("#E8B95A", "#FFF0CF", pattern="tabby", mark="#B5832F", eyes=GREEN, tail_tip="#3B3440"), "kerchief",
     "#8A9A4A", "#FFD23F"),
    (Fur(BLACK, "#6A6270", eyes=AMBER, nose="#2E2A30", paws="#5E5664", tuft=True), "beads", "#FFD23F", "#F0524A"),
    (Fur(GREY, GREY_L, eyes=GREEN, ear_kind="round"), "lei", "#F0524A", "#FFD23F"),
    (tortie(GREEN), "kerchief", "#F0524A", None),
    # 7 Chinese
    (Fur(WHITE, WHITE, eyes=COPPER, inner_ear="#F7A8B8"), "bell", "#D83A2E", "#FFC93C"),
    (Fur(ORANGE, CREAMY, pattern="tabby", mark=ORANGE_M, eyes=AMBER, ear_kind="round"), "kerchief", "#D83A2E",
     "#FFC93C"),
    (Fur(BLACK, BLACK_L, pattern="tuxedo", paws=BLACK_L, tail_tip=BLACK_L, eyes=AMBER, nose="#E58A93"), "beads",
     "#D83A2E", "#FFC93C"),
    (Fur(CREAM, CREAM_L, eyes=HAZEL, ear_kind="folded"), "bowtie", "#FFC93C", "#D83A2E"),
    # 8 German
    (Fur(GREY, GREY_L, pattern="tabby", mark=GREY_M, eyes=YELLOW, paws=WHITE), "bowtie", "#3A8C39", None),
    (Fur(BROWN, BROWN_L, eyes=GREEN), "kerchief", "#F0524A", "#FFFFFF"),
    (calico(AMBER), "scarf", "#3A6E46", "#FFFFFF"),
    (Fur(GINGER, CREAMY, pattern="tabby", mark="#C25A22", eyes=GREEN, tail_tip=CREAMY), "bell", "#3A6E46",
     "#FFC93C"),
    # 9 unicorn
    (Fur(WHITE, WHITE, eyes=VIOLET, inner_ear="#FFB3D9"), "lei", "#FFB3D9", "#C9B3F5"),
    (Fur("#C9B3D9", "#F3EAF8", eyes=BLUE, inner_ear="#FFB3D9"), "bowtie", "#FF7FB0", "#FFFFFF"),
    (Fur(CREAM, CREAM_L, pattern="tabby", mark="#E6B98A", eyes=VIOLET, inner_ear="#FFB3D9"), "beads", "#8FD3F5",
     "#FFB3D9"),
    (Fur(SIAM, SIAM, points="#8C6A5A", eyes=BLUE, nose="#5A4040"), "scarf", "#C9B3F5", "#FFFFFF"),
]

# ---------------------------------------------------------------------------------------------
# Parts every chef shares: expressions, flame, padlock and the unlock marker.


HALO = "#FFF4E0"


def face_line(a, path, width):
    """A dark line on the face with a soft pale rim, so it still reads on black fur."""
    a.stroke(path, HALO, width + 3.5, opacity="0.6")
    a.stroke(path, OUT, width)


def eyes_happy():
    a = Art((0, EYE_Y))
    for side in (-1, 1):
        cx = side * EYE_X
        face_line(a, smooth([(cx - 15, EYE_Y - 6), (cx, EYE_Y + 9), (cx + 15, EYE_Y - 6)], closed=False), 5.5)
    return a


def eyes_arrow():
    a = Art((0, EYE_Y))
    for side in (-1, 1):
        cx = side * EYE_X
        tip = cx + side * -11
        face_line(a, polyline([(cx + side * 11, EYE_Y + 11), (tip, EYE_Y), (cx + side * 11, EYE_Y - 11)]), 5.5)
    return a


def eyes_fire():
    a = Art((0, EYE_Y))
    for side in (-1, 1):
        cx = side * EYE_X
        # Upper lid slants down towards the nose: a determined (or furious) look.
        eye = smooth([(cx - side * 17, EYE_Y + 14), (cx - side * 2, EYE_Y + 14), (cx + side * 16, EYE_Y + 4),
                      (cx + side * 14, EYE_Y - 12), (cx, EYE_Y - 19), (cx - side * 14, EYE_Y - 12),
                      (cx - side * 18, EYE_Y + 2)], tension=0.9)

        def flame(a, cx=cx):
            a.path(smooth([(cx - 9, EYE_Y - 8), (cx - 6, EYE_Y + 4), (cx - 1, EYE_Y + 14), (cx + 2, EYE_Y + 4),
                           (cx + 8, EYE_Y + 8), (cx + 9, EYE_Y - 8), (cx, EYE_Y - 15)], tension=0.8), fill="#FFD23F")
            a.path(ellipse(cx, EYE_Y - 6, 4.5, 6), fill=OUT)
        a.blob(eye, "#FF8C0A", inside=[flame], shade=(3, -3))
        a.path(circle(cx - 6, EYE_Y + 4, 3.2), fill="#FFFFFF")
    return a


def brows_fire():
    a = Art((0, EYE_Y))
    for side in (-1, 1):
        brow = smooth([(side * 52, 162), (side * 30, 160), (side * 12, 148), (side * 14, 145), (side * 32, 153),
                       (side * 52, 156)], tension=0.7)
        a.path(brow, fill=HALO, stroke=HALO, stroke_width="5", stroke_linejoin="round", opacity="0.6")
        a.path(brow, fill=OUT, stroke=OUT, stroke_width="1.5", stroke_linejoin="round")
    return a


def mouth_normal():
    a = Art((0, MOUTH_Y))
    face_line(a, smooth([(-13, 100), (-7, 94), (0, 99), (7, 94), (13, 100)], closed=False), 3)
    face_line(a, polyline([(0, 104), (0, 99)]), 2.5)
    return a


def mouth_happy():
    a = Art((0, MOUTH_Y))
    m = smooth([(-15, 101), (0, 100), (15, 101), (10, 88), (0, 84), (-10, 88)], tension=0.75)
    a.outline(m)
    a.begin_clip(m)
    a.path(m, fill="#8A3440")
    a.path(ellipse(0, 84, 10, 7), fill="#F58A95")
    a.end_clip()
    a.stroke(polyline([(0, 104), (0, 100)]), OUT, 2.5)
    return a


def mouth_fire():
    a = Art((0, MOUTH_Y))
    m = smooth([(-19, 102), (0, 101), (19, 102), (14, 86), (0, 79), (-14, 86)], tension=0.75)
    a.outline(m)
    a.begin_clip(m)
    a.path(m, fill="#8A3440")
    a.path(ellipse(0, 80, 13, 7), fill="#F58A95")
    a.path(rect(-20, 97, 20, 104), fill="#FFFFFF")
    a.end_clip()
    for x in (-9, 9):  # fangs
        a.path(polyline([(x - 3.5, 98), (x + 3.5, 98), (x, 91.5)], closed=True), fill="#FFFFFF", stroke=OUT,
               stroke_width="1", stroke_linejoin="round")
    return a


def mouth_angry():
    a = Art((0, MOUTH_Y))
    face_line(a, smooth([(-13, 88), (-6, 95), (0, 96), (6, 95), (13, 88)], closed=False), 3.2)
    a.path(polyline([(4, 95), (10, 92.5), (7.5, 87)], closed=True), fill="#FFFFFF", stroke=OUT, stroke_width="1.2",
           stroke_linejoin="round")
    a.stroke(polyline([(0, 104), (0, 96)]), OUT, 2.5)
    return a


def tongue(cx, cy, w, h, lean):
    """One flame tongue: a round base narrowing to a tip that leans sideways."""
    return smooth([(cx, cy), (cx + w / 2, cy + w * 0.42), (cx + w * 0.28 + lean * 0.45, cy + h * 0.58),
                   (cx + lean, cy + h), (cx - w * 0.2 + lean * 0.55, cy + h * 0.62), (cx - w / 2, cy + w * 0.42)],
                  tension=0.9)


def flame():
    """A blaze behind the chef: tongues beside the body and head, the tallest above the headgear."""
    a = Art(FLAME_BASE)
    layout = [(-80, 0, 96, 220, -30), (80, 0, 96, 220, 30), (-46, 36, 84, 250, -14), (46, 36, 84, 250, 16),
              (0, 70, 96, 240, 10)]
    outer = [tongue(*t) for t in layout]
    a.outline(*outer)
    for t in outer:
        a.blob(t, "#F0524A", outline=False, shade=(5, -3), shade_colour="#D8403A")
    for cx, cy, w, h, lean in layout:
        a.path(tongue(cx, cy + 8, w * 0.7, h * 0.76, lean * 0.8), fill="#FF8C0A")
    for cx, cy, w, h, lean in layout:
        a.path(tongue(cx, cy + 16, w * 0.42, h * 0.5, lean * 0.6), fill="#FFD23F")
    a.path(ellipse(-92, 120, 8, 26, -20), fill="#FFFFFF", opacity=num(HIGHLIGHT_OPACITY))
    return a


def padlock():
    a = Art(LOCK_AT)
    shackle = smooth([(-17, 58), (-17, 78), (-8, 92), (8, 92), (17, 78), (17, 58)], closed=False, tension=0.8)
    a.stroke(shackle, OUT, 14)
    a.stroke(shackle, "#CDBFAE", 9)
    a.stroke(smooth([(-13, 74), (-9, 84), (-3, 88)], closed=False), "#FFFFFF", 2.6, opacity="0.8")
    body = rounded_rect(-27, 22, 27, 64, 10)
    a.blob(body, "#FFC93C", highlight=(-14, 56, 10, 3, 0), shade=(4, -4))
    a.path(circle(0, 46, 6), fill=OUT)
    a.stroke(polyline([(0, 46), (0, 34)]), OUT, 5)
    return a


def notification():
    a = Art(MARK_AT)
    x, y = MARK_AT
    a.blob(circle(x, y, 26), "#F0524A", highlight=(x - 10, y + 12, 9, 5, 30), shade=(3, -3), shade_colour="#C93A33")
    a.path(rounded_rect(x - 5, y - 2, x + 5, y + 23, 5), fill="#FFFFFF")
    a.path(circle(x, y - 15, 5.5), fill="#FFFFFF")
    return a


COMMON = {
    "eyes_happy": (eyes_happy, "Closed happy eyes, both eyes in one sprite."),
    "eyes_arrow": (eyes_arrow, "Squeezed arrow eyes (> <) of the sad face."),
    "eyes_fire": (eyes_fire, "Fire eyes: the chef on fire, the very angry client."),
    "brows_fire": (brows_fire, "Frowning brows shown with the fire eyes."),
    "mouth_normal": (mouth_normal, "Closed cat mouth."),
    "mouth_happy": (mouth_happy, "Open happy mouth."),
    "mouth_fire": (mouth_fire, "Wide open shout of the chef on fire."),
    "mouth_angry": (mouth_angry, "Closed angry mouth."),
    "flame": (flame, "Flame behind the chef on fire; flickers by scaling y about its base."),
    "padlock": (padlock, "Padlock over a locked chef."),
    "notification": (notification, "Marker: this restaurant can be unlocked."),
}


def chef_parts(index):
    fur, neck_kind, neck_colour, neck_second = CHEFS[index]
    restaurant, position = divmod(index, 4)
    apron, trim = APRONS[restaurant]
    return {
        "head": head_art(fur),
        "ears": ears_art(fur),
        "eyes_normal": eyes_normal_art(fur),
        "body": body_art(fur, apron, trim),
        "tail": tail_art(fur),
        "arm": arm_art(fur),
        "headgear": HATS[restaurant](position),
        "accessory": accessory_art(neck_kind, neck_colour, neck_second),
    }


def write(path, text):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


# Where each part's node goes in the chef (chef frame); README.md's anchor table is printed from this.
ANCHORS = [("body", (0, 0)), ("tail", TAIL_ROOT), ("arm", SHOULDER), ("ears, head", HEAD_C),
           ("eyes_*, brows_fire", (0, EYE_Y)), ("mouth_*", (0, MOUTH_Y)), ("accessory", NECK),
           ("headgear", HAT_ANCHOR), ("flame", FLAME_BASE), ("padlock", LOCK_AT), ("notification", MARK_AT)]


def print_anchors():
    for part, (x, y) in ANCHORS:
        dx, dy = x * SCALE, y * SCALE
        sign = "±" if part == "arm" else ""
        units = [f"{v / 96:.4f}".rstrip("0").rstrip(".") for v in (dx, dy)]
        print(f"| `{part}` | ({sign}{num(dx)}, {num(dy)}) | ({sign}{units[0]}, {units[1]}) |")


def main():
    if len(sys.argv) == 2 and sys.argv[1] == "--anchors":
        return print_anchors()
    if len(sys.argv) != 2:
        sys.exit("usage: make_chefs.py FOLDER | --anchors")
    folder = sys.argv[1]
    assert len(CHEFS) == 40
    for name, (make, comment) in COMMON.items():
        write(os.path.join(folder, "common", name + ".svg"), make().svg(comment))
    for i in range(len(CHEFS)):
        for name, art in chef_parts(i).items():
            write(os.path.join(folder, f"c{i:02d}", name + ".svg"), art.svg(f"Chef {i}: {name}."))


if __name__ == "__main__":
    main()
