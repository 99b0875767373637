"""How tiles meet: the shared seams, the seeds that keep every brick's details fixed, and the
triangle halves."""
import math
import random
import zlib

from svgkit.palette import CITY_INK as INK


def seams(pic, s, color=INK, width=0.5, opacity=1.0):
    """Half of the shared 1 px seam on every side of a tile."""
    pic.box(0, 0, s, width, color, opacity)
    pic.box(0, s - width, s, s, color, opacity)
    pic.box(0, 0, width, s, color, opacity)
    pic.box(s - width, 0, s, s, color, opacity)


def rng_for(name, salt=""):
    return random.Random(zlib.crc32((name + salt).encode()))


# ---------------------------------------------------------------------------------------------
# Triangles: the empty corner names the symbol; vertex 1 is the right angle, 0 and 2 the slope.

TRI = {
    "BottomLeft": [(0, 0), (16, 0), (16, 16)],
    "BottomRight": [(0, 16), (0, 0), (16, 0)],
    "TopLeft": [(16, 0), (16, 16), (0, 16)],
    "TopRight": [(16, 16), (0, 16), (0, 0)],
}


def slope_band(pic, corner, d0, d1, colour, opacity=1.0):
    """A band parallel to the triangle's slanted side, from distance d0 to d1 inside it."""
    p0, p1, p2 = TRI[corner]
    mx, my = (p0[0] + p2[0]) / 2, (p0[1] + p2[1]) / 2
    nx, ny = p1[0] - mx, p1[1] - my
    length = math.hypot(nx, ny)
    nx, ny = nx / length, ny / length
    ux, uy = (p2[0] - p0[0]) / 16, (p2[1] - p0[1]) / 16
    a = (p0[0] - ux * 4, p0[1] - uy * 4)
    b = (p2[0] + ux * 4, p2[1] + uy * 4)
    pic.poly([(a[0] + nx * d0, a[1] + ny * d0), (b[0] + nx * d0, b[1] + ny * d0),
              (b[0] + nx * d1, b[1] + ny * d1), (a[0] + nx * d1, a[1] + ny * d1)], colour, opacity)


def triangle(pic, corner, fill_fn, edge=None, seam_opacity=0.55):
    """fill_fn paints the whole cell; it is clipped to the triangle's half, then the slope gets
    a full outline (it is always a silhouette) and an optional trim band."""
    pic.push_clip(TRI[corner])
    fill_fn(pic)
    if edge is not None:
        width, pal = edge
        slope_band(pic, corner, 0.9, width, pal.base)
        slope_band(pic, corner, 0.9, 1.7, pal.light)
        slope_band(pic, corner, width - 0.8, width, pal.shade)
        slope_band(pic, corner, width, width + 1.0, INK, 0.3)
    slope_band(pic, corner, -1, 1.0, INK)
    seams(pic, 16, INK, 0.5, seam_opacity)
    pic.pop_clip()
