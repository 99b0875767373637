"""Metal: heavy riveted steel that never breaks, and the hurting brick, a live, spiked electric block."""
import math
import random

from svgkit.palette import CITY_INK as INK
from svgkit.polygon_pic import PolygonPic
from .palette import HAZARD, STEEL, STEEL_DARK
from .tiles import TRI, seams, triangle


def rivet(pic, x, y, r=1.0, pal=STEEL):
    pic.circle(x, y, r + 0.35, INK, n=10)
    pic.circle(x, y, r, pal.shade, n=10)
    pic.circle(x - r * 0.25, y - r * 0.25, r * 0.6, pal.light, n=10)


def metal(pic, kind, s=16):
    p = STEEL
    k = s / 16.0
    if kind == "flat":
        pic.box(0, 0, s, s, p.base)
        pic.box(0, 0, s, 1.2, p.light)
        pic.box(0, s - 1.6, s, s, p.shade)
        for x in (4, 12):
            rivet(pic, x, 2.6, 0.8)
            rivet(pic, x, s - 3.2, 0.8)
        pic.box(0, 7.6, s, 8.4, p.shade)
        seams(pic, s, INK, 0.6, 0.9)
        return
    # every other plate is a bevelled block with a full outline: it reads as one solid piece
    pic.box(0, 0, s, s, INK)
    pic.box(1, 1, s - 1, s - 1, p.shade)
    pic.poly([(1, 1), (s - 1, 1), (s - 2.6 * k, 2.6 * k), (2.6 * k, 2.6 * k), (2.6 * k, s - 2.6 * k), (1, s - 1)],
             p.light)
    face = pic.lin(0, 0, s, s, [(0, p.light), (0.35, p.base), (1, p.base)])
    pic.box(2.6 * k, 2.6 * k, s - 2.6 * k, s - 2.6 * k, face)
    if kind == "plate":
        pic.box(4 * k, 7.4 * k, s - 4 * k, 8.6 * k, p.shade)
        for x, y in ((4, 4), (12, 4), (4, 12), (12, 12)):
            rivet(pic, x * k, y * k, 1.05 * k)
    elif kind == "girder_h":
        pic.box(2.6, 5, s - 2.6, 11, STEEL_DARK.base)
        pic.box(2.6, 5, s - 2.6, 5.8, INK)
        pic.box(2.6, 10.2, s - 2.6, 11, INK)
        pic.circle(8, 8, 1.9, INK)
        pic.circle(8, 8, 1.3, STEEL_DARK.deep)
        for x in (4.3, 11.7):
            rivet(pic, x, 3.8, 0.75)
            rivet(pic, x, 12.2, 0.75)
    elif kind == "girder_v":
        pic.box(5, 2.6, 11, s - 2.6, STEEL_DARK.base)
        pic.box(5, 2.6, 5.8, s - 2.6, INK)
        pic.box(10.2, 2.6, 11, s - 2.6, INK)
        pic.circle(8, 8, 1.9, INK)
        pic.circle(8, 8, 1.3, STEEL_DARK.deep)
        for y in (4.3, 11.7):
            rivet(pic, 3.8, y, 0.75)
            rivet(pic, 12.2, y, 0.75)
    elif kind == "xbrace":
        pic.box(3.4 * k, 3.4 * k, s - 3.4 * k, s - 3.4 * k, STEEL_DARK.shade)
        for a, b in (((3.4, 3.4), (12.6, 12.6)), ((12.6, 3.4), (3.4, 12.6))):
            pic.push_clip([(3.4 * k, 3.4 * k), (s - 3.4 * k, 3.4 * k), (s - 3.4 * k, s - 3.4 * k), (3.4 * k, s - 3.4 * k)])
            pic.seg(a[0] * k, a[1] * k, b[0] * k, b[1] * k, 3.0 * k, INK, ext=2)
            pic.seg(a[0] * k, a[1] * k, b[0] * k, b[1] * k, 1.7 * k, p.base, ext=2)
            pic.pop_clip()
        rivet(pic, s / 2, s / 2, 1.2 * k)
        for x, y in ((2.2, 2.2), (13.8, 2.2), (2.2, 13.8), (13.8, 13.8)):
            rivet(pic, x * k, y * k, 0.7 * k)
    elif kind == "grate":
        pic.box(3.4, 3.4, s - 3.4, s - 3.4, INK)
        for y in (4.4, 6.8, 9.2, 11.6):
            pic.box(4.2, y, s - 4.2, y + 1.2, STEEL_DARK.deep)
            pic.box(4.2, y + 1.2, s - 4.2, y + 1.9, p.light)
        for x, y in ((2.2, 2.2), (13.8, 2.2), (2.2, 13.8), (13.8, 13.8)):
            rivet(pic, x, y, 0.7)
    elif kind == "tread":
        for row in range(4):
            for col in range(4):
                cx = 4 + col * 2.7 + (1.35 if row % 2 else 0)
                cy = 4.4 + row * 2.5
                if cx > s - 3.2:
                    continue
                pic.seg(cx - 0.8, cy + 0.6, cx + 0.8, cy - 0.6, 0.9, INK)
                pic.seg(cx - 0.8, cy + 0.6, cx + 0.8, cy - 0.6, 0.45, p.light)
    elif kind == "hatch":
        pic.circle(8, 8, 4.6, INK)
        pic.circle(8, 8, 3.9, STEEL_DARK.base)
        pic.circle(8, 8, 2.6, INK)
        pic.circle(8, 8, 2.0, "#3b4b63")
        pic.poly([(6.6, 7.0), (7.6, 6.4), (8.6, 9.4), (7.6, 10)], "#ffffff", 0.6)
        for i in range(6):
            a = math.pi * i / 3
            pic.circle(8 + 3.25 * math.cos(a), 8 + 3.25 * math.sin(a), 0.45, p.light, n=8)
    elif kind == "big":
        pic.box(6, 6, s - 6, s - 6, STEEL_DARK.shade)
        pic.push_clip([(6, 6), (s - 6, 6), (s - 6, s - 6), (6, s - 6)])
        for a, b in (((6, 6), (26, 26)), ((26, 6), (6, 26))):
            pic.seg(a[0], a[1], b[0], b[1], 5.2, INK, ext=3)
            pic.seg(a[0], a[1], b[0], b[1], 3.4, p.base, ext=3)
            pic.seg(a[0], a[1], b[0], b[1], 1.0, p.light, ext=3)
        pic.pop_clip()
        pic.box(5.2, 5.2, s - 5.2, 6.4, INK)
        pic.box(5.2, s - 6.4, s - 5.2, s - 5.2, INK)
        pic.box(5.2, 5.2, 6.4, s - 5.2, INK)
        pic.box(s - 6.4, 5.2, s - 5.2, s - 5.2, INK)
        rivet(pic, 16, 16, 2.0)
        for i in range(4):
            v = 4 + i * 8
            for x, y in ((v, 3.5), (v, s - 3.5), (3.5, v), (s - 3.5, v)):
                if 3 < x < s - 3 or 3 < y < s - 3:
                    rivet(pic, x, y, 0.95)
        for x, y in ((3.5, 3.5), (s - 3.5, 3.5), (3.5, s - 3.5), (s - 3.5, s - 3.5)):
            rivet(pic, x, y, 0.95)
    else:
        raise ValueError(kind)


def metal_triangle(pic, corner):
    def plate(q):
        q.box(0, 0, 16, 16, STEEL.base)
        q.box(0, 0, 16, 1.0, STEEL.light)
        q.box(0, 0, 1.0, 16, STEEL.light)
        q.box(0, 15, 16, 16, STEEL.shade)
        q.box(15, 0, 16, 16, STEEL.shade)
    triangle(pic, corner, plate, edge=(3.0, STEEL_DARK), seam_opacity=0.9)
    p1 = TRI[corner][1]
    for dx, dy in ((3.2, 3.2), (8, 3.2), (3.2, 8)):
        x = p1[0] + (dx if p1[0] == 0 else -dx)
        y = p1[1] + (dy if p1[1] == 0 else -dy)
        rivet(pic, x, y, 0.85)


# ---------------------------------------------------------------------------------------------
# Hurting brick: a live, spiked electric block

def hazard_stripes(pic, x0, y0, x1, y1, pitch=3.0):
    pic.push_clip([(x0, y0), (x1, y0), (x1, y1), (x0, y1)])
    pic.box(x0, y0, x1, y1, HAZARD)
    x = x0 - (y1 - y0) - pitch
    while x < x1 + pitch:
        pic.poly([(x, y1), (x + pitch / 2, y1), (x + pitch / 2 + (y1 - y0), y0), (x + (y1 - y0), y0)], INK)
        x += pitch
    pic.pop_clip()


def hurt_block(pic, s=16):
    pic.box(0, 0, s, s, INK)
    for x0, y0, x1, y1 in ((0.8, 0.8, s - 0.8, 3.0), (0.8, s - 3.0, s - 0.8, s - 0.8),
                           (0.8, 3.0, 3.0, s - 3.0), (s - 3.0, 3.0, s - 0.8, s - 3.0)):
        hazard_stripes(pic, x0, y0, x1, y1, 2.6)
    pic.box(3.0, 3.0, s - 3.0, s - 3.0, INK)
    core = pic.rad(8, 8, 5.2, [(0, "#fffbe0"), (0.35, "#ffe53a"), (0.7, "#ff8a1e"), (1, "#8a1c3a")])
    pic.box(3.6, 3.6, s - 3.6, s - 3.6, "#3a1030")
    # spikes: an eight-point star breaking out of the core
    pic.star(8, 8, 5.4, 2.2, 8, INK, rot=math.pi / 8)
    pic.star(8, 8, 4.5, 1.8, 8, core, rot=math.pi / 8)
    # a bolt across the core
    bolt = [(8.9, 4.3), (6.3, 8.4), (8.0, 8.4), (7.0, 11.8), (9.9, 7.4), (8.2, 7.4)]
    pic.poly([(x + 0.0, y) for x, y in bolt], INK)
    pic.poly([(8.6, 5.2), (7.0, 7.9), (8.6, 7.9), (7.8, 10.6), (9.3, 7.8), (7.7, 7.8)], "#ffffff")
    for x, y in ((4.3, 4.3), (11.7, 4.3), (4.3, 11.7), (11.7, 11.7)):
        pic.circle(x, y, 0.55, "#ff5a3a", n=8)


def hurt_arcs(frame):
    """One frame of the crackle that crawls over the hurting brick."""
    pic = PolygonPic(16, 16)
    rnd = random.Random(1000 + frame)
    for _ in range(2):
        side = rnd.randrange(4)
        t0 = rnd.uniform(3.5, 12.5)
        pts = []
        x, y = [(t0, 2.0), (14.0, t0), (t0, 14.0), (2.0, t0)][side]
        tx, ty = 8 + rnd.uniform(-1.5, 1.5), 8 + rnd.uniform(-1.5, 1.5)
        for i in range(5):
            f = i / 4
            pts.append((x + (tx - x) * f + (rnd.uniform(-1.2, 1.2) if 0 < i < 4 else 0),
                        y + (ty - y) * f + (rnd.uniform(-1.2, 1.2) if 0 < i < 4 else 0)))
        pic.polyline(pts, 1.1, "#5ad8ff", 0.85)
        pic.polyline(pts, 0.45, "#ffffff")
    x, y = rnd.uniform(3, 13), rnd.choice([1.8, 14.2])
    pic.star(x, y, 1.6, 0.5, 4, "#ffffff", rot=rnd.uniform(0, 1))
    return pic
