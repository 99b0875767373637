"""Diamond: cut, set in gold, sparkling."""
import math

from svgkit.palette import CITY_INK as INK, Pal
from svgkit.polygon_pic import PolygonPic
from .palette import GEM, GOLD
from .textures import tex_rock
from .tiles import seams


def gem_cut(pic, x0, y0, x1, y1, table=0.36):
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    tw, th = (x1 - x0) * table, (y1 - y0) * table
    tx0, ty0, tx1, ty1 = cx - tw / 2, cy - th / 2, cx + tw / 2, cy + th / 2
    pic.box(x0, y0, x1, y1, INK)
    e = 0.6
    a0, b0, a1, b1 = x0 + e, y0 + e, x1 - e, y1 - e
    pic.poly([(a0, b0), (a1, b0), (tx1, ty0), (tx0, ty0)], "#d8fbff")       # top facet
    pic.poly([(a0, b0), (tx0, ty0), (tx0, ty1), (a0, b1)], GEM.base)         # left facet
    pic.poly([(a1, b0), (a1, b1), (tx1, ty1), (tx1, ty0)], GEM.shade)        # right facet
    pic.poly([(a0, b1), (tx0, ty1), (tx1, ty1), (a1, b1)], GEM.deep)         # bottom facet
    table_fill = pic.lin(tx0, ty0, tx1, ty1, [(0, "#ffffff"), (1, GEM.base)])
    pic.box(tx0, ty0, tx1, ty1, table_fill)
    for (p, q) in (((a0, b0), (tx0, ty0)), ((a1, b0), (tx1, ty0)), ((a0, b1), (tx0, ty1)), ((a1, b1), (tx1, ty1))):
        pic.seg(p[0], p[1], q[0], q[1], 0.35, "#ffffff", 0.8)
    pic.poly([(tx0 + 0.3, ty0 + 0.3), (tx0 + tw * 0.45, ty0 + 0.3), (tx0 + 0.3, ty0 + th * 0.45)], "#ffffff")


def diamond(pic, kind, s=16):
    k = s / 16.0
    if kind == "ore":
        # diamonds growing out of dark rock: a precious seam
        fam = dict(wall=Pal("#5d5a66", "#46434e", "#7a7784", "#2a2830"), tex="rock")
        tex_rock(pic, fam, s, 0, "DiamondOre", kind="flat")
        for (cx, cy, r, rot) in ((5.2, 5.4, 3.2, 0.3), (11.2, 9.6, 3.6, -0.2), (4.6, 12.0, 2.0, 0.8)):
            pts = [(cx + r * math.cos(rot + a), cy + r * 1.2 * math.sin(rot + a)) for a in
                   [math.pi * i / 3 for i in range(6)]]
            pic.poly([(cx + (x - cx) * 1.3, cy + (y - cy) * 1.3) for x, y in pts], INK)
            pic.poly(pts, GEM.base)
            pic.poly([pts[3], pts[4], pts[5], (cx, cy)], "#d8fbff")
            pic.poly([pts[0], pts[1], (cx, cy)], GEM.deep)
            pic.poly([pts[1], pts[2], (cx, cy)], GEM.shade)
        seams(pic, s, INK, 0.5, 0.6)
        return
    pic.box(0, 0, s, s, INK)
    g = GOLD
    pic.box(0.8 * k, 0.8 * k, s - 0.8 * k, s - 0.8 * k, g.shade)
    pic.box(0.8 * k, 0.8 * k, s - 1.6 * k, s - 1.6 * k, g.light)
    pic.box(1.5 * k, 1.5 * k, s - 1.6 * k, s - 1.6 * k, g.base)
    for x, y in ((1.9, 1.9), (14.1, 1.9), (1.9, 14.1), (14.1, 14.1)):
        pic.circle(x * k, y * k, 0.55 * k, g.light, n=8)
    gem_cut(pic, 2.8 * k, 2.8 * k, s - 2.8 * k, s - 2.8 * k, 0.4 if s < 32 else 0.34)
    if s >= 32:
        # a second ring of facets on the big stone
        pic.seg(16, 3.4, 16, 10, 0.4, "#ffffff", 0.6)
        pic.seg(3.4, 16, 10, 16, 0.4, "#ffffff", 0.5)


def sparkle_pic():
    pic = PolygonPic(6, 6)
    pic.star(3, 3, 3.0, 0.6, 4, "#ffffff")
    pic.circle(3, 3, 0.9, "#fffbe0")
    return pic
