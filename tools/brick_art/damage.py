"""Damage (frame 2): cracks for stone, splits for wood, shatters for glass, scuffs for metal."""
import math

from svgkit.palette import CITY_INK as INK
from .palette import GEM, GLASS_INSIDE, STEEL, WOOD, WOOD_DARK
from .tiles import rng_for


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
