"""Facade trims, drawn over the wall texture. All of them run edge to edge where they continue
into the next tile, so a row of them reads as one ledge, one cornice, one plinth."""
import math

from svgkit.palette import CITY_INK as INK
from .palette import STEEL
from .tiles import rng_for


def ledge(pic, y0, y1, t, s=16, shadow=True):
    pic.box(0, y0, s, y1, INK)
    pic.box(0, y0 + 0.7, s, y1 - 0.7, t.shade)
    pic.box(0, y0 + 0.7, s, y1 - 1.5, t.base)
    pic.box(0, y0 + 0.7, s, y0 + 1.4, t.light)
    if shadow:
        pic.box(0, y1, s, y1 + 1.1, INK, opacity=0.3)


def cornice_profile(pic, t, s=16):
    pic.box(0, 0, s, 10.2, INK)
    pic.box(0, 1, s, 4, t.base)           # coping
    pic.box(0, 1, s, 1.8, t.light)
    pic.box(0, 3.3, s, 4, t.shade)
    pic.box(0, 4.7, s, 6.3, t.shade)       # fascia
    for x in range(0, s, 4):               # dentils
        pic.box(x + 0.6, 6.9, x + 2.6, 9.5, t.base)
        pic.box(x + 0.6, 8.7, x + 2.6, 9.5, t.shade)
    pic.box(0, 10.2, s, 11.4, INK, opacity=0.3)


def pier(pic, fam, side, s=16):
    """A corner pilaster on the building's left or right edge (outer edge gets a full line)."""
    t = fam["trim"]
    style = fam.get("pier", "quoin")
    flip = (lambda x: x) if side == "left" else (lambda x: s - x)

    def box(x0, y0, x1, y1, colour, opacity=1.0):
        a, b = sorted((flip(x0), flip(x1)))
        pic.box(a, y0, b, y1, colour, opacity)

    if style == "quoin":
        # alternating long and short dressed stones, 8 px courses
        for y0, width in ((0, 7.5), (8, 5.5)):
            box(0, y0, width, y0 + 8, INK)
            box(1, y0 + 0.5, width - 0.75, y0 + 7.5, t.shade)
            box(1, y0 + 0.5, width - 1.5, y0 + 6.6, t.base)
            box(1, y0 + 0.5, width - 1.5, y0 + 1.2, t.light)
            box(width, y0 + 0.5, width + 1.0, y0 + 8, INK, 0.3)
    elif style == "brick":
        # a projecting brick pier: the wall's own bricks, framed by a shadow line
        w = fam["wall"]
        box(0, 0, 6, s, w.deep)
        for k in range(s // 4):
            y = 4 * k
            if k % 2 == 0:
                box(1, y + 0.5, 5.5, y + 3.5, w.base)
                box(1, y + 2.6, 5.5, y + 3.5, w.shade)
            else:
                box(1, y + 0.5, 2.6, y + 3.5, w.base)
                box(3.4, y + 0.5, 5.5, y + 3.5, w.base)
                box(1, y + 2.6, 5.5, y + 3.5, w.shade)
        box(0, 0, 1, s, INK)
        box(5.5, 0, 6.3, s, INK)
        box(6.3, 0, 7.4, s, INK, 0.3)
    else:
        # a plain plastered pilaster
        box(0, 0, 6.5, s, INK)
        box(1, 0, 5.8, s, t.base)
        box(4.6, 0, 5.8, s, t.shade)
        box(1, 0, 1.8, s, t.light)
        box(6.5, 0, 7.6, s, INK, 0.3)
    box(0, 0, 1, s, INK)


def column(pic, fam, s=16):
    t = fam["trim"]
    pic.box(3.6, 0, 12.4, s, INK)
    pic.box(4.4, 0, 11.6, s, t.base)
    pic.box(10.2, 0, 11.6, s, t.shade)
    pic.box(4.4, 0, 5.3, s, t.light)
    for x in (6.8, 9.0):
        pic.box(x, 0, x + 0.7, s, t.shade)
    pic.box(12.4, 0, 13.4, s, INK, 0.3)


def plinth(pic, fam, s=16):
    t = fam.get("base", fam["trim"])
    pic.box(0, 0, s, s, INK)
    for row, (y0, y1) in enumerate(((3.6, 9.6), (10.2, 16))):
        off = 0 if row == 0 else 4
        for x in range(off - 8, s, 8):
            x0, x1 = max(x + 0.4, 0), min(x + 7.6, s)
            if x1 <= x0:
                continue
            pic.box(x0, y0, x1, y1 - 0.4, t.shade)
            pic.box(x0, y0, x1 - 0.8 if x1 < s else x1, y1 - 1.3, t.base)
            pic.box(x0, y0, x1, y0 + 0.7, t.light)
    ledge(pic, 0, 3.6, fam["trim"], s, shadow=False)


def sill(pic, fam, s=16):
    t = fam["trim"]
    pic.box(0, 0, s, 3.4, INK)
    pic.box(0, 0, s, 2.6, t.base)
    pic.box(0, 0, s, 0.7, t.light)
    pic.box(0, 1.9, s, 2.6, t.shade)
    pic.box(0, 3.4, s, 4.6, INK, 0.3)
    for x in (3, 13):  # brackets
        pic.box(x - 1, 3.4, x + 1, 6, INK)
        pic.box(x - 0.4, 3.4, x + 0.4, 5.3, t.shade)


def lintel(pic, fam, s=16):
    t = fam["trim"]
    if fam.get("soldier"):
        w = fam["wall"]
        pic.box(0, 10.5, s, s, w.deep)
        for x in range(0, s, 4):
            pic.box(x + 0.5, 11, x + 3.5, s - 0.5, w.shade)
            pic.box(x + 0.5, 11, x + 3.0, s - 1.3, w.base)
        pic.box(0, 10.3, s, 11, INK)
        return
    pic.box(0, 10.5, s, s, INK)
    pic.box(0, 11.2, s, s - 0.6, t.base)
    pic.box(0, 11.2, s, 11.9, t.light)
    pic.box(0, s - 1.5, s, s - 0.6, t.shade)
    pic.poly([(6, 10.0), (10, 10.0), (9.2, s - 0.3), (6.8, s - 0.3)], INK)   # keystone
    pic.poly([(6.7, 10.7), (9.3, 10.7), (8.7, s - 1.0), (7.3, s - 1.0)], t.light)
    pic.poly([(8.0, 10.7), (9.3, 10.7), (8.7, s - 1.0), (8.0, s - 1.0)], t.base)


def arch(pic, fam, s=16):
    """A brick arch that crowns the window below it."""
    w = fam["wall"]
    cx, cy = 8, 16.5
    pts_out = [(cx + 7.2 * math.cos(a), cy - 7.2 * math.sin(a)) for a in
               [math.pi * i / 20 for i in range(21)]]
    pts_in = [(cx + 4.6 * math.cos(a), cy - 4.6 * math.sin(a)) for a in
              [math.pi * i / 20 for i in range(20, -1, -1)]]
    pic.poly([(cx + 8.0 * math.cos(a), cy - 8.0 * math.sin(a)) for a in
              [math.pi * i / 20 for i in range(21)]], INK)
    pic.poly(pts_out + pts_in, w.shade)
    for i in range(7):
        a0, a1 = math.pi * (i + 0.12) / 7, math.pi * (i + 0.88) / 7
        quad = [(cx + 7.0 * math.cos(a0), cy - 7.0 * math.sin(a0)), (cx + 7.0 * math.cos(a1), cy - 7.0 * math.sin(a1)),
                (cx + 5.0 * math.cos(a1), cy - 5.0 * math.sin(a1)), (cx + 5.0 * math.cos(a0), cy - 5.0 * math.sin(a0))]
        pic.poly(quad, w.base if i != 3 else fam["trim"].base)
    pic.poly([(cx + 4.6 * math.cos(a), cy - 4.6 * math.sin(a)) for a in [math.pi * i / 16 for i in range(17)]], INK)
    pic.poly([(cx + 3.8 * math.cos(a), cy - 3.8 * math.sin(a)) for a in [math.pi * i / 16 for i in range(17)]],
             fam["trim"].shade)


def vent(pic, fam, s=16):
    t = fam["trim"]
    pic.box(4, 5, 12, 11.5, INK)
    pic.box(5, 6, 11, 10.5, t.deep)
    for y in (6.6, 8.0, 9.4):
        pic.box(5, y, 11, y + 0.8, t.base)
        pic.box(5, y + 0.5, 11, y + 0.8, t.shade)
    pic.box(4, 11.5, 12, 12.5, INK, 0.3)


def downpipe(pic, s=16):
    p = STEEL
    pic.box(10.5, 0, 14, s, INK)
    pic.box(11.2, 0, 13.3, s, p.base)
    pic.box(12.6, 0, 13.3, s, p.shade)
    pic.box(11.2, 0, 11.8, s, p.light)
    for y in (3, 11):
        pic.box(9.8, y, 14.7, y + 1.6, INK)
        pic.box(10.4, y + 0.4, 14.1, y + 1.2, p.shade)


def chip_wall_variant(pic, fam, s, name, n):
    """Small stains and patched spots, for variety in large walls."""
    rnd = rng_for(name, "stain")
    for _ in range(n):
        x, y = rnd.uniform(3, s - 3), rnd.uniform(3, s - 3)
        pic.ellipse(x, y, rnd.uniform(1.2, 2.2), rnd.uniform(0.8, 1.4), fam["wall"].shade, opacity=0.55, n=12)
