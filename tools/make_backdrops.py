#!/usr/bin/env python3
"""Writes the eight level backdrops into assets/art/backdrops and their catalogue backdrops.json.

Each backdrop is a painted city skyline over a street, cut into tiles side by side (the
rasteriser keeps every raster below its size limit, and only the tiles on screen are drawn).
A backdrop moves at half the camera's speed horizontally and with the world vertically, so it
covers world x up to 2 * WIDTH_COVERED - 533 (the widest logical screen) and world y 0 to
HEIGHT. The street starts at the ground line of the layouts, y 288; it is drawn in horizontal
bands only, since anything on it would slide under the monster's feet at half speed.

House style: bold dark outlines, flat colours with one shade each, one palette per band of
levels (1-4 day, 5-6 dusk, 7-10 night, 11-15 a burning city). The science quarter and the
seafront (levels 3 and 4) share a backdrop that looks out over the bay (backdrop_art/sea.py).
"""
import math
import random

from svgkit.files import Folder, write_catalogue
from svgkit.layers import pic
from svgkit.palette import FIRE_ORANGE, FIRE_RED, FIRE_YELLOW, mix, scaled
from svgkit.shapes import defs, document
from backdrop_art import sea
from backdrop_art.canvas import (GROUND, HEIGHT, OUTLINE, OVERLAP, TILE, TILES, WIDTH_COVERED, Shape, circle,
                                 polygon, rect)

OUT = Folder("backdrops")


PALETTES = {
    "day": {
        "sky": "#7ec8f0", "horizon": "#b8e4f8", "sun": "#ffd84a",
        "cloud": "#ffffff", "far": "#9cc4dc",
        "near": ["#e8b25c", "#d9795a", "#8fb87a", "#e6d3a0", "#c98f6a"],
        "window": "#d6f0ff", "lit": "#fff2a8", "lit_share": 0.15,
        "walk": "#cfc6b8", "road": "#6f6c74", "stars": 0,
    },
    "dusk": {
        "sky": "#f0875c", "horizon": "#fbc987", "sun": "#ffe38c",
        "cloud": "#f7b08a", "far": "#b8617c",
        "near": ["#6b4a7a", "#8a4f6e", "#4f5d8a", "#a8685a", "#7a5a6e"],
        "window": "#5a3a58", "lit": "#ffd36b", "lit_share": 0.5,
        "walk": "#b59a95", "road": "#55464f", "stars": 0,
    },
    "night": {
        "sky": "#1d2452", "horizon": "#2f3a78", "sun": "#f2efd0",
        "cloud": "#39457f", "far": "#2b3466",
        "near": ["#3b3f6b", "#4a3a5e", "#2f4d5e", "#553a4a", "#404a70"],
        "window": "#232a4c", "lit": "#ffd84a", "lit_share": 0.45,
        "walk": "#4a4d66", "road": "#2a2c3e", "stars": 40,
    },
    "fire": {
        "sky": "#4a3040", "horizon": "#c8553d", "sun": "#ff9a3c",
        "cloud": "#6e5a5a", "far": "#3d2a33",
        "near": ["#4a4f55", "#5a4040", "#3f4a48", "#665a48", "#50454f"],
        "window": "#2e2628", "lit": "#ff9a3c", "lit_share": 0.3,
        "walk": "#6a5a55", "road": "#35302f", "stars": 0,
        "smoke": "#3b3036", "smoke_face": "#54464a",
    },
}

# The burning city's sky is one gradient from the smoke overhead to the glow of the fires along the
# horizon (a flat band there read as a box between the buildings); the glows are soft discs of light.
FIRE_DEFS = defs([
    '<linearGradient id="firesky" x1="0%" y1="0%" x2="0%" y2="100%">'
    '<stop offset="0%" stop-color="#21151e"/><stop offset="45%" stop-color="#45283a"/>'
    '<stop offset="78%" stop-color="#8a3a3a"/><stop offset="100%" stop-color="#e0683a"/></linearGradient>',
    '<radialGradient id="glow" cx="50%" cy="50%" r="50%">'
    '<stop offset="0%" stop-color="#ffc35a" stop-opacity="0.8"/>'
    '<stop offset="40%" stop-color="#ff7a2a" stop-opacity="0.4"/>'
    '<stop offset="100%" stop-color="#ff5a1f" stop-opacity="0"/></radialGradient>',
    '<linearGradient id="fireroad" x1="0%" y1="0%" x2="0%" y2="100%">'
    '<stop offset="0%" stop-color="#5a3a30"/><stop offset="35%" stop-color="#35302f"/>'
    '<stop offset="100%" stop-color="#2a2526"/></linearGradient>',
])

# Clip class, palette, the kinds of buildings of its skyline, their height range and seed.
BACKDROPS = [
    ("Map1Background", "day", ["pitched", "pitched", "flat", "stepped"], (70, 150), 11),
    ("Map2Background", "day", ["tower", "flat", "stepped", "tower"], (110, 210), 12),
    ("Map3Background", "day", ["dome", "flat", "tower", "dome"], (90, 190), 13),
    ("Map5Background", "dusk", ["crane", "flat", "pitched", "flat"], (70, 160), 15),
    ("Map6Background", "dusk", ["pitched", "stepped", "flat", "tower"], (80, 180), 16),
    ("Map7Background", "night", ["tower", "tower", "stepped", "flat", "dome"], (120, 220), 17),
    ("Map11Background", "fire", ["tower", "ruin", "flat", "stepped"], (100, 200), 21),
    ("Map12Background", "fire", ["ruin", "ruin", "tower", "ruin"], (80, 190), 22),
]


# How many of the near buildings of a burning backdrop are on fire.
BURNING = {"Map11Background": 0.4, "Map12Background": 0.6}

# The backdrops of a city on the coast: the science quarter and the seafront look out over the bay.
COASTAL = {"Map3Background"}


def windows_path(x, y, w, h, cell_w, cell_h, pane_w, pane_h, rng, lit_share, out_lit):
    """Window panes as two compact paths: dark ones and lit ones."""
    dark, lit = [], []
    columns = max(1, int((w - 6) // cell_w))
    rows = max(1, int((h - 10) // cell_h))
    margin_x = (w - columns * cell_w) / 2
    for r in range(rows):
        for c in range(columns):
            px = x + margin_x + c * cell_w + (cell_w - pane_w) / 2
            py = y + 8 + r * cell_h
            d = f"M{px:.1f} {py:.1f}h{pane_w}v{pane_h}h{-pane_w}z"
            (lit if rng.random() < lit_share else dark).append(d)
    out_lit.append(lit)
    return dark


def building(kind, x, w, h, body, pal, rng):
    """The svg of one near building standing on the ground line, the points of its roof line and the
    top of its windows."""
    top = GROUND - h
    side = scaled(body, 0.78)
    parts = []
    outline = []
    if kind == "pitched":
        peak = top - w * 0.45
        parts.append(polygon([(x - 4, top), (x + w / 2, peak), (x + w + 4, top)], scaled(body, 0.6), OUTLINE))
    elif kind == "dome":
        parts.append(circle(x + w / 2, top, w * 0.38, scaled(body, 1.25), OUTLINE))
    elif kind == "tower":
        parts.append(rect(x + w / 2 - 1.5, top - 34, 3, 34, OUTLINE))
        parts.append(circle(x + w / 2, top - 36, 3.5, pal["lit"], OUTLINE, 2))
    elif kind == "stepped":
        parts.append(rect(x + w * 0.2, top - 26, w * 0.6, 26, body, OUTLINE))
        parts.append(rect(x + w * 0.6, top - 26, w * 0.2, 26, side))
        parts.append(rect(x + w * 0.2, top - 26, w * 0.6, 26, "none", OUTLINE))
    elif kind == "crane":
        mast = x + w * 0.3
        parts.append(rect(mast - 3, top - 90, 6, 90, "#e0a33a", OUTLINE, 2))
        parts.append(rect(mast - 40, top - 96, w + 50, 6, "#e0a33a", OUTLINE, 2))
        parts.append(rect(x + w + 2, top - 90, 2, 40, OUTLINE))
    body_points = None
    if kind == "ruin":
        jag = [(x, top + rng.uniform(0, 18))]
        steps = max(3, int(w // 14))
        for i in range(1, steps):
            jag.append((x + w * i / steps, top + rng.uniform(-6, 28)))
        jag.append((x + w, top + rng.uniform(0, 18)))
        body_points = [(x, GROUND)] + jag + [(x + w, GROUND)]
        parts.append(polygon(body_points, body))
        shade_left = x + w * 0.75
        parts.append(polygon([(shade_left, GROUND)] + [p for p in jag if p[0] >= shade_left] +
                             [(x + w, GROUND)], side))
    else:
        parts.append(rect(x, top, w, h, body))
        parts.append(rect(x + w * 0.75, top, w * 0.25, h, side))
    lit_paths = []
    win_top = top + (20 if kind == "ruin" else 6)
    dark = windows_path(x, win_top, w, GROUND - win_top - 26, 12, 16, 6, 9, rng, pal["lit_share"], lit_paths)
    if dark:
        parts.append(f'<path d="{"".join(dark)}" fill="{pal["window"]}"/>')
    if lit_paths[0]:
        parts.append(f'<path d="{"".join(lit_paths[0])}" fill="{pal["lit"]}"/>')
    # A door at street level.
    door_w = min(14, w * 0.3)
    parts.append(rect(x + w * 0.35, GROUND - 18, door_w, 18, scaled(body, 0.5), OUTLINE, 2))
    if body_points:
        outline.append(polygon(body_points, "none", OUTLINE, 3.5))
        roof = jag
    else:
        outline.append(rect(x, top, w, h, "none", OUTLINE, 3.5))
        outline.append(rect(x - 3, top - 4, w + 6, 6, scaled(body, 0.65), OUTLINE, 2.5))
        roof = [(x + w * 0.2, top - 4), (x + w * 0.5, top - 4), (x + w * 0.8, top - 4)]
    return "".join(parts + outline), roof, win_top


def far_skyline(pal, rng, low, high, burning=0.0, fire_rng=None):
    """A pale band of silhouettes behind the near buildings; with a burning share, that many of them
    glow with a fire on the roof."""
    shapes = []
    x = -20.0
    colour = mix(pal["far"], pal["sky"], 0.3, int)
    side = scaled(colour, 0.9)
    while x < WIDTH_COVERED + 20:
        w = rng.uniform(30, 70)
        h = rng.uniform(low * 0.9, high * 1.1)
        top = GROUND - h
        svg = rect(x, top, w, h, colour) + rect(x + w * 0.7, top, w * 0.3, h, side)
        if rng.random() < 0.3:
            svg += rect(x + w * 0.45, top - 18, 3, 18, side)
        svg += rect(x, top, w, h, "none", scaled(colour, 0.7), 2)
        left, right = x - 4, x + w + 4
        if fire_rng and fire_rng.random() < burning:
            fx = x + w * fire_rng.uniform(0.25, 0.75)
            r = fire_rng.uniform(36, 60)
            svg = (glow(fx, top, r) + svg +
                   flame(fx, top + 2, fire_rng.uniform(12, 20), fire_rng.uniform(10, 18), fire_rng))
            left, right = min(left, fx - r), max(right, fx + r)
        shapes.append(Shape(left, right, svg))
        x += w + rng.uniform(-8, 6)
    return shapes


def clouds(pal, rng, lift=0.0):
    shapes = []
    x = rng.uniform(0, 200)
    while x < WIDTH_COVERED:
        y = rng.uniform(70, 140) - lift
        puffs = [(x + i * 18 + rng.uniform(-4, 4), y + rng.uniform(-8, 4), rng.uniform(12, 20)) for i in range(4)]
        # Outline first, then the shade, then the light face up and to the left of it.
        under = "".join(circle(px, py, r + 2.5, OUTLINE) for px, py, r in puffs)
        body = "".join(circle(px, py, r, scaled(pal["cloud"], 0.86)) for px, py, r in puffs)
        face = "".join(circle(px - 2, py - 3, r - 3, pal["cloud"]) for px, py, r in puffs)
        left = min(px - r for px, py, r in puffs) - 3
        right = max(px + r for px, py, r in puffs) + 3
        shapes.append(Shape(left, right, under + body + face))
        x += rng.uniform(260, 480)
    return shapes


def stars(pal, rng):
    shapes = []
    for _ in range(pal["stars"] * TILES):
        x = rng.uniform(0, WIDTH_COVERED)
        y = rng.uniform(60, 200)
        r = rng.choice([1.0, 1.0, 1.6])
        shapes.append(Shape(x - 2, x + 2, circle(x, y, r, "#fff6c8")))
    return shapes


def near_skyline(kinds, pal, rng, low, high, burning=0.0, fire_rng=None):
    """The near buildings; with a burning share, that many of them are on fire (drawn by fire_rng, so
    the skyline itself is the same as without fires)."""
    shapes = []
    x = rng.uniform(-30, 0)
    while x < WIDTH_COVERED + 30:
        kind = rng.choice(kinds)
        w = rng.uniform(44, 92)
        h = rng.uniform(low, high)
        # Pushed toward the haze of the horizon, so the level's own bricks stand out in front.
        body = mix(rng.choice(pal["near"]), pal["horizon"], 0.3, int)
        extra = 60 if kind == "crane" else 8
        svg, roof, win_top = building(kind, x, w, h, body, pal, rng)
        if fire_rng and fire_rng.random() < burning:
            shapes.append(burning_building(x, w, svg, roof, win_top, pal, fire_rng))
        else:
            shapes.append(Shape(x - extra, x + w + extra, svg, (x, x + w, GROUND - h - 4)))
        x += w + rng.uniform(6, 30)
    return shapes


def flame(x, base, w, h, rng, lean=0.0):
    """A flame of a few tongues standing on (x, base): red inside the outline, then orange, then a
    yellow heart low down."""
    tongues = rng.choice([2, 3, 3, 4])
    points = [(x - w / 2, base)]
    for i in range(tongues):
        if i:
            points.append((x - w / 2 + w * i / tongues, base - h * rng.uniform(0.25, 0.45)))
        tip = h if i == tongues // 2 else h * rng.uniform(0.5, 0.85)
        points.append((x - w / 2 + w * (i + 0.5) / tongues + lean * tip, base - tip))
    points += [(x + w / 2, base), (x + w * 0.28, base + h * 0.12), (x - w * 0.28, base + h * 0.12)]

    def inner(k):
        return [(x + (px - x) * k, base + (py - base) * k) for px, py in points]
    return (polygon(points, FIRE_RED, OUTLINE, 2.5) + polygon(inner(0.68), FIRE_ORANGE) +
            polygon(inner(0.36), FIRE_YELLOW))


def glow(x, y, r):
    return circle(x, y, r, "url(#glow)")


def plume(x, y, pal, rng):
    """A column of smoke from (x, y) up out of the sky, swelling as it rises and drifting with the
    wind; its foot is lit by the fire below. Returns the svg and its horizontal extent."""
    puffs = []
    r, px, py = 7.0, x, y
    wind = rng.uniform(0.25, 0.6)
    phase = rng.uniform(0, 6.3)
    while py > -20:
        rise = (y - py) / max(y, 1.0)  # 0 at the foot, 1 at the top of the picture
        puffs.append((px + r * 0.3 * math.sin(phase + py / 15), py, r))
        py -= r * 0.6
        px += r * wind * (0.2 + rise)  # straight up off the fire, then bent over by the wind
        r = min(r * 1.2, 30)
    lit = mix(pal["smoke_face"], FIRE_ORANGE, 0.45, int)
    under = "".join(circle(cx, cy, cr + 2.5, OUTLINE) for cx, cy, cr in puffs)
    body = "".join(circle(cx, cy, cr, pal["smoke"]) for cx, cy, cr in puffs)
    face = "".join(circle(cx - 2, cy - 3, cr - 3.5, lit if i < 3 else pal["smoke_face"])
                   for i, (cx, cy, cr) in enumerate(puffs))
    return under + body + face, min(cx - cr for cx, cy, cr in puffs) - 3, max(cx + cr for cx, cy, cr in puffs) + 3


def burning_building(x, w, svg, roof, win_top, pal, rng):
    """A near building on fire: a glow behind it, smoke rising from its roof, flames along the roof
    and licking out of a window or two."""
    fires = rng.sample(roof, min(len(roof), rng.choice([1, 2, 2, 3])))
    back, front = [], []
    for fx, fy in fires:
        back.append(glow(fx, fy - 6, rng.uniform(34, 52)))
    left, right = x - 8, x + w + 8
    smoke = ""
    if rng.random() < 0.65:  # not every fire sends up a column, or the smoke would hide the sky
        sx, sy = max(fires, key=lambda p: -p[1])
        smoke, s_left, s_right = plume(sx, sy - 14, pal, rng)
        left, right = min(left, s_left), max(right, s_right)
    for fx, fy in fires:
        front.append(flame(fx, fy + 4, rng.uniform(16, 26), rng.uniform(18, 30), rng, rng.uniform(0, 0.2)))
    columns = max(1, int((w - 6) // 12))
    for _ in range(rng.choice([0, 1, 2])):
        c = rng.randrange(columns)
        wx = x + (w - columns * 12) / 2 + c * 12 + 6
        wy = win_top + 8 + rng.randrange(3) * 16
        front.append(glow(wx, wy + 2, 16) + flame(wx, wy + 9, 9, 13, rng, 0.15))
    return Shape(left, right, "".join(back) + svg + smoke + "".join(front))


def far_fires(rng, count):
    """Glows and flames on the far skyline, the city burning off toward the horizon."""
    shapes = []
    for _ in range(count):
        x = rng.uniform(0, WIDTH_COVERED)
        y = GROUND - rng.uniform(70, 150)
        svg = glow(x, y, rng.uniform(40, 70)) + flame(x, y + 3, rng.uniform(12, 20), rng.uniform(12, 20), rng)
        shapes.append(Shape(x - 72, x + 72, svg))
    return shapes


def embers(rng, count):
    shapes = []
    for _ in range(count):
        x = rng.uniform(0, WIDTH_COVERED)
        y = rng.uniform(40, 240)
        colour = rng.choice([FIRE_YELLOW, FIRE_ORANGE, FIRE_ORANGE])
        shapes.append(Shape(x - 3, x + 3, circle(x, y, rng.choice([1.2, 1.6, 2.2]), colour)))
    return shapes


def tile_svg(index, sky_parts, shapes, pal, head=""):
    x0 = index * TILE
    width = TILE + OVERLAP
    visible = [s.svg for s in shapes if s.right >= x0 - 4 and s.left <= x0 + width + 4]
    road = "url(#fireroad)" if head else pal["road"]
    street = (rect(0, GROUND, width, 10, pal["walk"]) +
              rect(0, GROUND + 10, width, HEIGHT - GROUND - 10, road) +
              rect(0, GROUND + 10, width, 3, scaled(pal["road"], 0.7)) +
              rect(0, GROUND + 40, width, 4, scaled(pal["road"], 1.25)) +
              rect(0, GROUND - 1.5, width, 3, OUTLINE))
    return document(width, HEIGHT, f'{head}{sky_parts(width)}\n<g transform="translate({-x0} 0)">\n' + "\n".join(visible) +
                    f'\n</g>\n{street}')


def make(name, palette_name, kinds, heights, seed):
    pal = PALETTES[palette_name]
    rng = random.Random(seed)
    low, high = heights

    burning = BURNING.get(name, 0.0)
    fire_rng = random.Random(seed * 31 + 7) if burning else None
    head = FIRE_DEFS if burning else ""
    coastal = name in COASTAL
    sea_rng = random.Random(seed * 31 + 11) if coastal else None

    def sky(width):
        if coastal:
            return sea.sky(pal, width)
        if burning:
            return rect(0, 0, width, GROUND + 2, "url(#firesky)")
        return (rect(0, 0, width, HEIGHT, pal["sky"]) +
                rect(0, 190, width, GROUND - 190, pal["horizon"]))

    sun_x = rng.uniform(260, 420)
    sun_y = 110 if palette_name != "dusk" else 170
    if coastal:  # the sun, and the clouds below, ride clear of the horizon
        sun_y = sea.HORIZON - 48
    sun = Shape(sun_x - 60, sun_x + 60,
                circle(sun_x, sun_y, 46, scaled(pal["sun"], 1.3)) + circle(sun_x, sun_y, 34, pal["sun"], OUTLINE, 3))
    if palette_name == "night":
        sun.svg += circle(sun_x + 14, sun_y - 8, 30, pal["sky"])  # the crescent
    if burning:  # a red sun dimmed by the smoke
        sun = Shape(sun_x - 80, sun_x + 80, glow(sun_x, sun_y, 80) + circle(sun_x, sun_y, 30, "#d8553a", OUTLINE, 3))
    shapes = stars(pal, rng) + [sun] + clouds(pal, rng, sea.CLOUD_LIFT if coastal else 0.0)
    if burning:
        shapes += embers(fire_rng, 40 * TILES)
    far = far_skyline(pal, rng, low * 0.8, high, burning * 0.5, fire_rng)
    near = near_skyline(kinds, pal, rng, low, high, burning, fire_rng)
    if coastal:  # drawn by their own random source, so the near buildings stay what they were
        shore = sea.coast(sea_rng)
        shapes += sea.seascape(sea_rng, pal, sun_x, [s.walls for s in near])
        far = [s for s in far if sea.on_shore(shore, s)]
    shapes += far + near

    base = name.replace("Background", "").lower()
    pictures = []
    for index in range(TILES):
        file_name = f"{base}_{index + 1:02d}.svg"
        pictures.append(pic(OUT.write(file_name, tile_svg(index, sky, shapes, pal, head)), index * TILE, 0))
    return {"frames": 1, "layers": pictures}


def main():
    OUT.clear()
    catalogue = {"// generated by tools/make_backdrops.py": "do not edit by hand"}
    for name, palette_name, kinds, heights, seed in BACKDROPS:
        catalogue[name] = make(name, palette_name, kinds, heights, seed)
    write_catalogue("backdrops.json", catalogue)


if __name__ == "__main__":
    main()
