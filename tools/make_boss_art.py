#!/usr/bin/env python3
"""Writes the art of the last level's boss, the hovering war machine, into assets/art/boss and its
catalogue assets/art/boss.json. Run: python3 tools/make_boss_art.py

Conventions the game relies on:
- BossEnemySprite is registered at the boss's point and faces left; its physics body is a circle of
  radius 25 centred at (26, 62), which the hull covers. Laser volleys leave the lens at (16, 64),
  flies leave the launch tube's mouth at (56, 112); nothing is drawn right of x 84 or below y 148.
- Its named children, back to front: `fire` (the jets, looping), `platform` (the hover deck, looping),
  `tube` (17 frames: 1 shut, 2 to 16 the hatch opening and the fly rising, 17 open), `body` (4 hull
  states: intact, dented, cracked, wrecked; no actions, the game sends it to each), `light` (15
  frames: 1 and 15 dark, 2 to 9 charging, 10 the flash, 11 to 14 dying away) and `shape` (the hurt
  highlight, hidden and transparent until the game shows it).

House style: bold dark outlines, flat colours with one shade. Only paths, basic shapes, solid
fills and gradients: the game's SVG reader draws nothing else.
"""
import math
import random

from svgkit.files import Canvas, Folder, write_catalogue
from svgkit.layers import clip
from svgkit.palette import (FIRE_ORANGE, FIRE_RED, FIRE_WHITE, FIRE_YELLOW, INK, RED, RED_SHADE, SMOKE_LIGHT,
                            SMOKE_MID, STEEL, STEEL_LIGHT, STEEL_SHADE, YELLOW, YELLOW_SHADE, mix)
from svgkit.shapes import Pen, num

OUT = Folder("boss")

PEN = Pen(INK, 2.4, rounded=True)
rect, circle, ellipse, poly, path = PEN.rect, PEN.circle, PEN.ellipse, PEN.poly, PEN.path

# The war machine's paint: a bruised plum armour with hazard-yellow trim and a hot red eye.
ARMOUR, ARMOUR_SHADE = "#7a5a9e", "#533a74"
TRIM, TRIM_SHADE = YELLOW, YELLOW_SHADE
GUN, GUN_SHADE = "#5d6479", "#3d4254"
EYE, EYE_SHADE = "#ff5a4a", "#b52a24"
LASER, LASER_HOT = "#ff70e6", "#ffe0fa"   # the boss bullets' magenta
SOOT = "#2a1f24"
WHITE = "#ffffff"

# Everything is drawn on one box in the clip's coordinates, so the children line up by construction.
LEFT, TOP, WIDTH, HEIGHT = -22, -14, 108, 164
HULL = (30, 58, 40, 36)           # centre and radii of the armoured pod
LENS = (12, 64)                   # the laser lens; the volley leaves at (16, 64)
TUBE_X, TUBE_MOUTH = 56, 112      # the launch tube and its mouth
JETS = (6, 30)                    # the thrusters under the deck


def canvas(name):
    return Canvas(OUT, name, LEFT, TOP, WIDTH, HEIGHT)


def opacity(a):
    return f' opacity="{num(a)}"'


def radial(gid, stops_):
    s = "".join(f'<stop offset="{o}%" stop-color="{c}" stop-opacity="{num(a)}"/>' for o, c, a in stops_)
    return f'<radialGradient id="{gid}" cx="50%" cy="50%" r="50%">{s}</radialGradient>'


def crack(points, width=1.2):
    d = "M" + " L".join(f"{num(x)},{num(y)}" for x, y in points)
    return path(d, "none", WHITE, width + 1.4, extra=opacity(0.6)) + path(d, "none", INK, width)


def scorch(cx, cy, r, seed):
    rnd = random.Random(seed)
    points = []
    for i in range(14):
        a = 2 * math.pi * i / 14
        rr = r * (rnd.uniform(0.75, 1.0) if i % 2 == 0 else rnd.uniform(0.45, 0.7))
        points.append((cx + rr * math.cos(a), cy + rr * math.sin(a) * 0.8))
    return poly(points, SOOT, None, extra=opacity(0.6))


def rivets(points):
    return "".join(circle(x, y, 1.1, STEEL_LIGHT, INK, 0.8) for x, y in points)


# ----------------------------------------------------------------------------- the hull

def hull_outline():
    cx, cy, rx, ry = HULL
    return (f"M{cx - rx},{cy} C{cx - rx},{cy - ry * 0.9} {cx - rx * 0.4},{cy - ry} {cx + rx * 0.2},{cy - ry} "
            f"C{cx + rx * 0.9},{cy - ry} {cx + rx},{cy - ry * 0.5} {cx + rx},{cy} "
            f"C{cx + rx},{cy + ry * 0.7} {cx + rx * 0.6},{cy + ry} {cx},{cy + ry} "
            f"C{cx - rx * 0.7},{cy + ry} {cx - rx},{cy + ry * 0.6} {cx - rx},{cy} Z")


def hull(state):
    """State 1 intact, 2 dented, 3 cracked and smoking, 4 wrecked and burnt."""
    cx, cy, rx, ry = HULL
    burnt = (lambda c: mix(c, "#3a2a2e", 0.35)) if state == 4 else (lambda c: c)
    b = ""
    # The tower on top: an antenna with a warning lamp and two exhaust stacks.
    b += path(f"M{cx + 10},{cy - ry} L{cx + 14},{cy - ry - 14}", "none", INK, 4) + \
        path(f"M{cx + 10},{cy - ry} L{cx + 14},{cy - ry - 14}", "none", STEEL, 1.8)
    lamp = RED if state < 4 else SOOT
    b += circle(cx + 14, cy - ry - 15, 3, lamp, INK, 1.4)
    for sx in (cx + 22, cx + 30):
        b += rect(sx - 3.5, cy - ry - 6, 7, 10, 1.5, burnt(GUN), INK, 1.8)
        b += rect(sx - 4.5, cy - ry - 8, 9, 3.5, 1.2, burnt(GUN_SHADE), INK, 1.4)
    # The pod: its shade, the lit plate and the hazard belt.
    b += path(hull_outline(), burnt(ARMOUR_SHADE), None)
    b += ellipse(cx - 4, cy - 6, rx - 6, ry - 8, burnt(ARMOUR), None)
    b += path(f"M{cx - rx + 2},{cy + 12} C{cx - rx * 0.4},{cy + 20} {cx + rx * 0.4},{cy + 20} {cx + rx - 1},{cy + 10} "
              f"L{cx + rx - 3},{cy + 19} C{cx + rx * 0.4},{cy + 28} {cx - rx * 0.4},{cy + 28} {cx - rx + 6},{cy + 21} Z",
              burnt(TRIM), INK, 1.6)
    for i in range(6):  # hazard stripes across the belt
        x = cx - rx + 12 + i * 11
        b += poly([(x, cy + 16 + (i % 2)), (x + 4, cy + 16), (x - 1, cy + 26), (x - 5, cy + 25)], burnt(INK), None,
                  extra=opacity(0.8))
    b += path(hull_outline(), "none", INK, 2.8)
    # Armour seams and rivets.
    b += path(f"M{cx + 6},{cy - ry + 2} C{cx + 12},{cy - 10} {cx + 12},{cy + 4} {cx + 8},{cy + 15}", "none",
              INK, 1.4, extra=opacity(0.7))
    b += rivets([(cx + 16, cy - 22), (cx + 20, cy - 8), (cx + 20, cy + 6), (cx - 20, cy - 24), (cx + 30, cy - 12)])
    # The face: a heavy brow over a slanted, angry visor looking left.
    b += path(f"M{cx - rx + 4},{cy - 20} L{cx - 2},{cy - 12} L{cx},{cy - 20} L{cx - rx + 10},{cy - 28} Z",
              burnt(GUN), INK, 2)
    visor = f"M{cx - rx + 6},{cy - 15} L{cx - 4},{cy - 8} L{cx - 6},{cy + 2} L{cx - rx + 4},{cy - 2} Z"
    b += path(visor, SOOT, INK, 2)
    if state < 4:
        glow = EYE if state < 3 else EYE_SHADE
        b += path(f"M{cx - rx + 8},{cy - 12} L{cx - 7},{cy - 7} L{cx - 8},{cy - 1} L{cx - rx + 7},{cy - 4} Z",
                  glow, None)
        b += circle(cx - 16, cy - 6, 3.4, FIRE_YELLOW, INK, 1.2)   # the pupil, turned toward the monster
        b += path(f"M{cx - rx + 9},{cy - 11} L{cx - 12},{cy - 8}", "none", WHITE, 1.3, extra=opacity(0.7))
    else:
        b += crack([(cx - rx + 7, cy - 12), (cx - 20, cy - 6), (cx - 14, cy - 9), (cx - 8, cy - 2)], 1.1)
    # The lens mount the laser shines from.
    b += circle(LENS[0], LENS[1], 8, burnt(GUN_SHADE), INK, 2.2)
    # The shoulder of the launch tube on the right.
    b += rect(TUBE_X - 9, cy + 22, 18, 12, 3, burnt(GUN), INK, 2)
    # Wear by state.
    if state >= 2:
        b += path(f"M{cx + 18},{cy - 20} c3,2 5,1 6,4 c-2,3 -6,2 -7,-1 Z", burnt(ARMOUR_SHADE), INK, 1.3)
        b += crack([(cx + 2, cy - 26), (cx + 6, cy - 20), (cx + 4, cy - 16)], 1)
        b += circle(cx - 8, cy + 8, 1.6, SOOT, None) + circle(cx + 24, cy + 4, 1.4, SOOT, None)
    if state >= 3:
        b += scorch(cx + 16, cy - 2, 9, 31)
        b += crack([(cx + 10, cy - 10), (cx + 16, cy - 2), (cx + 13, cy + 6), (cx + 20, cy + 12)], 1.3)
        b += crack([(cx + 16, cy - 2), (cx + 25, cy - 5)], 1.1)
        for i, (px, py, r) in enumerate(((cx + 22, cy - ry - 2, 4), (cx + 27, cy - ry - 9, 5.5), (cx + 20, cy - ry - 16, 3.5))):
            b += circle(px, py, r, SMOKE_MID if i % 2 == 0 else SMOKE_LIGHT, INK, 1.1, extra=' stroke-opacity="0.5"')
    if state >= 4:
        b += scorch(cx - 10, cy + 12, 10, 41) + scorch(cx + 2, cy - 24, 8, 43)
        b += crack([(cx - 20, cy + 4), (cx - 12, cy + 14), (cx - 2, cy + 12), (cx + 2, cy + 22)], 1.4)
        for px, py in ((cx + 8, cy + 4), (cx - 26, cy + 10), (cx + 28, cy - 20)):
            b += circle(px, py, 2.6, SOOT, INK, 1) + circle(px, py, 1, FIRE_ORANGE, None)
        b += path(f"M{cx + 14},{cy - 4} l3,-6 l1,5 l4,-3", "none", FIRE_YELLOW, 1.4)   # sparks
    return canvas(f"body_{state}.svg").save(b)


def highlight():
    """The hurt flash: the hull's silhouette in white."""
    return path(hull_outline(), WHITE, None, extra=opacity(0.85))


# ----------------------------------------------------------------------------- the laser

def light(frame):
    """1 and 15 dark, 2 to 9 charging, 10 the flash, 11 to 14 dying away."""
    x, y = LENS
    if frame in (1, 15):
        power = 0.0
    elif frame <= 9:
        power = (frame - 1) / 9
    elif frame == 10:
        power = 1.4
    else:
        power = 1.0 - (frame - 10) / 5
    b = circle(x, y, 5.5, mix("#5a2a58", LASER, min(power, 1.0)), INK, 1.8)
    if power > 0:
        b += circle(x, y, 6 + 10 * min(power, 1.0), "url(#halo)", None)
        b += circle(x, y, 2 + 2.5 * min(power, 1.0), LASER_HOT, None)
        # Sparks drawn in toward the lens while it charges, a star when it fires.
        spikes = 8 if frame == 10 else 4
        reach = 22 if frame == 10 else 8 + 6 * power
        for i in range(spikes):
            a = math.radians(i * 360 / spikes + frame * 17)
            d = (f"M{num(x + 4 * math.cos(a))},{num(y + 4 * math.sin(a))} "
                 f"L{num(x + reach * math.cos(a))},{num(y + reach * math.sin(a))}")
            b += path(d, "none", LASER, 3 if frame == 10 else 1.6) + path(d, "none", LASER_HOT, 1)
    if frame == 10:
        b += ellipse(x - 12, y, 14, 4, LASER_HOT, LASER, 1.4)
    b += path(f"M{x - 3},{y - 2.4} L{x - 1},{y - 3.4}", "none", WHITE, 1.2)
    gradients = [radial("halo", [(0, LASER_HOT, 0.9), (50, LASER, 0.5), (100, LASER, 0)])]
    return canvas(f"light_{frame:02d}.svg").save(b, gradients)


# ----------------------------------------------------------------------------- the launch tube

def tube(frame):
    """1 shut, 2 to 16 the hatch sliding open while a green glow rises, 17 wide open with a puff."""
    cy = HULL[1] + 30
    x0 = TUBE_X - 8
    opened = 0.0 if frame == 1 else min(1.0, (frame - 1) / 15)
    b = rect(x0, cy, 16, TUBE_MOUTH - cy, 2, GUN, INK, 2.2)
    b += rect(x0 + 2, cy + 2, 4, TUBE_MOUTH - cy - 4, 1.5, GUN_SHADE, None)
    for ry in (cy + 5, cy + 13):
        b += rect(x0 - 1.5, ry, 19, 3.5, 1, TRIM, INK, 1.3)
    # The mouth, shown from below, and the two hatch halves that slide apart.
    b += ellipse(TUBE_X, TUBE_MOUTH, 9, 3.6, SOOT, INK, 2)
    if opened > 0:
        b += ellipse(TUBE_X, TUBE_MOUTH, 7 * opened, 2.6 * opened, "#8cf08a", None, extra=opacity(0.4 + 0.5 * opened))
    gap = 8 * opened
    b += path(f"M{TUBE_X - 9},{TUBE_MOUTH} L{TUBE_X - gap},{TUBE_MOUTH - 2} L{TUBE_X - gap},{TUBE_MOUTH + 3} Z",
              RED, INK, 1.3)
    b += path(f"M{TUBE_X + 9},{TUBE_MOUTH} L{TUBE_X + gap},{TUBE_MOUTH - 2} L{TUBE_X + gap},{TUBE_MOUTH + 3} Z",
              RED_SHADE, INK, 1.3)
    # A warning lamp that blinks faster as the launch nears.
    lit = frame > 1 and (frame % 2 == 0 or frame > 12)
    b += circle(TUBE_X + 10, cy + 1, 2.4, FIRE_YELLOW if lit else YELLOW_SHADE, INK, 1.1)
    if frame == 17:
        for i, (px, py, r) in enumerate(((TUBE_X - 6, TUBE_MOUTH + 6, 4), (TUBE_X + 6, TUBE_MOUTH + 7, 4.5),
                                         (TUBE_X, TUBE_MOUTH + 10, 5))):
            b += circle(px, py, r, SMOKE_LIGHT if i != 1 else SMOKE_MID, INK, 1, extra=' stroke-opacity="0.5"')
    return canvas(f"tube_{frame:02d}.svg").save(b)


# ----------------------------------------------------------------------------- the deck and its jets

def platform(look):
    """The hover deck under the pod; its running lights chase along it, one step per look."""
    cx, cy = HULL[0], HULL[1] + HULL[3]
    b = path(f"M{cx - 46},{cy + 4} L{cx + 46},{cy + 4} L{cx + 38},{cy + 16} L{cx - 38},{cy + 16} Z",
             GUN_SHADE, INK, 2.4)
    b += path(f"M{cx - 44},{cy + 4} L{cx + 44},{cy + 4} L{cx + 41},{cy + 9} L{cx - 41},{cy + 9} Z", GUN, None)
    b += rect(cx - 34, cy - 2, 68, 7, 2, STEEL_SHADE, INK, 2)
    b += rect(cx - 32, cy - 1.5, 64, 2.5, 1, STEEL, None)
    for i in range(7):
        lx = cx - 36 + i * 12
        on = (i - look) % 4 == 0
        b += circle(lx, cy + 12, 2.2, FIRE_YELLOW if on else YELLOW_SHADE, INK, 1)
    for jx in JETS:  # the nozzles
        b += path(f"M{jx - 6},{cy + 15} L{jx + 6},{cy + 15} L{jx + 8},{cy + 24} L{jx - 8},{cy + 24} Z",
                  STEEL_SHADE, INK, 2)
        b += rect(jx - 8.5, cy + 22, 17, 3.5, 1, GUN, INK, 1.4)
    b += path(f"M{cx - 40},{cy + 6} L{cx - 30},{cy + 6}", "none", STEEL_LIGHT, 1.4)
    return canvas(f"platform_{look + 1}.svg").save(b)


def fire(look):
    """The two jets' flames, flickering over three looks."""
    top = HULL[1] + HULL[3] + 25
    length = (20, 26, 23)[look]
    b = ""
    for k, jx in enumerate(JETS):
        h = length - 3 * k + (2 if (look + k) % 2 else 0)
        w = 7 + (look % 2)
        outer = (f"M{jx - w},{top} C{jx - w},{top + h * 0.5} {jx - 2},{top + h * 0.8} {jx},{top + h} "
                 f"C{jx + 2},{top + h * 0.8} {jx + w},{top + h * 0.5} {jx + w},{top} Z")
        inner = (f"M{jx - w * 0.5},{top} C{jx - w * 0.5},{top + h * 0.4} {jx - 1},{top + h * 0.55} {jx},{top + h * 0.65} "
                 f"C{jx + 1},{top + h * 0.55} {jx + w * 0.5},{top + h * 0.4} {jx + w * 0.5},{top} Z")
        b += path(outer, FIRE_ORANGE, INK, 1.8) + path(inner, FIRE_YELLOW, None)
        b += ellipse(jx, top + 2, w * 0.35, 2, FIRE_WHITE, None)
        b += circle(jx + (look - 1) * 3, top + h + 3, 1.4, FIRE_RED, None)
    return canvas(f"fire_{look + 1}.svg").save(b)


# ----------------------------------------------------------------------------- the catalogue

def animation(layers):
    return {"frames": len(layers), "layers": [dict(layer, frames=i + 1, mouse=False) for i, layer in enumerate(layers)]}


def main():
    OUT.clear()
    cat = {"// written by tools/make_boss_art.py": "edit the script, not this file"}
    cat["BossLightSprite"] = animation([light(f) for f in range(1, 16)])
    cat["BossTubeSprite"] = animation([tube(f) for f in range(1, 18)])
    cat["BossBodySprite"] = animation([hull(s) for s in range(1, 5)])
    cat["BossPlatformSprite"] = animation([platform(look) for look in range(4)])
    cat["BossFireSprite"] = animation([fire(look) for look in range(3)])
    shape = canvas("shape.svg").save(highlight())
    cat["BossEnemySprite"] = {"frames": 1, "layers": [
        clip("BossFireSprite", name="fire", mouse=False),
        clip("BossPlatformSprite", name="platform", mouse=False),
        clip("BossTubeSprite", name="tube", mouse=False),
        clip("BossBodySprite", name="body", mouse=False),
        clip("BossLightSprite", name="light", mouse=False),
        dict(shape, name="shape", alpha=0, visible=False, mouse=False),
    ]}
    write_catalogue("boss.json", cat)


if __name__ == "__main__":
    main()
