#!/usr/bin/env python3
"""Writes the art of the level's particles: explosions, smoke, debris, bits, thunder bolts, the
screen flash, bullet impacts, TNT fire and its trail, the collected-item flourish.

Outputs assets/art/particles/*.svg and assets/art/particles.json.
Run: python3 tools/make_particle_art.py

What the particle code relies on (frame counts, where each clip stops, named children) is kept in
CLASS_NOTES below and repeated in particles.json. Every particle is drawn centred on its
registration point, except the flash, whose top-left corner is the view's.

Scale tweens are used sparingly: a picture drawn at a new size is rasterised again. Moving,
turning and fading are free.
"""
import math
import random

from svgkit.files import Folder, write_catalogue
from svgkit.layers import stop_on_each, stops
from svgkit.geometry import scallop
from svgkit.palette import (CITY_INK as INK, FIRE_ORANGE, FIRE_RED, FIRE_WHITE, FIRE_YELLOW, SMOKE_DARK, SMOKE_LIGHT,
                            SMOKE_MID, mix)
from svgkit.polygon_pic import PolygonPic, puff

OUT = Folder("particles")

DUST, DUST_SHADE, DUST_LIGHT = "#ded8cc", "#b3ab9c", "#f4f0e8"

CLASS_NOTES = {
    "ExplosionParticleSprite": "15 frames, stops on 15 (empty); fire 1-8, smoke to 14",
    "MediumExplosionParticleSprite": "24 frames, stops on 24 (empty)",
    "BigExplosionParticleSprite": "15 frames, stops on 15 (empty)",
    "CollectedItemParticleSprite": "10 frames, stops on 10; child clip gfxHandle (frames 1-10) takes the item picture",
    "ThunderParticleSprite": "15 frames, stops on 15 (empty); the bolt runs from x 0 to x 64 along the clip's x axis",
    "FlashParticleSprite": "15 frames, stops on 15 (empty); a white sheet from (0, 0), fading",
    "SmallBulletImpactParticleSprite": "5 frames, stops on 5 (empty)",
    "TntParticleSprite": "2 looks, stops on each: 1 a burning stick, 2 a burning ember",
    "TntParticleSmokeSprite": "8 frames, stops on 8 (empty); child clip gfxHandle (frames 1-8) is a "
                              "TntParticleSprite, to be stopped on the fragment's look",
    "SmokeParticleSprite80": "1 frame, 80 px wide puff", "SmokeParticleSprite40": "1 frame, 40 px wide puff",
    "SmokeParticleSprite20": "1 frame, 20 px wide puff",
    "BrickDebrisParticleSprite": "4 looks, stops on each", "BlueGlassDebrisParticleSprite": "4 looks, stops on each",
    "ConcreteDebrisParticleSprite": "4 looks, stops on each",
    "RedGlassParticleSprite": "3 looks, stops on each", "GreenGlassParticleSprite": "3 looks, stops on each",
    "MetalEnemyParticleSprite": "3 looks, stops on each",
}


def write(name, pic):
    return OUT.write(name, pic.svg())


def centred(pic):
    return {"x": -pic.w / 2, "y": -pic.h / 2}


def num(v):
    return int(v) if float(v).is_integer() else round(v, 2)


# ---------------------------------------------------------------------------------------------
# Shapes

def fireball(size, r, stage, seed):
    """One drawing of the fireball: stage 0 (white-hot) to 1 (burnt out, smoky)."""
    pic = PolygonPic(size, size)
    c = size / 2
    rnd = random.Random(seed)
    ph = rnd.uniform(0, 3)
    bumps = 9 + seed % 3
    outer = FIRE_RED if stage < 0.6 else mix(FIRE_RED, SMOKE_DARK, (stage - 0.6) / 0.4)
    mid = FIRE_ORANGE if stage < 0.5 else mix(FIRE_ORANGE, FIRE_RED, (stage - 0.5) / 0.5)
    inner = FIRE_YELLOW if stage < 0.4 else mix(FIRE_YELLOW, FIRE_ORANGE, min(1, (stage - 0.4) / 0.5))
    pic.poly(scallop(c, c, r + max(1.0, r * 0.06), bumps, ph), INK)
    pic.poly(scallop(c, c, r, bumps, ph), outer)
    pic.poly(scallop(c - r * 0.06, c - r * 0.08, r * 0.8, bumps, ph + 0.4), mid)
    if stage < 0.85:
        pic.poly(scallop(c - r * 0.1, c - r * 0.14, r * 0.56, bumps - 2, ph + 0.9), inner)
    if stage < 0.45:
        pic.poly(scallop(c - r * 0.12, c - r * 0.18, r * 0.3, 7, ph), FIRE_WHITE)
    if stage > 0.55:
        # smoke eating into the ball
        for _ in range(3):
            a = rnd.uniform(0, 2 * math.pi)
            d = r * rnd.uniform(0.45, 0.7)
            pic.poly(scallop(c + d * math.cos(a), c + d * math.sin(a), r * 0.3 * stage, 6, a), SMOKE_DARK, 0.8)
    return pic


def burst(size, r, points=10):
    """The first-frame flash: a white-hot star."""
    pic = PolygonPic(size, size)
    c = size / 2
    glow = pic.rad(c, c, r, [(0, ("#ffffff", 1)), (0.45, ("#fff3a0", 0.9)), (1, ("#ffb02a", 0))])
    pic.circle(c, c, r, glow, n=40)
    pic.star(c, c, r * 0.95, r * 0.42, points, FIRE_YELLOW)
    pic.star(c, c, r * 0.7, r * 0.32, points, FIRE_WHITE, rot=0.1)
    return pic


def layer_keys(element, keys):
    element["keys"] = [{k: num(v) if isinstance(v, (int, float)) and not isinstance(v, bool) else v
                        for k, v in key.items()} for key in keys]
    return element


# ---------------------------------------------------------------------------------------------
# Explosions

def explosion(prefix, radius, frames, fire_frames, smoke_end, puffs, sparks, seed):
    """An explosion clip: a flash, a frame-by-frame fireball, smoke puffs that rise and fade,
    embers thrown out. Every element has left by the last frame, which is empty."""
    size = int(radius * 2 + 8)
    layers = []
    rnd = random.Random(seed)
    # smoke behind the fire, rising and thinning out
    smoke_pics = [write(f"{prefix}_smoke_{i}.svg", puff(int(radius * 1.1), seed=seed + i)) for i in range(2)]
    for i in range(puffs):
        a = 2 * math.pi * i / puffs + rnd.uniform(-0.4, 0.4)
        d = radius * rnd.uniform(0.25, 0.55)
        x, y = d * math.cos(a), d * math.sin(a) * 0.7
        start = max(2, int(fire_frames * 0.45) + rnd.randrange(2))
        rise = radius * rnd.uniform(0.4, 0.8)
        half = radius * 1.1 / 2
        el = {"picture": smoke_pics[i % 2], "frames": [start, smoke_end], "mouse": False}
        layer_keys(el, [
            {"frame": start, "x": x - half, "y": y - half, "alpha": 0.0, "rotation": 0, "tween": True},
            {"frame": start + 2, "alpha": 1.0, "tween": True},
            {"frame": smoke_end, "x": x - half + rnd.uniform(-4, 4), "y": y - half - rise, "alpha": 0.0,
             "rotation": rnd.choice([-20, 20])},
        ])
        layers.append(el)
    # embers, thrown out from behind the fireball
    ember = PolygonPic(8, 8)
    ember.star(4, 4, 3.8, 2.0, 5, INK)
    ember.star(4, 4, 3.0, 1.5, 5, FIRE_ORANGE)
    ember.circle(3.7, 3.7, 1.2, FIRE_YELLOW)
    ember_pic = write(f"{prefix}_ember.svg", ember)
    for i in range(sparks):
        a = 2 * math.pi * i / sparks + rnd.uniform(-0.3, 0.3)
        d = radius * rnd.uniform(1.2, 1.7)
        end = min(frames - 1, fire_frames + 2)
        el = {"picture": ember_pic, "frames": [2, end], "mouse": False}
        layer_keys(el, [
            {"frame": 2, "x": -4 + math.cos(a) * radius * 0.5, "y": -4 + math.sin(a) * radius * 0.5, "alpha": 1.0,
             "rotation": 0, "tween": True},
            {"frame": 4, "x": -4 + math.cos(a) * radius * 1.15, "y": -4 + math.sin(a) * radius * 1.15, "alpha": 1.0,
             "rotation": 60, "tween": True},
            {"frame": end, "x": -4 + math.cos(a) * d, "y": -4 + math.sin(a) * d + radius * 0.35, "alpha": 0.0,
             "rotation": 180},
        ])
        layers.append(el)
    # the fireball, redrawn each frame as it swells and burns out
    growth = [0.45, 0.72, 0.9, 1.0, 1.02, 0.98, 0.9, 0.8, 0.7, 0.6, 0.5, 0.42]
    fire_pics = []
    for f in range(fire_frames):
        g = growth[min(f, len(growth) - 1)] if f < 4 else \
            1.0 - 0.5 * (f - 3) / max(1, fire_frames - 4)
        stage = f / max(1, fire_frames - 1)
        fire_pics.append(write(f"{prefix}_fire_{f + 1:02d}.svg", fireball(size, radius * g, stage, seed + f)))
    layers.append({"sequence": {"pictures": fire_pics, "x": -size / 2, "y": -size / 2, "mouse": False}})
    # the flash of the first frames
    fl = burst(int(radius * 1.6), radius * 0.78)
    flash = {"picture": write(f"{prefix}_flash.svg", fl), "frames": [1, 3], "mouse": False}
    layer_keys(flash, [{"frame": 1, "x": -fl.w / 2, "y": -fl.h / 2, "alpha": 1.0, "tween": True},
                       {"frame": 3, "alpha": 0.0}])
    layers.append(flash)
    return {"frames": frames, "layers": layers, "actions": stops(frames)}


# ---------------------------------------------------------------------------------------------
# The rest

def smoke_puff_class(size, seed):
    pic = puff(size, DUST_SHADE, mix(DUST_SHADE, SMOKE_MID, 0.5), DUST_LIGHT, seed=seed, ink_alpha=0.45)
    # a second, lighter lobe so the puff reads as billowing dust
    c = size / 2
    pic.poly(scallop(c + size * 0.14, c - size * 0.16, size * 0.2, 5, seed, 0.2), DUST, 0.9)
    path = write(f"smoke_{size}.svg", pic)
    return {"frames": 1, "layers": [dict(picture=path, mouse=False, **centred(pic))]}


def chunk(pal, seed, size, kind):
    """A small fragment: a chunk of brick, of concrete, or a shard of glass."""
    pic = PolygonPic(size, size)
    rnd = random.Random(seed)
    c = size / 2
    n = rnd.choice([4, 5, 5, 6])
    pts = []
    for i in range(n):
        a = 2 * math.pi * i / n + rnd.uniform(-0.35, 0.35)
        r = (size / 2 - 0.8) * rnd.uniform(0.6, 1.0) if kind != "shard" else \
            (size / 2 - 0.6) * (1.0 if i % 2 == 0 else rnd.uniform(0.25, 0.45))
        pts.append((c + r * math.cos(a), c + r * math.sin(a)))
    base, shade, light = pal
    fat = [(c + (x - c) * 1.0 + (0.7 if x > c else -0.7), c + (y - c) * 1.0 + (0.7 if y > c else -0.7)) for x, y in pts]
    pic.poly(fat, INK)
    pic.poly(pts, shade)
    pic.poly([(c + (x - c) * 0.75 - 0.5, c + (y - c) * 0.75 - 0.5) for x, y in pts], base)
    if kind == "shard":
        pic.seg(c - size * 0.2, c + size * 0.1, c + size * 0.1, c - size * 0.22, max(0.5, size * 0.08), "#ffffff", 0.9)
    elif kind == "brick":
        pic.seg(pts[0][0], c + 0.3, pts[n // 2][0], c + 0.3, 0.6, "#e8d8b8", 0.8)   # a trace of mortar
    else:
        pic.circle(c + rnd.uniform(-1, 1), c + rnd.uniform(-1, 1), max(0.4, size * 0.06), shade)
    return pic


def looks_class(prefix, pics):
    """One look per frame, each centred on the registration point; the clip holds whichever
    frame it is sent to."""
    layers = []
    for i, p in enumerate(pics):
        layers.append(dict(picture=write(f"{prefix}_{i + 1}.svg", p), frames=i + 1, mouse=False, **centred(p)))
    return {"frames": len(pics), "layers": layers, "actions": stop_on_each(len(pics))}


def metal_bit(seed, size):
    pic = PolygonPic(size, size)
    rnd = random.Random(seed)
    c = size / 2
    kind = seed % 3
    if kind == 0:      # a bent plate with a rivet
        pts = [(1.2, 2.5), (size - 2, 1.2), (size - 1.2, size - 3), (2.5, size - 1.5)]
        pic.poly([(x + (0.7 if x > c else -0.7), y + (0.7 if y > c else -0.7)) for x, y in pts], INK)
        pic.poly(pts, "#56667d")
        pic.poly([(x * 0.85 + 0.3, y * 0.85 + 0.2) for x, y in pts], "#9aabbf")
        pic.circle(c, c, 1.0, INK)
        pic.circle(c - 0.2, c - 0.2, 0.55, "#d8e2ec")
    elif kind == 1:    # a bolt
        pic.box(c - 1.2, 1.2, c + 1.2, size - 1.2, INK)
        pic.box(c - 0.6, 1.8, c + 0.6, size - 1.8, "#8d9db0")
        pic.box(c - 2.8, 0.6, c + 2.8, 3.4, INK)
        pic.box(c - 2.2, 1.2, c + 2.2, 2.8, "#b8c5d4")
        for y in range(4, size - 2, 2):
            pic.box(c - 0.6, y, c + 0.6, y + 0.5, "#56667d")
    else:              # a gear-toothed scrap
        pic.star(c, c, size / 2 - 0.4, size / 2 - 2.2, 6, INK, rot=rnd.uniform(0, 1))
        pic.star(c, c, size / 2 - 1.1, size / 2 - 2.8, 6, "#7f91a8", rot=rnd.uniform(0, 1))
        pic.circle(c, c, size * 0.16, INK)
    return pic


def glass_bit(colour, seed, size):
    base, shade, light = colour
    return chunk((base, shade, light), seed, size, "shard")


def bolt(seed, alpha):
    """A lightning segment from (1, 12) to (65, 12) in its 66x24 box: joins the next bolt 62 px on."""
    pic = PolygonPic(66, 24)
    rnd = random.Random(seed)
    pts = [(1, 12)]
    x = 1
    while x < 58:
        x += rnd.uniform(7, 11)
        pts.append((min(x, 60), 12 + rnd.uniform(-7, 7)))
    pts.append((65, 12))
    pic.polyline(pts, 11.0, "#5fc8ff", 0.28 * alpha)
    pic.polyline(pts, 7.0, "#8fdcff", 0.45 * alpha)
    pic.polyline(pts, 4.6, INK, 0.85 * alpha)
    pic.polyline(pts, 3.4, "#fff6a0", alpha)
    pic.polyline(pts, 1.5, "#ffffff", alpha)
    # a small fork
    i = rnd.randrange(1, len(pts) - 2)
    fx, fy = pts[i]
    fork = [(fx, fy), (fx + 5, fy + rnd.choice([-5, 5])), (fx + 9, fy + rnd.choice([-8, 8]))]
    pic.polyline(fork, 3.0, INK, 0.75 * alpha)
    pic.polyline(fork, 1.6, "#fff6a0", alpha)
    return pic


def impact(frame):
    pic = PolygonPic(14, 14)
    r = [5.6, 6.4, 5.2, 3.4, 0.0][frame - 1]
    if r <= 0:
        return pic
    pic.star(7, 7, r + 0.8, r * 0.35 + 0.5, 6, INK, rot=frame * 0.3)
    pic.star(7, 7, r, r * 0.35, 6, FIRE_YELLOW if frame < 3 else FIRE_ORANGE, rot=frame * 0.3)
    if frame < 3:
        pic.circle(7, 7, r * 0.35, FIRE_WHITE)
    else:
        pic.circle(7, 7, r * 0.45, SMOKE_LIGHT, 0.8)
    return pic


def tnt_fire_look(look):
    """Look 1: a burning stick of the blown crate; look 2: a smaller glowing ember."""
    pic = PolygonPic(14, 14)
    if look == 1:
        pic.poly([(1.0, 6.2), (11.6, 3.4), (13.0, 8.6), (2.4, 11.4)], INK)
        pic.poly([(2.0, 6.9), (11.0, 4.5), (12.0, 8.0), (3.0, 10.4)], "#de3a2c")
        pic.poly([(2.0, 6.9), (11.0, 4.5), (11.4, 5.9), (2.4, 8.3)], "#f6735f")
        pic.poly([(9.4, 4.9), (11.0, 4.5), (12.0, 8.0), (10.4, 8.4)], "#f7c51e")
        pic.poly([(2.0, 6.9), (3.0, 6.6), (4.0, 10.1), (3.0, 10.4)], "#5e120e")
    else:
        pic.circle(7, 7.5, 4.2, INK)
        pic.circle(7, 7.5, 3.4, "#7a1c12")
        pic.circle(6.4, 6.9, 2.0, FIRE_ORANGE)
        pic.circle(6.0, 6.5, 0.9, FIRE_YELLOW)
    return pic


def flame(frame):
    pic = PolygonPic(12, 14)
    rnd = random.Random(300 + frame)
    h = [9.5, 11.0, 8.5, 10.2][frame - 1]
    w = [3.4, 3.0, 3.8, 3.2][frame - 1]
    lean = rnd.uniform(-1.2, 1.2)
    outer = [(6 - w, 12.5), (6 - w * 0.9, 9), (6 + lean - 0.8, 12.5 - h + 1.5), (6 + lean, 12.5 - h),
             (6 + lean + 0.8, 12.5 - h + 1.6), (6 + w * 0.9, 9), (6 + w, 12.5)]
    pic.poly([(x + (0.8 if x > 6 else -0.8), y - 0.6) for x, y in outer], INK, 0.7)
    pic.poly(outer, FIRE_ORANGE)
    pic.poly([(6 - w * 0.55, 12.5), (6 + lean * 0.6, 12.5 - h * 0.62), (6 + w * 0.55, 12.5)], FIRE_YELLOW)
    pic.poly([(6 - w * 0.25, 12.5), (6 + lean * 0.3, 12.5 - h * 0.3), (6 + w * 0.25, 12.5)], FIRE_WHITE)
    return pic


def ring(size, width):
    pic = PolygonPic(size, size)
    c = size / 2
    n = 48
    outer = [(c + (c - 0.5) * math.cos(2 * math.pi * i / n), c + (c - 0.5) * math.sin(2 * math.pi * i / n))
             for i in range(n)]
    inner = [(c + (c - width) * math.cos(2 * math.pi * i / n), c + (c - width) * math.sin(2 * math.pi * i / n))
             for i in range(n)]
    # a ring as a band of quads (no holes in our polygons)
    for i in range(n):
        j = (i + 1) % n
        pic.poly([outer[i], outer[j], inner[j], inner[i]], "#ffe25a")
    return pic


def main():
    OUT.clear()
    cat = {"// about": "Particle clips. " + " | ".join(f"{k}: {v}" for k, v in CLASS_NOTES.items())}

    cat["ExplosionParticleSprite"] = explosion("explosion", 30, 15, 8, 14, puffs=4, sparks=6, seed=11)
    cat["MediumExplosionParticleSprite"] = explosion("explosion_medium", 38, 24, 11, 23, puffs=6, sparks=8, seed=23)
    cat["BigExplosionParticleSprite"] = explosion("explosion_big", 60, 15, 9, 14, puffs=7, sparks=10, seed=37)

    # the collected-item flourish: the item pops up in a ring of light and twinkles away
    rg = ring(48, 4.0)
    ring_el = {"picture": write("collected_ring.svg", rg), "frames": [1, 9], "mouse": False}
    layer_keys(ring_el, [{"frame": 1, "x": -24 * 0.3, "y": -24 * 0.3, "scale": 0.3, "alpha": 1.0, "tween": True},
                         {"frame": 9, "x": -24 * 1.3, "y": -24 * 1.3, "scale": 1.3, "alpha": 0.0}])
    star = PolygonPic(12, 12)
    star.star(6, 6, 5.9, 1.8, 4, INK)
    star.star(6, 6, 4.9, 1.3, 4, "#fff27a")
    star.circle(6, 6, 1.3, "#ffffff")
    star_path = write("collected_star.svg", star)
    layers = [ring_el]
    for i in range(5):
        a = -math.pi / 2 + 2 * math.pi * i / 5
        el = {"picture": star_path, "frames": [2, 9], "mouse": False}
        layer_keys(el, [{"frame": 2, "x": -6 + 8 * math.cos(a), "y": -6 + 8 * math.sin(a), "alpha": 1.0,
                         "tween": True},
                        {"frame": 6, "alpha": 1.0, "tween": True},
                        {"frame": 9, "x": -6 + 28 * math.cos(a), "y": -6 + 28 * math.sin(a) - 6, "alpha": 0.0}])
        layers.append(el)
    handle = {"clip": "CollectedItemParticleHandle", "name": "gfxHandle", "frames": [1, 10], "mouse": False}
    layer_keys(handle, [{"frame": 1, "x": 0, "y": 0, "scale": 1.0, "alpha": 1.0, "tween": True},
                        {"frame": 4, "y": -10, "scale": 1.25, "tween": True},
                        {"frame": 10, "y": -22, "scaleX": 0.3, "scaleY": 0.3, "alpha": 0.0}])
    layers.append(handle)
    cat["CollectedItemParticleSprite"] = {"frames": 10, "layers": layers, "actions": stops(10)}
    cat["CollectedItemParticleHandle"] = {"frames": 1}

    # thunder: three bolt shapes flicker, then fade; each segment spans 64 px of the ray
    bolts = [write(f"thunder_{i + 1}.svg", bolt(500 + i, 1.0)) for i in range(3)]
    faded = [write(f"thunder_fade_{i + 1}.svg", bolt(500 + i, a)) for i, a in enumerate((0.7, 0.45, 0.25))]
    seq = [bolts[0], bolts[1], bolts[2], bolts[0], bolts[1], bolts[2], bolts[1], bolts[0], bolts[2],
           faded[0], faded[1], faded[0], faded[1], faded[2]]
    cat["ThunderParticleSprite"] = {"frames": 15, "layers": [{"sequence": {"pictures": seq, "x": -1, "y": -12,
                                                                           "mouse": False}}],
                                    "actions": stops(15)}

    # the flash: a warm white sheet over the whole view, fading out
    sheet = {"rect": {"width": 2400, "height": 1400, "color": "#fffbe8"}, "frames": [1, 14], "mouse": False}
    layer_keys(sheet, [{"frame": 1, "x": 0, "y": 0, "alpha": 0.95, "tween": True},
                       {"frame": 3, "alpha": 0.8, "tween": True},
                       {"frame": 14, "alpha": 0.0}])
    cat["FlashParticleSprite"] = {"frames": 15, "layers": [sheet], "actions": stops(15)}

    imp = [write(f"impact_{f}.svg", impact(f)) for f in range(1, 5)]
    cat["SmallBulletImpactParticleSprite"] = {"frames": 5, "layers": [{"sequence": {"pictures": imp, "x": -7, "y": -7,
                                                                                    "mouse": False}}],
                                              "actions": stops(5)}

    # TNT fire: two looks, each with a flickering flame on top
    flames = [write(f"tnt_flame_{f}.svg", flame(f)) for f in range(1, 5)]
    cat["TntParticleFlame"] = {"frames": 4, "layers": [{"sequence": {"pictures": flames, "x": -6, "y": -13,
                                                                  "mouse": False}}]}
    looks = [write(f"tnt_fire_{look}.svg", tnt_fire_look(look)) for look in (1, 2)]
    cat["TntParticleSprite"] = {
        "frames": 2,
        "layers": [{"sequence": {"pictures": looks, "x": -7, "y": -7, "mouse": False}},
                   {"clip": "TntParticleFlame", "frames": 1, "x": 3.5, "y": -1.5, "mouse": False},
                   {"clip": "TntParticleFlame", "frames": 2, "x": -0.5, "y": -1.5, "scale": 0.85, "mouse": False}],
        "actions": stop_on_each(2)}
    trail = puff(16, SMOKE_MID, SMOKE_DARK, SMOKE_LIGHT, seed=5, ink_alpha=0.35)
    trail_el = {"picture": write("tnt_trail_smoke.svg", trail), "frames": [1, 7], "mouse": False}
    layer_keys(trail_el, [{"frame": 1, "x": -8 * 0.6, "y": -8 * 0.6, "scale": 0.6, "alpha": 0.8, "tween": True},
                          {"frame": 7, "x": -8 * 1.5, "y": -8 * 1.5 - 6, "scale": 1.5, "alpha": 0.0}])
    handle = {"clip": "TntParticleSprite", "name": "gfxHandle", "frames": [1, 8], "mouse": False}
    layer_keys(handle, [{"frame": 1, "alpha": 0.9, "tween": True}, {"frame": 5, "alpha": 0.0}])
    cat["TntParticleSmokeSprite"] = {"frames": 8, "layers": [trail_el, handle], "actions": stops(8)}

    cat["SmokeParticleSprite80"] = smoke_puff_class(80, 1)
    cat["SmokeParticleSprite40"] = smoke_puff_class(40, 2)
    cat["SmokeParticleSprite20"] = smoke_puff_class(20, 3)

    brick = ("#b9553c", "#8e3b2a", "#d87559")
    concrete = ("#b4afa3", "#8a857a", "#d4d0c6")
    blue_glass = ("#9fd8fb", "#4f95d8", "#e6f7ff")
    cat["BrickDebrisParticleSprite"] = looks_class("debris_brick", [chunk(brick, 40 + i, s, "brick")
                                                                     for i, s in enumerate((7, 9, 10, 12))])
    cat["ConcreteDebrisParticleSprite"] = looks_class("debris_concrete", [chunk(concrete, 50 + i, s, "concrete")
                                                                           for i, s in enumerate((7, 9, 10, 12))])
    cat["BlueGlassDebrisParticleSprite"] = looks_class("debris_blue_glass", [glass_bit(blue_glass, 60 + i, s)
                                                                              for i, s in enumerate((7, 9, 10, 12))])
    cat["RedGlassParticleSprite"] = looks_class("bit_red_glass", [glass_bit(("#ff7a6a", "#c8281e", "#ffd0c8"), 70 + i, s)
                                                                  for i, s in enumerate((7, 9, 11))])
    cat["GreenGlassParticleSprite"] = looks_class("bit_green_glass", [glass_bit(("#8cf08a", "#2e9e3a", "#dcffd8"),
                                                                                80 + i, s)
                                                                      for i, s in enumerate((7, 9, 11))])
    cat["MetalEnemyParticleSprite"] = looks_class("bit_metal", [metal_bit(i, s) for i, s in enumerate((9, 10, 11))])

    write_catalogue("particles.json", cat)


if __name__ == "__main__":
    main()
