"""Small SVG drawing kit for the art generators: the house look in one place.

Every filled shape gets the outline #3B2A2A at 1.5 design px, one shade (the shape's darker
tone, showing at the lower right) and at most one soft white highlight at the upper left.
Coordinates are design pixels, y down as in SVG.
"""

import math
import os

OUTLINE = "#3B2A2A"
STROKE = 1.5


def rgb(h):
    h = h.lstrip("#")
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


def hexc(c):
    return "#%02X%02X%02X" % tuple(max(0, min(255, int(round(v)))) for v in c)


def mix(a, b, t):
    """Colour a moved towards b by t (0..1)."""
    ca, cb = rgb(a), rgb(b)
    return hexc([ca[i] + (cb[i] - ca[i]) * t for i in range(3)])


def dark(c, t=0.22):
    return mix(c, "#3B1E10", t)


def light(c, t=0.25):
    return mix(c, "#FFFFFF", t)


def f(v):
    """Compact number for path data."""
    s = "%.2f" % v
    s = s.rstrip("0").rstrip(".")
    return "0" if s == "-0" else s


def fine(v):
    """Pivot fractions keep four decimals, so a base line lands on its pixel."""
    s = ("%.4f" % v).rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


class Doc:
    """One SVG file. Unique ids for clip paths come from a per-file counter."""

    def __init__(self, w, h, pivot=None, border=None, view=None, note=None):
        self.w, self.h = w, h
        self.pivot, self.border, self.view, self.note = pivot, border, view, note
        self.parts = []
        self.ids = 0

    def add(self, s):
        self.parts.append(s)
        return self

    def uid(self):
        self.ids += 1
        return "c%d" % self.ids

    def text(self):
        vw, vh = self.view if self.view else (self.w, self.h)
        attrs = 'xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="0 0 %s %s"' % (
            f(self.w), f(self.h), f(vw), f(vh))
        if self.pivot:
            attrs += ' data-pivot="%s %s"' % (fine(self.pivot[0]), fine(self.pivot[1]))
        if self.border:
            attrs += ' data-border="%s"' % " ".join(f(b) for b in self.border)
        head = "<svg %s>\n" % attrs
        if self.note:
            head += "  <!-- %s -->\n" % self.note
        return head + "".join("  " + p + "\n" for p in self.parts) + "</svg>\n"

    # --- shapes -------------------------------------------------------------------------

    def shape(self, d, fill, shade=None, hi=None, dx=-2.5, dy=-3.0, outline=True, sw=STROKE,
              opacity=None):
        """A filled path with its shade (the fill shifted up-left over the shade colour, so the
        shade shows as a rim at the lower right), an optional highlight (an SVG fragment drawn
        inside the shape) and the outline."""
        op = ' opacity="%s"' % f(opacity) if opacity is not None else ""
        if shade is None:
            shade = dark(fill)
        cid = self.uid()
        g = '<g%s><defs><clipPath id="%s"><path d="%s"/></clipPath></defs>' % (op, cid, d)
        g += '<g clip-path="url(#%s)"><path d="%s" fill="%s"/>' % (cid, d, shade)
        g += '<path d="%s" fill="%s" transform="translate(%s %s)"/>' % (d, fill, f(dx), f(dy))
        if hi:
            g += hi
        g += "</g>"
        if outline:
            g += '<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>' % (
                d, OUTLINE, f(sw))
        g += "</g>"
        return self.add(g)

    def flat(self, d, fill, outline=True, sw=STROKE, opacity=None, extra=""):
        """A filled path with outline and no shade (small details)."""
        op = ' opacity="%s"' % f(opacity) if opacity is not None else ""
        st = ' stroke="%s" stroke-width="%s" stroke-linejoin="round"' % (OUTLINE, f(sw)) if outline else ""
        return self.add('<path d="%s" fill="%s"%s%s%s/>' % (d, fill, st, op, extra))

    def line(self, d, color=OUTLINE, sw=STROKE, opacity=None, cap="round"):
        op = ' opacity="%s"' % f(opacity) if opacity is not None else ""
        return self.add('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="%s" '
                        'stroke-linejoin="round"%s/>' % (d, color, f(sw), cap, op))

    def raw(self, s):
        return self.add(s)

    def write(self, folder, name):
        path = os.path.join(folder, name + ".svg")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as out:
            out.write(self.text())
        return path


# --- path builders (all return path data) -----------------------------------------------

def rrect(x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    return ("M%s %s H%s A%s %s 0 0 1 %s %s V%s A%s %s 0 0 1 %s %s H%s A%s %s 0 0 1 %s %s V%s "
            "A%s %s 0 0 1 %s %sZ") % (
        f(x + r), f(y), f(x + w - r), f(r), f(r), f(x + w), f(y + r), f(y + h - r), f(r), f(r),
        f(x + w - r), f(y + h), f(x + r), f(r), f(r), f(x), f(y + h - r), f(y + r), f(r), f(r),
        f(x + r), f(y))


def rrect4(x, y, w, h, rt, rb):
    """Rounded rectangle with one radius for the top corners and one for the bottom."""
    rt = min(rt, w / 2, h / 2)
    rb = min(rb, w / 2, h / 2)
    return ("M%s %s H%s A%s %s 0 0 1 %s %s V%s A%s %s 0 0 1 %s %s H%s A%s %s 0 0 1 %s %s V%s "
            "A%s %s 0 0 1 %s %sZ") % (
        f(x + rt), f(y), f(x + w - rt), f(rt), f(rt), f(x + w), f(y + rt), f(y + h - rb), f(rb), f(rb),
        f(x + w - rb), f(y + h), f(x + rb), f(rb), f(rb), f(x), f(y + h - rb), f(y + rt), f(rt), f(rt),
        f(x + rt), f(y))


def ellipse(cx, cy, rx, ry):
    return "M%s %s A%s %s 0 1 0 %s %s A%s %s 0 1 0 %s %sZ" % (
        f(cx - rx), f(cy), f(rx), f(ry), f(cx + rx), f(cy), f(rx), f(ry), f(cx - rx), f(cy))


def circle(cx, cy, r):
    return ellipse(cx, cy, r, r)


def poly(points, close=True):
    d = "M" + " L".join("%s %s" % (f(x), f(y)) for x, y in points)
    return d + ("Z" if close else "")


def smooth(points, close=True, tension=0.5):
    """Catmull-Rom curve through the points, as cubic Béziers."""
    n = len(points)
    if n < 3:
        return poly(points, close)
    pts = points
    d = "M%s %s" % (f(pts[0][0]), f(pts[0][1]))
    rng = range(n) if close else range(n - 1)
    for i in rng:
        p0 = pts[(i - 1) % n] if close or i > 0 else pts[i]
        p1 = pts[i]
        p2 = pts[(i + 1) % n]
        p3 = pts[(i + 2) % n] if close or i + 2 < n else pts[(i + 1) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) * tension / 3, p1[1] + (p2[1] - p0[1]) * tension / 3)
        c2 = (p2[0] - (p3[0] - p1[0]) * tension / 3, p2[1] - (p3[1] - p1[1]) * tension / 3)
        d += " C%s %s %s %s %s %s" % (f(c1[0]), f(c1[1]), f(c2[0]), f(c2[1]), f(p2[0]), f(p2[1]))
    return d + ("Z" if close else "")


def star(cx, cy, r1, r2, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        a = math.radians(rot + i * 180 / n)
        r = r1 if i % 2 == 0 else r2
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return poly(pts)


def wave_strip(x0, x1, ytop, ybot, amp, n, phase=0.0, bottom_amp=None):
    """A horizontal strip whose top (and bottom) edge waves: lettuce, bacon, egg white."""
    bamp = amp if bottom_amp is None else bottom_amp
    top, bot = [], []
    steps = n * 4
    for i in range(steps + 1):
        t = i / steps
        x = x0 + (x1 - x0) * t
        top.append((x, ytop + amp * math.sin(t * n * 2 * math.pi + phase)))
        bot.append((x, ybot + bamp * math.sin(t * n * 2 * math.pi + phase + 1.3)))
    return smooth(top + bot[::-1], close=True, tension=0.35)


def hi_ellipse(cx, cy, rx, ry, rot=0, op=0.6):
    t = ' transform="rotate(%s %s %s)"' % (f(rot), f(cx), f(cy)) if rot else ""
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#FFFFFF" opacity="%s"%s/>' % (
        f(cx), f(cy), f(rx), f(ry), f(op), t)


def hi_bar(x, y, w, h, op=0.55):
    return '<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="#FFFFFF" opacity="%s"/>' % (
        f(x), f(y), f(w), f(h), f(h / 2), f(op))
