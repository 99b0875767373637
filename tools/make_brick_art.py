#!/usr/bin/env python3
"""Writes the destructible city's art: every brick symbol (frame 1 intact, frame 2 damaged),
the WrongTexture placeholder and the basement pieces drawn behind buildings.

Outputs assets/art/bricks/*.svg and assets/art/bricks.json. Run: python3 tools/make_brick_art.py

Conventions the game relies on:
- a brick picture is exactly 16x16 (or 32x32) and sits at (-8, -8) (or (-16, -16)), so the clip
  is centred on its registration point and measures 16 (32) across; nothing pokes outside;
- a triangle brick fills the same half of its 16x16 cell as its physics shape;
- tiles of one family meet on a shared 1 px seam (half of it in each tile), so walls tile;
- every brick class stops on frame 1 and on frame 2; the code picks the frame.

Only solid fills, linear/radial gradients and plain shapes are used: the game's SVG reader
draws nothing else. Triangles and cut-outs are clipped here, in Python.
"""
import math
import random
import zlib

from svgkit.files import Folder, write_catalogue
from svgkit.layers import stop_on_each
from svgkit.palette import CITY_INK as INK, Pal, mix
from svgkit.polygon_pic import PolygonPic

OUT = Folder("bricks")


# ---------------------------------------------------------------------------------------------
# Tiles and seeds

def seams(pic, s, color=INK, width=0.5, opacity=1.0):
    """Half of the shared 1 px seam on every side of a tile."""
    pic.box(0, 0, s, width, color, opacity)
    pic.box(0, s - width, s, s, color, opacity)
    pic.box(0, 0, width, s, color, opacity)
    pic.box(s - width, 0, s, s, color, opacity)


def rng_for(name, salt=""):
    return random.Random(zlib.crc32((name + salt).encode()))


# ---------------------------------------------------------------------------------------------
# Palette: one shade per colour (base, shade) plus a light edge for lit rims.

RED_BRICK = Pal("#b9553c", "#8e3b2a", "#d87559", "#5a2219")
BLUE_BRICK = Pal("#a2503f", "#7a382c", "#c26c57", "#4e2019")
PURPLE_BRICK = Pal("#9a5060", "#733847", "#b96d7c", "#4a2230")
YELLOW_BRICK = Pal("#cf7d3f", "#a3592a", "#e89a5c", "#66331a")
CREAM = Pal("#e9dbb6", "#c2ad85", "#f8f0da", "#8c7a58")
BLUE_TRIM = Pal("#4f86cf", "#35609e", "#80aee8", "#213f6b")
PURPLE_TRIM = Pal("#9a72c8", "#6f4f9a", "#bfa0e6", "#47306a")
YELLOW_TRIM = Pal("#f0c64a", "#c4952c", "#fbe28c", "#7a5a14")
BLUE2 = Pal("#5d8fd6", "#3f69aa", "#8fb8ee", "#23406e")
BLUE2_TRIM = Pal("#d7e3f2", "#a9bbd3", "#f3f8ff", "#5d6f8a")
GREEN = Pal("#78b062", "#558a45", "#a2d08a", "#2f5a26")
GREEN_TRIM = Pal("#e6efd2", "#bccba3", "#fafdf0", "#6a7a55")
WHITE = Pal("#efe9dc", "#cbc2ae", "#fdfbf6", "#8a8270")
WHITE_TRIM = Pal("#d9cdb4", "#b0a285", "#efe6d2", "#6e6450")
LAB = Pal("#e2e9ec", "#b5c3c9", "#f7fbfc", "#6d7f87")
LAB_TRIM = Pal("#2ea79c", "#1f7a72", "#63d1c6", "#0f4843")
ROAD_CONCRETE = Pal("#aaa597", "#858071", "#c9c5b9", "#56524a")
ASPHALT = Pal("#4b4b54", "#35353d", "#6a6a75", "#222228")
ROCK = Pal("#93928b", "#6d6c66", "#b6b5ad", "#45443f")
ROCK_GREEN = Pal("#7d9160", "#5a6e42", "#a0b680", "#34432a")
ROCK_WHITE = Pal("#ddd7c9", "#b5ae9c", "#f3efe5", "#777060")
WOOD = Pal("#cf9556", "#a06b37", "#e9b77d", "#5e3b1b")
WOOD_DARK = Pal("#8f5b32", "#6a3f20", "#b07a4c", "#3d2412")
STEEL = Pal("#7f91a8", "#56667d", "#b3c2d4", "#303c4c")
STEEL_DARK = Pal("#58667a", "#3c4858", "#7f8ea3", "#20283a")
GLASS_TOP, GLASS_MID, GLASS_LOW = "#d4f1ff", "#8fcdf5", "#4f95d8"
GLASS_INSIDE = "#22344f"
LIT_TOP, LIT_LOW = "#fff1b0", "#f2b24a"
TNT_RED = Pal("#de3a2c", "#a3211a", "#f6735f", "#5e120e")
HAZARD = "#f7c51e"
GOLD = Pal("#f1c24a", "#c28d22", "#ffe7a0", "#6d4a0c")
GEM = Pal("#8ff0ff", "#3fc2e6", "#e8fdff", "#1d78b3")


# ---------------------------------------------------------------------------------------------
# Wall textures. Each draws a whole tile of its pattern; the pattern repeats every tile, so any
# two tiles of one texture meet seamlessly. Mortar and joint lines fall on tile edges as half lines.

def tex_brick(pic, fam, s=16, variant=0, name=""):
    pal = fam["wall"]
    mortar = pal.deep
    pic.box(0, 0, s, s, mortar)
    rnd = rng_for(name, "brick")
    odd_ones = set()
    if variant:
        for _ in range(2 + variant):
            odd_ones.add((rnd.randrange(s // 4), rnd.randrange(-1, s // 8 + 1)))
    for k in range(s // 4):
        y = 4 * k
        off = 0 if k % 2 == 0 else 4
        for j in range(-1, s // 8 + 1):
            x = off + 8 * j
            x0, x1 = max(x + 0.5, 0), min(x + 7.5, s)
            if x1 <= x0:
                continue
            base, shade = pal.base, pal.shade
            if (k, j) in odd_ones:
                base, shade = (mix(pal.base, pal.shade, 0.55), pal.shade) if variant == 1 else \
                    (mix(pal.base, pal.light, 0.5), pal.shade)
            pic.box(x0, y + 0.5, x1, y + 3.5, base)
            pic.box(x0, y + 2.6, x1, y + 3.5, shade)


def tex_siding(pic, fam, s=16, variant=0, name=""):
    """Painted clapboard: boards 4 px high, each with its shadow lip."""
    pal = fam["wall"]
    pic.box(0, 0, s, s, pal.base)
    for k in range(s // 4):
        y = 4 * k
        pic.box(0, y, s, y + 0.5, pal.deep)
        pic.box(0, y + 0.5, s, y + 1.2, pal.light)
        pic.box(0, y + 3.0, s, y + 4, pal.shade)
    if variant:
        rnd = rng_for(name, "siding")
        for _ in range(variant + 1):
            k = rnd.randrange(s // 4)
            x = rnd.choice([4, 8, 12])
            pic.box(x - 0.3, 4 * k + 0.5, x + 0.3, 4 * k + 4, pal.deep)


def tex_stucco(pic, fam, s=16, variant=0, name=""):
    """Scored stucco: 16x8 blocks in running bond, soft joints."""
    pal = fam["wall"]
    pic.box(0, 0, s, s, pal.base)
    joint = pal.shade
    for k in range(s // 8):
        y = 8 * k
        pic.box(0, y, s, y + 0.5, joint)
        pic.box(0, y + 7.3, s, y + 8, joint)
        pic.box(0, y + 0.5, s, y + 1.2, pal.light)
        off = 0 if k % 2 == 0 else 8
        for x in range(off, s + 1, 16):
            pic.box(x - 0.5, y, x + 0.5, y + 8, joint)
            pic.box(x + 0.5, y + 0.5, x + 1.1, y + 7.3, pal.light)
    if variant:
        rnd = rng_for(name, "stucco")
        for _ in range(3 * variant):
            x, y = rnd.uniform(2, s - 2), rnd.uniform(2, s - 2)
            pic.ellipse(x, y, rnd.uniform(0.6, 1.2), rnd.uniform(0.4, 0.8), pal.shade, opacity=0.7, n=10)


def tex_mosaic(pic, fam, s=16, variant=0, name=""):
    """Glazed 8x8 tiles with a lit corner each: a modern tiled tower."""
    pal = fam["wall"]
    pic.box(0, 0, s, s, pal.deep)
    rnd = rng_for(name, "mosaic")
    for ty in range(0, s, 8):
        for tx in range(0, s, 8):
            base = pal.base
            if variant and rnd.random() < 0.25 * variant:
                base = pal.shade
            pic.box(tx + 0.5, ty + 0.5, tx + 7.5, ty + 7.5, base)
            pic.box(tx + 0.5, ty + 6.6, tx + 7.5, ty + 7.5, pal.shade)
            pic.poly([(tx + 1.3, ty + 1.3), (tx + 4.2, ty + 1.3), (tx + 1.3, ty + 4.2)], pal.light)


def tex_panel(pic, fam, s=16, variant=0, name=""):
    """Lab cladding: 16x8 panels with bolts at the ends."""
    pal = fam["wall"]
    pic.box(0, 0, s, s, pal.shade)
    for ty in range(0, s, 8):
        pic.box(0.5, ty + 0.5, s - 0.5, ty + 7.5, pal.base)
        pic.box(0.5, ty + 6.7, s - 0.5, ty + 7.5, pal.shade)
        pic.box(0.5, ty + 0.5, s - 0.5, ty + 1.2, pal.light)
        for bx in (2.2, s - 2.2):
            pic.circle(bx, ty + 4, 0.7, pal.deep)
    if variant:
        pic.box(0.5, 5.5, s - 0.5, 6.7, fam["trim"].base)


def tex_concrete(pic, fam, s=16, variant=0, name=""):
    """Cast concrete blocks 16x8 with form-tie holes."""
    pal = fam["wall"]
    pic.box(0, 0, s, s, pal.deep)
    for k in range(s // 8):
        y = 8 * k
        off = 0 if k % 2 == 0 else 8
        for x in range(off - 16, s, 16):
            x0, x1 = max(x + 0.5, 0), min(x + 15.5, s)
            if x1 <= x0:
                continue
            pic.box(x0, y + 0.5, x1, y + 7.5, pal.base)
            pic.box(x0, y + 6.4, x1, y + 7.5, pal.shade)
            for hx in (x + 4, x + 12):
                if 1 < hx < s - 1:
                    pic.circle(hx, y + 3.5, 0.55, pal.shade)
    if variant:
        rnd = rng_for(name, "concrete")
        x = rnd.uniform(4, 12)
        pic.poly([(x - 1.2, 0), (x + 1.2, 0), (x + 0.7, s), (x - 0.7, s)], pal.shade, opacity=0.55)


def _stone_cells(s, kind):
    """Irregular stones that fill one tile, joints inside; fixed per texture so tiles repeat."""
    if kind == "angle":
        return [[(0.5, 2.5), (2.5, 0.5), (s - 2.5, 0.5), (s - 0.5, 2.5), (s - 0.5, s - 2.5), (s - 2.5, s - 0.5),
                 (2.5, s - 0.5), (0.5, s - 2.5)]]
    if kind == "angle2":
        h = s / 2
        return [[(0.5, 2), (2, 0.5), (h - 2.2, 0.5), (h - 0.7, 2), (h - 0.7, s - 2), (h - 2.2, s - 0.5), (2, s - 0.5),
                 (0.5, s - 2)],
                [(h + 0.7, 2), (h + 2.2, 0.5), (s - 2, 0.5), (s - 0.5, 2), (s - 0.5, h - 2), (s - 2, h - 0.7),
                 (h + 2.2, h - 0.7), (h + 0.7, h - 2)],
                [(h + 0.7, h + 2), (h + 2.2, h + 0.7), (s - 2, h + 0.7), (s - 0.5, h + 2), (s - 0.5, s - 2),
                 (s - 2, s - 0.5), (h + 2.2, s - 0.5), (h + 0.7, s - 2)]]
    # "flat": an irregular ashlar panel that repeats seamlessly (scaled to the tile)
    k = s / 16.0
    raw = [[(0.5, 0.5), (9.2, 0.5), (8.6, 6.8), (0.5, 7.4)],
           [(10.2, 0.5), (15.5, 0.5), (15.5, 8.3), (9.6, 7.7)],
           [(0.5, 8.4), (8.4, 7.8), (7.6, 15.5), (0.5, 15.5)],
           [(9.4, 8.7), (15.5, 9.3), (15.5, 15.5), (8.6, 15.5)]]
    return [[(x * k, y * k) for x, y in cell] for cell in raw]


def tex_rock(pic, fam, s=16, variant=0, name="", kind="flat"):
    pal = fam["wall"]
    pic.box(0, 0, s, s, pal.deep)
    rnd = rng_for(name, "rock")
    for cell in _stone_cells(s, kind):
        pic.poly(cell, pal.base)
        # one shade: the lower part of each stone; a lit rim along its top
        cx = sum(p[0] for p in cell) / len(cell)
        cy = sum(p[1] for p in cell) / len(cell)
        lower = [(x, y) for x, y in cell]
        pic.push_clip([(-1, cy + 1.2), (s + 1, cy + 0.4), (s + 1, s + 1), (-1, s + 1)])
        pic.poly(lower, pal.shade)
        pic.pop_clip()
        top = min(p[1] for p in cell)
        pic.push_clip([(-1, top - 1), (s + 1, top - 1), (s + 1, top + 1.0), (-1, top + 1.0)])
        pic.poly(cell, pal.light)
        pic.pop_clip()
        for _ in range(2):
            px, py = cx + rnd.uniform(-2, 2) * s / 16, cy + rnd.uniform(-2.5, 0) * s / 16
            pic.ellipse(px, py, 0.8 * s / 16, 0.5 * s / 16, pal.shade, n=10)
        if fam.get("moss"):
            mx = cx + rnd.uniform(-3, 3) * s / 16
            pic.push_clip(cell)
            pic.ellipse(mx, top + 0.8, 2.6 * s / 16, 1.5 * s / 16, fam["moss"], n=14)
            pic.pop_clip()


def tex_shingle(pic, fam, s=16, variant=0, name=""):
    """Wooden roof shingles: rows 4 px high, staggered, rounded lower edge."""
    pal = fam["roof"]
    pic.box(0, 0, s, s, pal.deep)
    for k in range(s // 4):
        y = 4 * k
        off = 0 if k % 2 == 0 else 2
        for x in range(off - 4, s + 4, 4):
            x0, x1 = x + 0.35, x + 3.65
            pic.poly([(x0, y), (x1, y), (x1, y + 3.0), (x1 - 0.6, y + 3.6), (x0 + 0.6, y + 3.6), (x0, y + 3.0)],
                     pal.base)
            pic.box(x0, y + 2.5, x1, y + 3.0, pal.shade)
            pic.poly([(x1 - 0.6, y + 3.0), (x1, y + 3.0), (x1 - 0.6, y + 3.6)], pal.shade)
            pic.box(x0, y, x1, y + 0.6, pal.light)


def tex_planks(pic, fam, s=16, variant=0, name=""):
    """Light wood planks, vertical boards 4 px wide with nail heads."""
    pal = fam["wall"]
    pic.box(0, 0, s, s, pal.deep)
    rnd = rng_for(name, "planks")
    for x in range(0, s, 4):
        pic.box(x + 0.4, 0, x + 3.6, s, pal.base)
        pic.box(x + 2.9, 0, x + 3.6, s, pal.shade)
        pic.box(x + 0.4, 0, x + 1.0, s, pal.light)
        gy = rnd.uniform(3, s - 3)
        pic.ellipse(x + 2, gy, 0.5, 1.6, pal.shade, n=10)
        for ny in (1.5, s - 1.5):
            pic.circle(x + 2, ny, 0.45, pal.deep, n=8)


TEXTURES = {
    "brick": tex_brick, "siding": tex_siding, "stucco": tex_stucco, "mosaic": tex_mosaic,
    "panel": tex_panel, "concrete": tex_concrete, "rock": tex_rock,
    "shingle": tex_shingle, "planks": tex_planks,
}


def wall(pic, fam, s=16, variant=0, name=""):
    TEXTURES[fam["tex"]](pic, fam, s, variant, name)


# ---------------------------------------------------------------------------------------------
# Facade trims, drawn over the wall texture. All of them run edge to edge where they continue
# into the next tile, so a row of them reads as one ledge, one cornice, one plinth.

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


# ---------------------------------------------------------------------------------------------
# Glass

def glass_fill(pic, x0, y0, x1, y1, lit=False, tint=None):
    if lit:
        fill = pic.lin(x0, y0, x0, y1, [(0, LIT_TOP), (1, LIT_LOW)])
    else:
        top, mid, low = tint or (GLASS_TOP, GLASS_MID, GLASS_LOW)
        fill = pic.lin(x0, y0, x1, y1, [(0, top), (0.45, mid), (1, low)])
    pic.box(x0, y0, x1, y1, fill)


def glass_shine(pic, x0, y0, x1, y1, strong=True):
    """Two diagonal white streaks: the mark of glass at any size."""
    w, h = x1 - x0, y1 - y0
    pic.push_clip([(x0, y0), (x1, y0), (x1, y1), (x0, y1)])
    a = 0.75 if strong else 0.55
    pic.poly([(x0 + w * 0.18, y1), (x0 + w * 0.42, y1), (x0 + w * 0.92, y0), (x0 + w * 0.68, y0)], "#ffffff", a)
    pic.poly([(x0 + w * 0.50, y1), (x0 + w * 0.58, y1), (x0 + w * 1.08, y0), (x0 + w * 1.00, y0)], "#ffffff", a * 0.8)
    pic.box(x0, y0, x1, y0 + min(0.8, h * 0.1), "#ffffff", 0.6)
    pic.pop_clip()


def window(pic, fam, kind, s=16):
    """A window set in the family's wall: frame in the trim colour, shiny glass, a small sill."""
    t = fam.get("frame", fam["trim"])
    k = s / 16.0
    x0, y0, x1, y1 = 2 * k, 1.5 * k, 14 * k, 13.6 * k
    pic.box(x0 - 0.6, y0 - 0.6, x1 + 0.6, y1, INK)
    pic.box(x0 + 0.3, y0 + 0.3, x1 - 0.3, y1 - 0.2, t.base)
    pic.box(x0 + 0.3, y0 + 0.3, x1 - 0.3, y0 + 1.0, t.light)
    gx0, gy0, gx1, gy1 = x0 + 1.6 * k, y0 + 1.6 * k, x1 - 1.6 * k, y1 - 1.4 * k
    pic.box(gx0 - 0.6, gy0 - 0.6, gx1 + 0.6, gy1 + 0.6, INK)
    lit = kind == "lit"
    glass_fill(pic, gx0, gy0, gx1, gy1, lit=lit, tint=fam.get("tint"))
    if lit:
        # curtains drawn half-way, a warm room behind
        cur = fam.get("curtain", "#c8463a")
        pic.poly([(gx0, gy0), (gx0 + 3 * k, gy0), (gx0 + 1.6 * k, gy1), (gx0, gy1)], cur)
        pic.poly([(gx1, gy0), (gx1 - 3 * k, gy0), (gx1 - 1.6 * k, gy1), (gx1, gy1)], cur)
        pic.box(gx0, gy0, gx1, gy0 + 1.2 * k, INK, 0.35)
    glass_shine(pic, gx0, gy0, gx1, gy1, strong=not lit)
    mid_x = (gx0 + gx1) / 2
    if kind in ("cross", "single", "lit"):
        pic.box(mid_x - 0.55 * k, gy0, mid_x + 0.55 * k, gy1, t.base)
        pic.box(mid_x - 0.55 * k, gy0, mid_x - 0.2 * k, gy1, INK, 0.5)
    if kind == "cross":
        my = (gy0 + gy1) / 2
        pic.box(gx0, my - 0.55 * k, gx1, my + 0.55 * k, t.base)
        pic.box(gx0, my + 0.2 * k, gx1, my + 0.55 * k, INK, 0.5)
    if kind == "single":
        ty = gy0 + (gy1 - gy0) * 0.33
        pic.box(gx0, ty - 0.5 * k, gx1, ty + 0.5 * k, t.base)
    # the sill
    pic.box(x0 - 1.2 * k, y1 - 0.3, x1 + 1.2 * k, y1 + 1.9 * k, INK)
    pic.box(x0 - 0.6 * k, y1 + 0.3, x1 + 0.6 * k, y1 + 1.3 * k, t.light)
    pic.box(x0 - 1.2 * k, y1 + 1.9 * k, x1 + 1.2 * k, y1 + 2.6 * k, INK, 0.3)


def curtain_wall(pic, fam, s=16, lit=False, mullion_mid=False):
    """Edge-to-edge glass: neighbouring tiles join into one large pane wall."""
    t = fam.get("frame", fam["trim"])
    glass_fill(pic, 0, 0, s, s, lit=lit, tint=fam.get("tint"))
    glass_shine(pic, 0, 0, s, s)
    for (a, b, c, d) in ((0, 0, s, 1.2), (0, s - 1.2, s, s), (0, 0, 1.2, s), (s - 1.2, 0, s, s)):
        pic.box(a, b, c, d, t.base)
    pic.box(0, 1.2, s, 1.7, INK, 0.35)
    if mullion_mid:
        m = s / 2
        pic.box(m - 0.7, 0, m + 0.7, s, t.base)
        pic.box(0, m - 0.7, s, m + 0.7, t.base)
        pic.box(m - 1.1, 0, m - 0.7, s, INK, 0.5)
        pic.box(0, m + 0.7, s, m + 1.1, INK, 0.35)
    seams(pic, s)


# ---------------------------------------------------------------------------------------------
# Families of facade tiles. Each family is a kit; the role list gives the symbol numbers in order
# (symbol N of a family is role N). The kit is described in bricks.json for level builders.

FAMILIES = [
    dict(key="Brick", prefix="BrickSmallSquare", tex="brick", wall=RED_BRICK, trim=CREAM, pier="brick",
         soldier=True,
         roles=["wall", "wall_b", "vent", "lintel", "cornice", "band", "base", "pier_left", "pier_right",
                "wall_c", "pipe", "arch", "cornice_left", "cornice_right", "sill", "column"],
         glass=("GlassSmallSquare", ["single", "cross", "lit", "curtain"]),
         frame=Pal("#f4ead2", "#c9b68f", "#ffffff", "#8c7a58")),
    dict(key="BrickBlue", prefix="BrickBlueSmallSquare", tex="brick", wall=BLUE_BRICK, trim=BLUE_TRIM,
         soldier=True, roles=["wall", "wall_b", "lintel", "pier_left", "pier_right", "cornice", "band", "base"],
         glass=("GlassBlueSmallSquare", ["single", "curtain"])),
    dict(key="BrickPurple", prefix="BrickPurpleSmallSquare", tex="brick", wall=PURPLE_BRICK, trim=PURPLE_TRIM,
         soldier=True, roles=["wall", "wall_b", "lintel", "pier_left", "pier_right", "cornice", "band", "base"],
         glass=("GlassPurpleSmallSquare", ["single", "curtain"]), curtain="#e0a93a"),
    dict(key="BrickYellow", prefix="BrickYellowSmallSquare", tex="brick", wall=YELLOW_BRICK, trim=YELLOW_TRIM,
         soldier=True, roles=["wall", "wall_b", "lintel", "pier_left", "pier_right", "cornice", "band", "base"],
         glass=("GlassYellowSmallSquare", ["single", "curtain"])),
    dict(key="BrickBlue2", prefix="BrickBlue2SmallSquare", tex="mosaic", wall=BLUE2, trim=BLUE2_TRIM, pier="plain",
         extra="glazed tiles; its windows are glass walls: GlassBlueSmallSquare2, GlassBigSquare2, "
               "GlassSmallBrickWindowTop over GlassSmallBrickWindowBottom",
         roles=["wall", "wall_b", "vent", "pier_left", "pier_right", "cornice", "cornice_left", "cornice_right",
                "band", "base", "sill", "lintel", "column"]),
    dict(key="BrickGreen", prefix="BrickGreenSmallSquare", tex="siding", wall=GREEN, trim=GREEN_TRIM, pier="plain",
         roles=["wall", "wall_b", "vent", "pier_left", "pier_right", "cornice", "cornice_left", "cornice_right",
                "band", "base", "sill", "lintel", "column"],
         glass=("GlassGreenSmallSquare", ["single", "cross", "lit", "curtain"]),
         frame=Pal("#f7f3e6", "#c9c2a8", "#ffffff", "#6a7a55"),
         base=Pal("#9aa38c", "#747c66", "#b8c0a8", "#3e4536"),
         triangles=("GreenSmallTriangleBrick", ["BottomLeft", "BottomRight"])),
    dict(key="BrickWhite", prefix="BrickWhiteSmallSquare", tex="stucco", wall=WHITE, trim=WHITE_TRIM, pier="quoin",
         roles=["wall", "wall_b", "pier_left", "pier_right", "cornice", "cornice_left", "cornice_right", "band",
                "base", "sill", "column"],
         glass=("GlassWhiteSmallSquare", ["single", "cross", "lit", "curtain", "tall_top", "tall_bottom"]),
         frame=Pal("#5f7fa6", "#43607f", "#86a3c6", "#243750"), curtain="#d8c27a"),
    dict(key="BrickLab", prefix="BrickLabSmallSquare", tex="panel", wall=LAB, trim=LAB_TRIM, pier="plain",
         roles=["wall", "wall_b", "pier_left", "pier_right", "cornice", "band", "base", "vent", "sill"],
         glass=("GlassLabSmallSquare", ["single", "curtain", "lit", "cross"]),
         frame=Pal("#c5d1d6", "#93a3aa", "#eef5f7", "#4f5f66"), curtain="#7fe0d6",
         base=Pal("#8d9aa0", "#69767c", "#a9b5ba", "#39444a"),
         triangles=("LabSmallTriangleBrick", ["BottomLeft", "BottomRight", "TopLeft", "TopRight"])),
    dict(key="BrickRoad", prefix="BrickRoadSmallSquare", tex="concrete", wall=ROAD_CONCRETE, trim=ROAD_CONCRETE,
         pier="plain", roles=["road", "fill", "road_b", "fill_b", "edge_left", "edge_right"],
         extra="an embankment: road (asphalt on top, dashed line) or road_b (double yellow line) on the top "
               "row, concrete fill below, RoadSmallTriangleBrickTopLeft/TopRight as its ramps",
         triangles=("RoadSmallTriangleBrick", ["BottomLeft", "BottomRight", "TopLeft", "TopRight"])),
]

ROCK_FAMILIES = {
    "Rock": dict(key="Rock", tex="rock", wall=ROCK, trim=ROCK),
    "RockGreen": dict(key="RockGreen", tex="rock", wall=ROCK_GREEN, trim=ROCK_GREEN, moss="#4f8a2c"),
    "RockWhite": dict(key="RockWhite", tex="rock", wall=ROCK_WHITE, trim=ROCK_WHITE),
}
WOOD_FAMILY = dict(key="Wood", tex="shingle", wall=WOOD, trim=WOOD_DARK, roof=WOOD)


def draw_role(pic, fam, role, name, s=16):
    if role in ("wall", "fill"):
        wall(pic, fam, s, 0, name)
    elif role == "wall_b":
        wall(pic, fam, s, 1, name)
    elif role in ("wall_c", "fill_b"):
        wall(pic, fam, s, 2, name)
        chip_wall_variant(pic, fam, s, name, 2)
        if role == "fill_b":
            pic.circle(8, 8, 3.0, INK)
            pic.circle(8, 8, 2.2, "#2a2a30")
            pic.ellipse(8, 8.6, 1.6, 1.0, "#101014")
            pic.box(7.2, 11, 8.8, 16, "#6f7a5a", 0.55)
    elif role == "vent":
        wall(pic, fam, s, 0, name)
        vent(pic, fam, s)
    elif role == "pipe":
        wall(pic, fam, s, 0, name)
        downpipe(pic, s)
    elif role in ("pier_left", "pier_right", "edge_left", "edge_right"):
        wall(pic, fam, s, 0, name)
        pier(pic, fam, role.split("_")[1], s)
    elif role == "cornice":
        wall(pic, fam, s, 0, name)
        cornice_profile(pic, fam["trim"], s)
    elif role in ("cornice_left", "cornice_right"):
        side = role.split("_")[1]
        wall(pic, fam, s, 0, name)
        pier(pic, fam, side, s)
        cornice_profile(pic, fam["trim"], s)
        x = 0 if side == "left" else s - 1
        pic.box(x, 0, x + 1, 10.2, INK)
    elif role == "band":
        wall(pic, fam, s, 0, name)
        ledge(pic, 6, 10.4, fam["trim"], s)
    elif role == "base":
        plinth(pic, fam, s)
    elif role == "sill":
        wall(pic, fam, s, 0, name)
        sill(pic, fam, s)
    elif role == "lintel":
        wall(pic, fam, s, 0, name)
        lintel(pic, fam, s)
    elif role == "arch":
        wall(pic, fam, s, 0, name)
        arch(pic, fam, s)
    elif role == "column":
        wall(pic, fam, s, 0, name)
        column(pic, fam, s)
    elif role in ("road", "road_b"):
        wall(pic, fam, s, 0, name)
        road_top(pic, s, dashed=(role == "road"))
    else:
        raise ValueError(role)
    # no extra seam: every texture ends on its own half joints, so the pattern runs on unbroken


def road_top(pic, s=16, dashed=True):
    a = ASPHALT
    pic.box(0, 0, s, 7, INK)
    pic.box(0, 1, s, 6.2, a.base)
    pic.box(0, 1, s, 1.7, a.light)
    rnd = rng_for("asphalt", str(dashed))
    for _ in range(5):
        pic.circle(rnd.uniform(1, s - 1), rnd.uniform(2.2, 5.5), 0.35, a.shade, n=8)
    if dashed:
        pic.box(2, 3.2, 10, 4.2, "#f4f1e4")
    else:
        pic.box(0, 2.9, s, 3.6, "#f1c431")
        pic.box(0, 4.0, s, 4.7, "#f1c431")
    pic.box(0, 6.2, s, 7.0, ROAD_CONCRETE.light)   # kerb lip
    pic.box(0, 7.0, s, 8.0, INK, 0.35)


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


# ---------------------------------------------------------------------------------------------
# Metal: heavy riveted steel that never breaks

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


# ---------------------------------------------------------------------------------------------
# TNT: red, striped, lettered: nobody mistakes it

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


# ---------------------------------------------------------------------------------------------
# Diamond: cut, set in gold, sparkling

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


# ---------------------------------------------------------------------------------------------
# Odds and ends of the city

def conditioner(pic, s=16):
    c = Pal("#d9ddd8", "#aeb3ad", "#f3f5f1", "#6c706a")
    pic.box(0, 0, s, s, INK)
    pic.box(0.8, 0.8, s - 0.8, s - 0.8, c.shade)
    pic.box(0.8, 0.8, s - 1.6, s - 1.8, c.base)
    pic.box(0.8, 0.8, s - 1.6, 1.6, c.light)
    for x in (2.2, 3.6, 5.0):   # side louvres
        pic.box(x, 3, x + 0.7, 13, c.deep)
    pic.circle(10.2, 8, 4.7, INK)
    pic.circle(10.2, 8, 4.0, "#3a3f44")
    for i in range(3):
        a = i * 2 * math.pi / 3 + 0.4
        pic.ellipse(10.2 + 2.0 * math.cos(a), 8 + 2.0 * math.sin(a), 2.1, 0.95, "#9aa3aa", rot=a + 0.5, n=12)
    pic.circle(10.2, 8, 1.0, c.light)
    for y in (4.9, 8.0, 11.1):  # guard bars
        pic.box(5.7, y - 0.22, 14.7, y + 0.22, c.base, 0.8)
    pic.box(1.5, s - 1.8, 4, s - 0.8, "#6f7a5a", 0.6)


def door(pic, part, s=16):
    w, d = WOOD, WOOD_DARK
    pic.box(0, 0, s, s, d.base)
    pic.box(0, 0, 2.2, s, d.shade)
    pic.box(s - 2.2, 0, s, s, d.shade)
    pic.box(2.2, 0, 2.9, s, INK)
    pic.box(s - 2.9, 0, s - 2.2, s, INK)
    pic.box(0, 0, 0.8, s, INK)
    pic.box(s - 0.8, 0, s, s, INK)
    leaf = pic.lin(2.9, 0, s - 2.9, 0, [(0, w.light), (0.3, w.base), (1, w.shade)])
    if part == "top":
        pic.box(0, 0, s, 3.0, INK)
        pic.box(0, 0.8, s, 2.3, d.light)
        pic.box(2.9, 3.0, s - 2.9, s, leaf)
        pic.box(4.2, 4.4, s - 4.2, 8.8, INK)           # a small pane in the door
        glass_fill(pic, 4.9, 5.1, s - 4.9, 8.1)
        glass_shine(pic, 4.9, 5.1, s - 4.9, 8.1)
        pic.box(7.7, 5.1, 8.3, 8.1, w.base)
        pic.box(4.2, 10.2, s - 4.2, s + 1, INK)
        pic.box(4.9, 10.9, s - 4.9, s + 1, w.shade)
        pic.box(4.9, 10.9, s - 5.6, s + 1, w.base)
    else:
        pic.box(2.9, 0, s - 2.9, s - 2.2, leaf)
        pic.box(4.2, -1, s - 4.2, 5.6, INK)
        pic.box(4.9, -1, s - 4.9, 4.9, w.shade)
        pic.box(4.9, -1, s - 5.6, 4.2, w.base)
        pic.box(4.2, 7.0, s - 4.2, 12.4, INK)
        pic.box(4.9, 7.7, s - 4.9, 11.7, w.shade)
        pic.box(4.9, 7.7, s - 5.6, 11.0, w.base)
        pic.circle(11.4, 6.3, 1.05, INK)
        pic.circle(11.3, 6.2, 0.65, GOLD.light)
        pic.box(0, s - 2.4, s, s, INK)                  # the step
        pic.box(0, s - 1.7, s, s, "#b9b3a4")
        pic.box(0, s - 1.7, s, s - 1.1, "#d9d4c7")


def wrong_texture(pic, frame):
    pic.box(0, 0, 16, 16, "#000000")
    for y in range(4):
        for x in range(4):
            if (x + y + frame) % 2 == 0:
                pic.box(x * 4, y * 4, x * 4 + 4, y * 4 + 4, "#ff00ff")
    pic.box(0, 0, 16, 1, "#00ff00")
    pic.box(0, 15, 16, 16, "#00ff00")
    pic.box(0, 0, 1, 16, "#00ff00")
    pic.box(15, 0, 16, 16, "#00ff00")


# ---------------------------------------------------------------------------------------------
# Glass symbols

def tall_window(pic, fam, part, s=16, generic=False):
    t = fam.get("frame", fam["trim"]) if fam else Pal("#f4efe4", "#c9c0ad", "#ffffff", "#6e6450")
    if generic:
        x0, x1 = 0.0, 16.0
    else:
        x0, x1 = 2.0, 14.0
    gx0, gx1 = x0 + 2.0, x1 - 2.0
    if part == "top":
        y0 = 1.5 if not generic else 0.0
        pic.box(x0 - (0 if generic else 0.6), y0, x1 + (0 if generic else 0.6), s, INK)
        pic.box(x0 + 0.7, y0 + 0.7, x1 - 0.7, s, t.base)
        pic.box(x0 + 0.7, y0 + 0.7, x1 - 0.7, y0 + 1.4, t.light)
        if generic:
            pic.box(0, 0, 16, 3.2, INK)            # a head moulding
            pic.box(0, 0.7, 16, 2.5, t.light)
            pic.box(0, 1.8, 16, 2.5, t.shade)
            gy0 = 4.6
        else:
            gy0 = y0 + 2.0
        pic.box(gx0 - 0.6, gy0 - 0.6, gx1 + 0.6, s, INK)
        glass_fill(pic, gx0, gy0, gx1, s + 6, tint=fam.get("tint") if fam else None)
        glass_shine(pic, gx0, gy0, gx1, s)
        pic.box(gx0, gy0 + 3.6, gx1, gy0 + 4.7, t.base)       # transom
        pic.box(gx0, gy0 + 4.7, gx1, gy0 + 5.1, INK, 0.5)
        pic.box(7.45, gy0 + 4.7, 8.55, s, t.base)             # mullion
    else:
        y1 = 13.6 if not generic else 13.0
        pic.box(x0 - (0 if generic else 0.6), 0, x1 + (0 if generic else 0.6), y1, INK)
        pic.box(x0 + 0.7, 0, x1 - 0.7, y1 - 0.7, t.base)
        gy1 = y1 - 2.0
        pic.box(gx0 - 0.6, 0, gx1 + 0.6, gy1 + 0.6, INK)
        glass_fill(pic, gx0, -6, gx1, gy1, tint=fam.get("tint") if fam else None)
        glass_shine(pic, gx0, 0, gx1, gy1, strong=False)
        pic.box(gx0, 5.0, gx1, 6.1, t.base)                   # sash bar
        pic.box(gx0, 6.1, gx1, 6.5, INK, 0.5)
        pic.box(7.45, 0, 8.55, gy1, t.base)
        pic.box(x0 - 1.2 if not generic else 0, y1 - 0.3, x1 + 1.2 if not generic else 16, y1 + 2.0, INK)
        pic.box(x0 - 0.6 if not generic else 0, y1 + 0.3, x1 + 0.6 if not generic else 16, y1 + 1.3, t.light)
        if generic:
            pic.box(0, y1 + 2.0, 16, 16, WHITE.shade)
            pic.box(0, y1 + 2.0, 16, y1 + 2.8, INK, 0.35)


def round_window(pic, s=16):
    t = Pal("#f1ece0", "#c9c0ad", "#ffffff", "#6e6450")
    pic.box(0, 0, s, s, INK)
    pic.box(0.8, 0.8, s - 0.8, s - 0.8, t.shade)
    pic.box(0.8, 0.8, s - 1.5, s - 1.5, t.base)
    pic.box(0.8, 0.8, s - 1.5, 1.5, t.light)
    pic.circle(8, 8, 6.6, INK)
    pic.circle(8, 8, 5.9, WOOD_DARK.base)
    pic.circle(8, 8, 5.1, WOOD_DARK.light)
    pic.circle(8, 8, 4.5, INK)
    g = pic.lin(4, 4, 12, 12, [(0, GLASS_TOP), (0.5, GLASS_MID), (1, GLASS_LOW)])
    pic.circle(8, 8, 3.9, g)
    pic.push_clip([(8 + 3.9 * math.cos(a), 8 + 3.9 * math.sin(a)) for a in [math.pi * i / 12 for i in range(24)]])
    glass_shine(pic, 4, 4, 12, 12)
    pic.pop_clip()
    pic.box(7.5, 4, 8.5, 12, WOOD_DARK.light)
    pic.box(4, 7.5, 12, 8.5, WOOD_DARK.light)
    for x, y in ((2.4, 2.4), (13.6, 2.4), (2.4, 13.6), (13.6, 13.6)):
        pic.circle(x, y, 0.6, t.shade, n=8)


def big_glass(pic, kind, s=32):
    if kind == "curtain":
        curtain_wall(pic, dict(trim=Pal("#3f4a58", "#2c3440", "#5d6b7c")), s, mullion_mid=True)
        return
    f = Pal("#3f4a58", "#2c3440", "#5d6b7c", "#1b2028")
    pic.box(0, 0, s, s, INK)
    pic.box(0.8, 0.8, s - 0.8, s - 0.8, f.base)
    pic.box(0.8, 0.8, s - 0.8, 1.6, f.light)
    lit = kind == "lit"
    for (x0, y0, x1, y1) in ((3, 3, 15.4, 15.4), (16.6, 3, 29, 15.4), (3, 16.6, 15.4, 29), (16.6, 16.6, 29, 29)):
        pic.box(x0 - 0.6, y0 - 0.6, x1 + 0.6, y1 + 0.6, INK)
        glass_fill(pic, x0, y0, x1, y1, lit=lit)
        if lit and y0 < 10:
            for y in range(int(y0) + 1, int(y1), 2):   # blinds half-drawn
                pic.box(x0, y, x1, y + 0.9, "#f7e2a8")
                pic.box(x0, y + 0.9, x1, y + 1.3, "#b9853a")
        if lit and y0 > 10:
            pic.box(x0 + 1.5, y1 - 5, x0 + 4, y1, INK, 0.45)         # shelves in the shop
            pic.box(x0 + 6, y1 - 3.5, x1 - 1.5, y1, INK, 0.35)
        glass_shine(pic, x0, y0, x1, y1, strong=not lit)
    for x, y in ((2, 2), (30, 2), (2, 30), (30, 30), (16, 2), (16, 30), (2, 16), (30, 16)):
        pic.circle(x, y, 0.55, f.light, n=8)


def draw_glass(pic, fam, kind, s=16):
    if kind == "curtain":
        curtain_wall(pic, fam, s)
        return
    if kind in ("tall_top", "tall_bottom"):
        wall(pic, fam, s, 0, "glasswall")
        tall_window(pic, fam, kind.split("_")[1], s)
        seams(pic, s, INK, 0.4, 0.5)
        return
    wall(pic, fam, s, 0, "glasswall")
    window(pic, fam, kind, s)
    seams(pic, s, INK, 0.4, 0.5)


# ---------------------------------------------------------------------------------------------
# Damage (frame 2): cracks for stone, splits for wood, shatters for glass, scuffs for metal

def centroid(region):
    cx = sum(p[0] for p in region) / len(region)
    cy = sum(p[1] for p in region) / len(region)
    return cx, cy


def crack_path(rnd, start, end, steps, jitter):
    pts = [start]
    for i in range(1, steps):
        f = i / steps
        x = start[0] + (end[0] - start[0]) * f + rnd.uniform(-jitter, jitter)
        y = start[1] + (end[1] - start[1]) * f + rnd.uniform(-jitter, jitter)
        pts.append((x, y))
    pts.append(end)
    return pts


def draw_crack(pic, pts, k, light):
    pic.polyline([(x + 0.5 * k, y + 0.5 * k) for x, y in pts], 0.6 * k, light, 0.9)
    pic.polyline(pts, 1.1 * k, INK)


def stone_damage(pic, name, s, region, deep, light):
    rnd = rng_for(name, "damage")
    k = s / 16.0
    cx, cy = centroid(region)
    # a chipped corner: the brick lost a bite
    vi = rnd.randrange(len(region))
    v = region[vi]
    a, b = region[vi - 1], region[(vi + 1) % len(region)]

    def towards(p, q, d):
        L = math.hypot(q[0] - p[0], q[1] - p[1])
        return (p[0] + (q[0] - p[0]) * d / L, p[1] + (q[1] - p[1]) * d / L)
    d1, d2 = rnd.uniform(3.0, 4.5) * k, rnd.uniform(3.0, 4.5) * k
    p1, p2 = towards(v, a, d1), towards(v, b, d2)
    inner = (v[0] + (cx - v[0]) * 0.28 + rnd.uniform(-0.5, 0.5) * k, v[1] + (cy - v[1]) * 0.28)
    chip = [v, p1, inner, p2]
    pic.poly(chip, INK)
    shrink = [(v[0] + (x - v[0]) * 0.8, v[1] + (y - v[1]) * 0.8) for x, y in chip]
    pic.poly(shrink, deep)
    # a main crack from the chip toward the far side, with a branch
    far = (cx + (cx - v[0]) * 0.55 + rnd.uniform(-2, 2) * k, cy + (cy - v[1]) * 0.55 + rnd.uniform(-2, 2) * k)
    main = crack_path(rnd, inner, far, 4, 1.3 * k)
    draw_crack(pic, main, k, light)
    j = rnd.randrange(1, len(main) - 1)
    bx = main[j][0] + rnd.uniform(-4, 4) * k
    by = main[j][1] + rnd.uniform(-4, 4) * k
    draw_crack(pic, crack_path(rnd, main[j], (bx, by), 2, 0.8 * k), k * 0.8, light)
    # a second hairline from another edge
    vj = (vi + 2) % len(region)
    e0, e1 = region[vj], region[(vj + 1) % len(region)]
    t = rnd.uniform(0.3, 0.7)
    start = (e0[0] + (e1[0] - e0[0]) * t, e0[1] + (e1[1] - e0[1]) * t)
    end = (start[0] + (cx - start[0]) * 0.5, start[1] + (cy - start[1]) * 0.5)
    draw_crack(pic, crack_path(rnd, start, end, 3, 0.9 * k), k * 0.75, light)


def wood_damage(pic, name, s, region):
    rnd = rng_for(name, "damage")
    k = s / 16.0
    cx, cy = centroid(region)
    x = cx + rnd.uniform(-2, 2)
    top = min(p[1] for p in region)
    pts = crack_path(rnd, (x, top), (x + rnd.uniform(-2, 2), top + 11 * k), 5, 0.8)
    pic.polyline(pts, 1.5 * k, INK)
    for i in range(1, len(pts) - 1, 2):
        px, py = pts[i]
        pic.poly([(px + 0.6, py), (px + 2.6, py + 0.9), (px + 0.6, py + 1.6)], WOOD.light)
    stone_damage(pic, name + "w", s, region, WOOD_DARK.deep, WOOD.light)


def glass_damage(pic, name, s, region, lit=False):
    rnd = rng_for(name, "shatter")
    k = s / 16.0
    cx, cy = centroid(region)
    cx += rnd.uniform(-2.5, 2.5) * k
    cy += rnd.uniform(-2.5, 2.5) * k
    hole = []
    for i in range(7):
        a = 2 * math.pi * i / 7 + rnd.uniform(-0.25, 0.25)
        r = rnd.uniform(1.8, 3.4) * k
        hole.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    rays = []
    for i in range(7):
        a = 2 * math.pi * (i + 0.5) / 7 + rnd.uniform(-0.3, 0.3)
        r = rnd.uniform(6.5, 10) * k
        rays.append(crack_path(rnd, (cx, cy), (cx + r * math.cos(a), cy + r * math.sin(a)), 3, 0.7 * k))
    for ray in rays:
        pic.polyline(ray, 0.75 * k, INK, 0.55)
        pic.polyline(ray, 0.45 * k, "#ffffff")
    # a ring of cross cracks between the rays
    ring = [ray[1] for ray in rays]
    for i in range(len(ring)):
        if rnd.random() < 0.7:
            pic.seg(ring[i][0], ring[i][1], ring[(i + 1) % len(ring)][0], ring[(i + 1) % len(ring)][1],
                    0.4 * k, "#ffffff", 0.9)
    pic.poly([(cx + (x - cx) * 1.28, cy + (y - cy) * 1.28) for x, y in hole], "#ffffff")
    pic.poly([(cx + (x - cx) * 1.12, cy + (y - cy) * 1.12) for x, y in hole], INK)
    pic.poly(hole, "#6a3f14" if lit else GLASS_INSIDE)


def metal_damage(pic, name, s, region):
    """Steel only scuffs: the plate stays whole, so it still reads as unbreakable."""
    rnd = rng_for(name, "scuff")
    k = s / 16.0
    cx, cy = centroid(region)
    for _ in range(3):
        x = cx + rnd.uniform(-4, 4) * k
        y = cy + rnd.uniform(-4, 4) * k
        dx, dy = rnd.uniform(2, 4) * k, rnd.uniform(-1.5, 1.5) * k
        pic.seg(x - dx, y - dy + 0.35, x + dx, y + dy + 0.35, 0.5 * k, INK, 0.5)
        pic.seg(x - dx, y - dy, x + dx, y + dy, 0.45 * k, "#ffffff", 0.8)
    dx, dy = cx + rnd.uniform(-2, 2) * k, cy + rnd.uniform(-2, 2) * k
    pic.ellipse(dx, dy, 2.2 * k, 1.6 * k, STEEL.shade, n=16)
    pic.ellipse(dx + 0.5 * k, dy + 0.45 * k, 1.6 * k, 1.1 * k, STEEL.light, n=16)
    pic.ellipse(dx, dy, 1.6 * k, 1.1 * k, STEEL.base, n=16)


def gem_damage(pic, name, s, region):
    rnd = rng_for(name, "fracture")
    k = s / 16.0
    cx, cy = centroid(region)
    for _ in range(3):
        a = rnd.uniform(0, 2 * math.pi)
        r = rnd.uniform(5, 7) * k
        pts = crack_path(rnd, (cx + rnd.uniform(-1, 1), cy + rnd.uniform(-1, 1)),
                         (cx + r * math.cos(a), cy + r * math.sin(a)), 3, 0.6 * k)
        pic.polyline(pts, 0.8 * k, GEM.deep)
        pic.polyline(pts, 0.4 * k, "#ffffff")
    pic.poly([(cx - 2 * k, cy - 0.5 * k), (cx + 0.5 * k, cy - 2.2 * k), (cx + 1.2 * k, cy + 0.8 * k)], GEM.deep, 0.8)


# ---------------------------------------------------------------------------------------------
# Basements: the foundation drawn behind a building's foot. Three 16 px wide pieces per family:
# 1 the left end, 2 the middle (repeat it every 16 px), 3 the right end. Each is 48 px tall and is
# placed by its top-left corner one cell above the ground line (x on the 16 px lattice,
# y = ground - 16): the top 16 px stand behind the lowest row of bricks, the rest is below ground.

BASEMENT_FAMILIES = {
    "Grey": dict(pal=Pal("#a3a39c", "#7f7f78", "#c4c4bd", "#4d4d48"), tex="concrete"),
    "Blue": dict(pal=BLUE_TRIM, tex="concrete"),
    "Yellow": dict(pal=YELLOW_TRIM, tex="concrete"),
    "Purple": dict(pal=PURPLE_TRIM, tex="concrete"),
    "White": dict(pal=WHITE_TRIM, tex="concrete"),
    "Green": dict(pal=Pal("#9aa38c", "#747c66", "#b8c0a8", "#3e4536"), tex="concrete"),
    "Brick": dict(pal=RED_BRICK, tex="brick"),
    "Road": dict(pal=ROAD_CONCRETE, tex="road"),
}
BASEMENT_W, BASEMENT_H, BASEMENT_ABOVE = 16, 48, 16


def _inset(poly, d, keep):
    """A convex polygon moved in by d along every edge except those for which keep(p, q) holds."""
    n = len(poly)
    area = sum(poly[i][0] * poly[(i + 1) % n][1] - poly[(i + 1) % n][0] * poly[i][1] for i in range(n))
    sign = 1.0 if area > 0 else -1.0
    lines = []
    for i in range(n):
        p, q = poly[i], poly[(i + 1) % n]
        dx, dy = q[0] - p[0], q[1] - p[1]
        length = math.hypot(dx, dy)
        nx, ny = -dy / length * sign, dx / length * sign   # inward normal
        o = 0.0 if keep(p, q) else d
        lines.append(((p[0] + nx * o, p[1] + ny * o), (dx, dy)))
    out = []
    for i in range(n):
        (p1, d1), (p2, d2) = lines[i - 1], lines[i]
        den = d1[0] * d2[1] - d1[1] * d2[0]
        if abs(den) < 1e-12:
            out.append(p2)
            continue
        t = ((p2[0] - p1[0]) * d2[1] - (p2[1] - p1[1]) * d2[0]) / den
        out.append((p1[0] + d1[0] * t, p1[1] + d1[1] * t))
    return out


def basement(key, part):
    info = BASEMENT_FAMILIES[key]
    p = info["pal"]
    pic = PolygonPic(BASEMENT_W, BASEMENT_H)
    g = BASEMENT_ABOVE
    # the solid parts, each convex; the ends taper so the foundation does not stop like a cut block
    if part == 2:
        pieces = [[(0, 0), (16, 0), (16, 48), (0, 48)]]
    else:
        pieces = [[(6, 9), (16, 9), (16, g), (3.5, g)], [(3.5, g), (16, g), (16, 40), (3.5, 40)],
                  [(1.5, 40), (16, 40), (16, 48), (1.5, 48)]]
        if part == 3:
            pieces = [[(16 - x, y) for x, y in reversed(piece)] for piece in pieces]
    for piece in pieces:
        pic.poly(piece, INK)

    def content():
        if part == 2:
            # behind the bricks: the inner wall, in shadow, seen once the bricks above are gone
            pic.box(0, 0, 16, 9, p.deep)
            pic.box(0, 0, 16, 9, INK, 0.35)
            for y in (3, 6):
                pic.box(0, y, 16, y + 0.5, INK, 0.35)
            pic.box(7.6, 0, 8.4, 9, INK, 0.35)
        # the plinth along the street
        pic.box(0, 9, 16, g, INK)
        if info["tex"] == "road":
            pic.box(0, 9.8, 16, g - 0.8, "#d2cec3")
            pic.box(0, 9.8, 16, 10.6, "#ecebe4")
            pic.box(0, g - 2.2, 16, g - 0.8, "#a19c8f")
            for x in (0, 8):
                pic.box(x, 9.8, x + 0.6, g - 0.8, INK, 0.5)
        else:
            pic.box(0, 9.8, 16, g - 0.8, p.base)
            pic.box(0, 9.8, 16, 10.6, p.light)
            pic.box(0, g - 2.0, 16, g - 0.8, p.shade)
            pic.box(7.7, 10.6, 8.3, g - 0.8, INK, 0.55)
        # under the street: the foundation wall
        if info["tex"] == "brick":
            for k in range(8):
                y = g + 4 * k
                off = 0 if k % 2 == 0 else 4
                pic.box(0, y, 16, y + 4, p.deep)
                for x in range(off - 8, 16, 8):
                    pic.box(x + 0.5, y + 0.5, x + 7.5, y + 3.5, p.shade)
        elif info["tex"] == "road":
            pic.box(0, g, 16, 48, "#5a5148")
            rnd = random.Random(7)
            for _ in range(26):
                pic.ellipse(rnd.uniform(0, 16), rnd.uniform(g + 1, 47), rnd.uniform(0.6, 1.4),
                            rnd.uniform(0.4, 0.9), rnd.choice(["#7a6f62", "#463f38", "#8d8273"]), n=8)
        else:
            pic.box(0, g, 16, 48, p.deep)
            for k in range(4):
                y = g + 8 * k
                off = 0 if k % 2 == 0 else 8
                for x in range(off - 16, 16, 16):
                    pic.box(x + 0.6, y + 0.6, x + 15.4, y + 7.4, p.shade)
                    pic.box(x + 0.6, y + 0.6, x + 15.4, y + 1.3, p.base)
        pic.box(0, g, 16, g + 1.6, INK, 0.45)                   # the ground's shadow line
        if part == 2 and info["tex"] != "road":
            # a cellar vent just below the street
            pic.box(3.5, g + 2.5, 12.5, g + 8.5, INK)
            pic.box(4.3, g + 3.3, 11.7, g + 7.7, "#141014")
            for x in (5.8, 8.0, 10.2):
                pic.box(x - 0.35, g + 3.3, x + 0.35, g + 7.7, STEEL.base)

    for piece in pieces:
        # the outline stays on the outer edges only: where a piece meets its neighbour it continues
        pic.push_clip(_inset(piece, 0.8, lambda a, b: a[0] == b[0] and a[0] in (0, 16)))
        content()
        pic.pop_clip()
    return pic


BASEMENT_NAMES = []
for _key in ("Grey", "Blue", "Yellow", "Purple", "White", "Green", "Brick"):
    for _n in (1, 2, 3):
        BASEMENT_NAMES.append((f"Building{_key}Basement{_n}Sprite", _key, _n))
for _n in (1, 2, 3):
    BASEMENT_NAMES.append((f"RoadBasement{_n}Sprite", "Road", _n))


# ---------------------------------------------------------------------------------------------
# The catalogue of brick symbols

MATERIALS = ("stone", "glass", "wood", "metal", "explosive", "diamond")
SYMBOLS = {}   # name -> dict(material, size, corner, draw, damage, fx, note)


def add(name, material, draw, damage, size=16, corner=None, fx=None, fx_frames=None, note=""):
    assert name not in SYMBOLS, name
    assert material in MATERIALS
    SYMBOLS[name] = dict(material=material, size=size, corner=corner, draw=draw, damage=damage, fx=fx,
                         fx_frames=fx_frames, note=note)


def square(size):
    return [(0, 0), (size, 0), (size, size), (0, size)]


def _register():
    # facade families
    for fam in FAMILIES:
        for i, role in enumerate(fam["roles"]):
            name = f"{fam['prefix']}{i + 1}"
            add(name, "stone",
                lambda pic, f=fam, r=role, n=name: draw_role(pic, f, r, n),
                lambda pic, f=fam, n=name: stone_damage(pic, n, 16, square(16), f["wall"].deep, f["wall"].light),
                note=f"{fam['key']} {role}")
        if "glass" in fam:
            prefix, kinds = fam["glass"]
            for i, kind in enumerate(kinds):
                name = f"{prefix}{i + 1}"
                add(name, "glass",
                    lambda pic, f=fam, kd=kind: draw_glass(pic, f, kd),
                    lambda pic, n=name, kd=kind: glass_damage(pic, n, 16, [(3, 3), (13, 3), (13, 12), (3, 12)]
                                                              if kd not in ("curtain",) else square(16), kd == "lit"),
                    note=f"{fam['key']} window {kind}")
        if "triangles" in fam:
            prefix, corners = fam["triangles"]
            for corner in corners:
                name = prefix + corner
                if fam["key"] == "BrickRoad" and corner.startswith("Top"):
                    edge = (5.0, ASPHALT)
                else:
                    edge = (3.0, fam["trim"])
                add(name, "stone",
                    lambda pic, f=fam, c=corner, e=edge, n=name: triangle(pic, c, lambda q: wall(q, f, 16, 0, n), e),
                    lambda pic, f=fam, c=corner, n=name: stone_damage(pic, n, 16, TRI[c], f["wall"].deep,
                                                                       f["wall"].light),
                    corner=corner, note=f"{fam['key']} slope")
    # stone blocks
    rock_kinds = {"RockSmallBrick": ("Rock", "angle"), "RockSmallBrick2": ("Rock", "angle2"),
                  "RockSmallBrickNoAngle": ("Rock", "flat"),
                  "RockGreenSmallBrick1": ("RockGreen", "angle"), "RockGreenSmallBrick2": ("RockGreen", "angle2"),
                  "RockGreenSmallBrickNoAngle": ("RockGreen", "flat"),
                  "RockWhiteSmallBrick1": ("RockWhite", "angle"), "RockWhiteSmallBrick2": ("RockWhite", "angle2")}
    for name, (key, kind) in rock_kinds.items():
        fam = ROCK_FAMILIES[key]

        def draw(pic, f=fam, kd=kind, n=name):
            tex_rock(pic, f, 16, 0, n, kind=kd)
            seams(pic, 16, INK, 0.5, 0.6)
        add(name, "stone", draw,
            lambda pic, f=fam, n=name: stone_damage(pic, n, 16, square(16), f["wall"].deep, f["wall"].light),
            note=f"{key}: " + {"angle": "one chamfered block", "angle2": "three chamfered blocks",
                               "flat": "rough stone wall, tiles seamlessly"}[kind])

    def big_rock(pic):
        # one heavy dressed block: deep chamfers, a lit rim, a shaded foot, tool marks and pits
        r = ROCK
        pic.box(0, 0, 32, 32, r.deep)
        outer = [(1, 5), (5, 1), (27, 1), (31, 5), (31, 27), (27, 31), (5, 31), (1, 27)]
        pic.poly(outer, INK)
        body = [(2, 5.4), (5.4, 2), (26.6, 2), (30, 5.4), (30, 26.6), (26.6, 30), (5.4, 30), (2, 26.6)]
        pic.poly(body, r.shade)
        pic.poly([(2, 5.4), (5.4, 2), (26.6, 2), (28, 3.4), (28, 24), (24, 28), (3.4, 28), (2, 26.6)], r.light)
        pic.poly([(4.4, 6.2), (6.2, 4.4), (25.8, 4.4), (27.4, 6.0), (27.4, 25.6), (25.6, 27.4), (6.0, 27.4),
                  (4.4, 25.8)], r.base)
        rnd = rng_for("RockBigBrick", "detail")
        for _ in range(6):
            x, y = rnd.uniform(8, 24), rnd.uniform(8, 24)
            pic.ellipse(x, y + 0.5, rnd.uniform(1.4, 2.2), rnd.uniform(0.7, 1.1), r.light, n=12)
            pic.ellipse(x, y, rnd.uniform(1.2, 2.0), rnd.uniform(0.6, 1.0), r.shade, n=12)
        for i in range(5):
            y = 8 + i * 4 + rnd.uniform(-1, 1)
            x = rnd.uniform(7, 12)
            pic.seg(x, y, x + rnd.uniform(3, 6), y + rnd.uniform(-0.6, 0.6), 0.6, r.shade)
        pic.poly([(6.2, 4.4), (25.8, 4.4), (24.6, 5.6), (7.4, 5.6)], "#ffffff", 0.35)

    add("RockBigBrick", "stone", big_rock,
        lambda pic: stone_damage(pic, "RockBigBrick", 32, square(32), ROCK.deep, ROCK.light), size=32,
        note="Rock big block")
    for corner in ("BottomLeft", "BottomRight", "TopLeft", "TopRight"):
        for key, name in (("Rock", f"RockSmallTriangleBrick{corner}"),
                          ("RockGreen", f"RockSmallTriangleBrickGreen{corner}"),
                          ("RockWhite", f"RockSmallTriangleBrickWhite{corner}")):
            if key == "RockGreen" and corner.startswith("Top"):
                continue
            if key == "RockWhite" and corner.startswith("Bottom"):
                continue
            fam = ROCK_FAMILIES[key]
            add(name, "stone",
                lambda pic, f=fam, c=corner, n=name: triangle(pic, c, lambda q: tex_rock(q, f, 16, 0, n, "flat"),
                                                             (2.2, f["wall"])),
                lambda pic, f=fam, c=corner, n=name: stone_damage(pic, n, 16, TRI[c], f["wall"].deep,
                                                                   f["wall"].light),
                corner=corner, note=f"{key} slope")
    add("ConditionerSmallSquare1", "stone", conditioner,
        lambda pic: stone_damage(pic, "ConditionerSmallSquare1", 16, square(16), "#3a3f44", "#f3f5f1"),
        note="air conditioner box")

    # glass odds
    def tall_generic(part):
        def draw(pic):
            tall_window(pic, None, part, 16, generic=True)
            seams(pic, 16, INK, 0.5, 0.7)
        return draw
    add("GlassSmallBrickWindowTop", "glass", tall_generic("top"),
        lambda pic: glass_damage(pic, "GlassSmallBrickWindowTop", 16, [(4, 5), (12, 5), (12, 16), (4, 16)]),
        note="tall window, upper half (any wall)")
    add("GlassSmallBrickWindowBottom", "glass", tall_generic("bottom"),
        lambda pic: glass_damage(pic, "GlassSmallBrickWindowBottom", 16, [(4, 0), (12, 0), (12, 11), (4, 11)]),
        note="tall window, lower half (any wall)")
    add("GlassSmallBrickRoundWindow", "glass", round_window,
        lambda pic: glass_damage(pic, "GlassSmallBrickRoundWindow", 16, [(5, 5), (11, 5), (11, 11), (5, 11)]),
        note="round window (any wall)")
    for i, kind in enumerate(("shop", "curtain", "lit")):
        name = f"GlassBigSquare{i + 1}"
        add(name, "glass", lambda pic, kd=kind: big_glass(pic, kd, 32),
            lambda pic, n=name, kd=kind: glass_damage(pic, n, 32, square(32), kd == "lit"), size=32,
            note=f"big window {kind}")

    # wood
    def roof(pic):
        tex_shingle(pic, WOOD_FAMILY, 16, 0, "roof")
        seams(pic, 16, INK, 0.35, 0.5)
    add("WoodSmallBrickRoof1", "wood", roof, lambda pic: wood_damage(pic, "WoodSmallBrickRoof1", 16, square(16)),
        note="roof shingles")
    add("WoodSmallBrickDoorTop", "wood", lambda pic: door(pic, "top"),
        lambda pic: wood_damage(pic, "WoodSmallBrickDoorTop", 16, [(3, 3), (13, 3), (13, 16), (3, 16)]),
        note="door, upper half")
    add("WoodSmallBrickDoorBottom", "wood", lambda pic: door(pic, "bottom"),
        lambda pic: wood_damage(pic, "WoodSmallBrickDoorBottom", 16, [(3, 0), (13, 0), (13, 13), (3, 13)]),
        note="door, lower half")
    planks_fam = dict(wall=WOOD, tex="planks")
    for corner in ("BottomLeft", "BottomRight", "TopLeft", "TopRight"):
        name = f"WoodSmallTriangleBrickLightBrown{corner}"
        if corner.startswith("Top"):
            fill = (lambda q: tex_shingle(q, WOOD_FAMILY, 16, 0, "roof"))
        else:
            fill = (lambda q, n=name: tex_planks(q, planks_fam, 16, 0, n))
        add(name, "wood", lambda pic, c=corner, fl=fill: triangle(pic, c, fl, (3.2, WOOD_DARK), 0.5),
            lambda pic, c=corner, n=name: wood_damage(pic, n, 16, TRI[c]), corner=corner,
            note="roof slope" if corner.startswith("Top") else "eave underside")

    # metal
    kinds = {"MetalSmallBrick": "plate", "MetalSmallBrick2": "girder_h", "MetalSmallBrick3": "girder_v",
             "MetalSmallBrick4": "xbrace", "MetalSmallBrick5": "grate", "MetalSmallBrick6": "tread",
             "MetalSmallBrick7": "hatch", "MetalSmallBrickNoAngle": "flat"}
    for name, kind in kinds.items():
        add(name, "metal", lambda pic, kd=kind: metal(pic, kd, 16),
            lambda pic, n=name: metal_damage(pic, n, 16, square(16)), note=f"steel {kind}")
    add("MetalBigBrick", "metal", lambda pic: metal(pic, "big", 32),
        lambda pic: metal_damage(pic, "MetalBigBrick", 32, square(32)), size=32, note="steel big plate")
    for corner in ("BottomLeft", "BottomRight", "TopLeft", "TopRight"):
        name = f"MetalSmallTriangleBrick{corner}"
        add(name, "metal", lambda pic, c=corner: metal_triangle(pic, c),
            lambda pic, c=corner, n=name: metal_damage(pic, n, 16, TRI[c]), corner=corner, note="steel gusset")
    add("HurtSmallSquare1", "metal", hurt_block,
        lambda pic: metal_damage(pic, "HurtSmallSquare1", 16, [(4, 4), (12, 4), (12, 12), (4, 12)]),
        fx=("BrickFxHurtArcs", -8, -8), note="live electric block (hurts)")

    # explosive and precious
    add("TntSmallBrick", "explosive", lambda pic: tnt(pic, 16), None,
        fx=("BrickFxFuseSpark", 4, -4), fx_frames=2, note="TNT")
    add("TntBigBrick", "explosive", lambda pic: tnt(pic, 32), None, size=32,
        fx=("BrickFxFuseSpark", 12, -12), fx_frames=2, note="TNT, big")
    add("DiamondSmallBrick1", "diamond", lambda pic: diamond(pic, "cut", 16),
        lambda pic: gem_damage(pic, "DiamondSmallBrick1", 16, square(16)), fx=("BrickFxGlintSmall", 0, 0),
        note="cut diamond")
    add("DiamondSmallBrick2", "diamond", lambda pic: diamond(pic, "ore", 16),
        lambda pic: gem_damage(pic, "DiamondSmallBrick2", 16, square(16)), fx=("BrickFxGlintOre", 0, 0),
        note="diamond ore")
    add("DiamondBigBrick", "diamond", lambda pic: diamond(pic, "cut", 32),
        lambda pic: gem_damage(pic, "DiamondBigBrick", 32, square(32)), fx=("BrickFxGlintBig", 0, 0),
        size=32, note="cut diamond, big")


_register()

# How many symbols of each material have each shape: the game's physics counts on this table.
EXPECTED_COUNTS = {
    "stone": dict(box16=101, box32=1, BottomLeft=5, BottomRight=5, TopLeft=4, TopRight=4),
    "glass": dict(box16=27, box32=3),
    "wood": dict(box16=3, BottomLeft=1, BottomRight=1, TopLeft=1, TopRight=1),
    "metal": dict(box16=9, box32=1, BottomLeft=1, BottomRight=1, TopLeft=1, TopRight=1),
    "explosive": dict(box16=1, box32=1),
    "diamond": dict(box16=2, box32=1),
}


def shape_of(entry):
    if entry["corner"]:
        return entry["corner"]
    return "box32" if entry["size"] == 32 else "box16"


def render(name, frame):
    """The picture of one brick symbol's frame (1 intact, 2 damaged)."""
    e = SYMBOLS[name]
    pic = PolygonPic(e["size"], e["size"])
    if e["material"] == "explosive" and frame == 2:
        tnt_armed(pic, e["size"])
        return pic
    e["draw"](pic)
    if frame == 2:
        if e["corner"]:
            pic.push_clip(TRI[e["corner"]])
        e["damage"](pic)
        if e["corner"]:
            pic.pop_clip()
    return pic


# ---------------------------------------------------------------------------------------------
# Writing

def glint(frames, spots):
    layers = []
    for (x, y, start, size) in spots:
        keys = [{"frame": start, "scaleX": 0.1, "scaleY": 0.1, "alpha": 0, "rotation": 0, "tween": True},
                {"frame": start + 4, "scaleX": size, "scaleY": size, "alpha": 1, "rotation": 45, "tween": True},
                {"frame": start + 9, "scaleX": 0.1, "scaleY": 0.1, "alpha": 0, "rotation": 90}]
        layers.append({"clip": "BrickFxSparkle", "x": x, "y": y, "alpha": 0, "scaleX": 0.1, "scaleY": 0.1,
                       "keys": keys, "mouse": False})
    return {"frames": frames, "layers": layers}


def family_notes():
    notes = {
        "// about": "Brick symbols: frame 1 intact, frame 2 damaged; each stops on its frame. Pictures are "
                    "centred on the registration point. Symbol N of a facade family is role N below. Roles: "
                    "wall/wall_b/wall_c plain walls (tile freely); vent, pipe: wall with a vent or downpipe; "
                    "pier_left/pier_right: the building's corner columns; cornice (+ _left/_right ends): the top "
                    "row; band: a floor ledge; base: the plinth row on the ground; sill: under a window; lintel, "
                    "arch: over a window; column: a pilaster, stacks vertically. Windows: single, cross, lit sit "
                    "inside a wall; curtain tiles edge to edge into large glass walls; tall_top over tall_bottom "
                    "makes one tall window.",
        "// basements": "Basement pieces are 16 wide and 48 tall, registration at the top-left corner: place "
                        "them at y = ground - 16 on the 16 px lattice, piece 1 at the left end, piece 2 under "
                        "every column between, piece 3 at the right end (ends may stand one column outside the "
                        "bricks). The top 16 px stand behind the lowest brick row.",
    }
    for fam in FAMILIES:
        text = ", ".join(f"{i + 1} {r}" for i, r in enumerate(fam["roles"]))
        if "glass" in fam:
            prefix, kinds = fam["glass"]
            text += f"; windows {prefix}: " + ", ".join(f"{i + 1} {k}" for i, k in enumerate(kinds))
        if "extra" in fam:
            text += "; " + fam["extra"]
        notes[f"// {fam['prefix']}"] = text
    family_names = {f"{fam['prefix']}{i + 1}" for fam in FAMILIES for i in range(len(fam["roles"]))}
    family_names |= {f"{fam['glass'][0]}{i + 1}" for fam in FAMILIES if "glass" in fam
                     for i in range(len(fam["glass"][1]))}
    notes["// other bricks"] = "; ".join(f"{n}: {e['note']}" for n, e in SYMBOLS.items() if n not in family_names)
    notes["// triangles"] = ("a triangle symbol is named after the corner of its cell that it leaves empty: TopLeft "
                             "and TopRight fill below their slope (roof sides, ramps), BottomLeft and BottomRight "
                             "fill above it (eaves, overhangs)")
    return notes


def check_counts():
    counts = {}
    for e in SYMBOLS.values():
        shapes = counts.setdefault(e["material"], {})
        shapes[shape_of(e)] = shapes.get(shape_of(e), 0) + 1
    if counts != EXPECTED_COUNTS or len(SYMBOLS) != 176:
        raise SystemExit(f"brick symbols do not match the catalogue's table: {counts}")


def main():
    check_counts()
    OUT.clear()
    catalogue = family_notes()

    def write(file_name, pic):
        return OUT.write(file_name, pic.svg())

    for name in SYMBOLS:
        e = SYMBOLS[name]
        s = e["size"]
        pictures = [write(f"{name}_intact.svg", render(name, 1)), write(f"{name}_damaged.svg", render(name, 2))]
        layers = [{"sequence": {"pictures": pictures, "x": -s // 2, "y": -s // 2}}]
        if e["fx"]:
            fx_name, fx_x, fx_y = e["fx"]
            layer = {"clip": fx_name, "x": fx_x, "y": fx_y, "mouse": False}
            if e["fx_frames"]:
                layer["frames"] = e["fx_frames"]
            layers.append(layer)
        catalogue[name] = {"frames": 2, "layers": layers, "actions": stop_on_each(2)}

    wrong = [write(f"WrongTexture_{i}.svg", _wrong(i)) for i in (1, 2)]
    catalogue["WrongTexture"] = {"frames": 2, "layers": [{"sequence": {"pictures": wrong, "x": -8, "y": -8}}],
                                 "actions": stop_on_each(2)}

    # the little animations that live inside some bricks
    catalogue["BrickFxSparkle"] = {"frames": 1, "layers": [{"picture": write("fx_sparkle.svg", sparkle_pic()),
                                                            "x": -3, "y": -3, "mouse": False}]}
    catalogue["BrickFxGlintSmall"] = glint(48, [(-3.5, -3.5, 1, 0.9), (3.5, 2.5, 17, 0.7), (-1, 4, 33, 0.6)])
    catalogue["BrickFxGlintOre"] = glint(48, [(-2.8, -2.6, 1, 0.8), (3.2, 1.6, 21, 0.8), (-3.4, 4.0, 35, 0.5)])
    catalogue["BrickFxGlintBig"] = glint(40, [(-8, -8, 1, 1.4), (7, 5, 12, 1.1), (-4, 9, 25, 0.9), (9, -9, 31, 0.8)])
    arcs = [write(f"fx_hurt_arcs_{i}.svg", hurt_arcs(i)) for i in range(1, 5)]
    catalogue["BrickFxHurtArcs"] = {"frames": 8, "layers": [{"sequence": {"pictures": arcs, "each": 2,
                                                                          "mouse": False}}]}
    sparks = [write(f"fx_fuse_spark_{i}.svg", fuse_spark(i)) for i in range(1, 5)]
    catalogue["BrickFxFuseSpark"] = {"frames": 4, "layers": [{"sequence": {"pictures": sparks, "x": -4, "y": -4,
                                                                           "mouse": False}}]}

    for name, key, part in BASEMENT_NAMES:
        pic = write(f"basement_{key.lower()}_{part}.svg", basement(key, part))
        catalogue[name] = {"frames": 1, "layers": [{"picture": pic}]}

    write_catalogue("bricks.json", catalogue)


def _wrong(frame):
    pic = PolygonPic(16, 16)
    wrong_texture(pic, frame)
    return pic


if __name__ == "__main__":
    main()
