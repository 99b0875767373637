"""Wall textures. Each draws a whole tile of its pattern; the pattern repeats every tile, so any
two tiles of one texture meet seamlessly. Mortar and joint lines fall on tile edges as half lines."""
from svgkit.palette import mix
from .tiles import rng_for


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
