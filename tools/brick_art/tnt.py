"""TNT: red, striped, lettered: nobody mistakes it."""
import random

from svgkit.palette import CITY_INK as INK
from svgkit.polygon_pic import PolygonPic
from .metal import hazard_stripes
from .palette import TNT_RED


LETTER_T = [(0, 0), (3, 0), (3, 1), (2, 1), (2, 5), (1, 5), (1, 1), (0, 1)]
LETTER_N = [(0, 0), (1, 0), (2.2, 2.6), (2.2, 0), (3.2, 0), (3.2, 5), (2.2, 5), (1, 2.4), (1, 5), (0, 5)]


def letters(pic, x, y, k, fill):
    for dx, shape in ((0, LETTER_T), (3.6, LETTER_N), (7.6, LETTER_T)):
        pts = [(x + (dx + px) * k, y + py * k) for px, py in shape]
        # outline by drawing the letter fattened in ink first
        for ox, oy in ((-0.45, 0), (0.45, 0), (0, -0.45), (0, 0.45)):
            pic.poly([(px + ox * k, py + oy * k) for px, py in pts], INK)
        pic.poly(pts, fill)


def tnt(pic, s=16):
    k = s / 16.0
    r = TNT_RED
    pic.box(0, 0, s, s, INK)
    body = pic.lin(0, 0, s, 0, [(0, r.light), (0.25, r.base), (0.8, r.base), (1, r.shade)])
    pic.box(0.8 * k, 0.8 * k, s - 0.8 * k, s - 0.8 * k, body)
    # hazard bands top and bottom
    hazard_stripes(pic, 0.8 * k, 0.8 * k, s - 0.8 * k, 3.4 * k, 2.6 * k)
    hazard_stripes(pic, 0.8 * k, s - 3.4 * k, s - 0.8 * k, s - 0.8 * k, 2.6 * k)
    pic.box(0, 3.4 * k, s, 4.2 * k, INK)
    pic.box(0, s - 4.2 * k, s, s - 3.4 * k, INK)
    # the label
    pic.box(1.8 * k, 5.4 * k, s - 1.8 * k, s - 5.4 * k, INK)
    pic.box(2.4 * k, 6.0 * k, s - 2.4 * k, s - 6.0 * k, "#fff4dc")
    letters(pic, 3.2 * k, 6.2 * k, 0.74 * k, r.base)
    if s >= 32:
        for x, y in ((3, 3), (s - 3, 3), (3, s - 3), (s - 3, s - 3)):
            pic.circle(x, y, 1.5, INK)
            pic.circle(x, y, 1.0, "#b8b0a0")


def tnt_armed(pic, s=16):
    """Frame 2, the look of a live explosive brick (it starts there): the crate glows where a
    spark (a nested clip) fizzes in its corner."""
    tnt(pic, s)
    glow = pic.rad(s * 0.76, s * 0.24, s * 0.42, [(0, ("#fff27a", 0.9)), (0.45, ("#ff8a1e", 0.5)),
                                                   (1, ("#ff3a00", 0))])
    pic.box(s * 0.3, 0, s, s * 0.7, glow)


def fuse_spark(frame):
    pic = PolygonPic(8, 8)
    rnd = random.Random(50 + frame)
    r = [3.6, 2.6, 3.9, 3.0][frame % 4]
    pic.star(4, 4, r, 1.1, 5 + frame % 2 * 2, "#ff8a1e", rot=rnd.uniform(0, 1))
    pic.star(4, 4, r * 0.65, 0.7, 4, "#fff27a", rot=rnd.uniform(0, 1))
    pic.circle(4, 4, 0.9, "#ffffff")
    return pic
