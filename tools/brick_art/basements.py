"""Basements: the foundation drawn behind a building's foot. Three 16 px wide pieces per family:
1 the left end, 2 the middle (repeat it every 16 px), 3 the right end. Each is 48 px tall and is
placed by its top-left corner one cell above the ground line (x on the 16 px lattice,
y = ground - 16): the top 16 px stand behind the lowest row of bricks, the rest is below ground."""
import math
import random

from svgkit.palette import CITY_INK as INK, Pal
from svgkit.polygon_pic import PolygonPic
from .palette import BLUE_TRIM, PURPLE_TRIM, RED_BRICK, ROAD_CONCRETE, STEEL, WHITE_TRIM, YELLOW_TRIM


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
