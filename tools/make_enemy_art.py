#!/usr/bin/env python3
"""Writes the art of the enemies, their bullets, the items they drop and their dark smoke into
assets/art/enemies and its catalogue assets/art/enemies.json. Run: python3 tools/make_enemy_art.py

Conventions the game relies on:
- Every enemy clip (HeliEnemySprite, SmallHeliEnemySprite, SmallTankEnemySprite, FlyEnemySprite,
  MissileHeliEnemySprite) is registered at its body's origin and faces left. Its child `gfxHandle`
  (the one mirrored by facing) stops on frame 1 (intact) and frame 2 (hit); each frame holds an
  inner child `gfxHandle`, the running animation (rotors, wings, tracks). The tank's inner child
  of frame 1 has exactly 8 frames: its tracks roll one step forward (to the right) per frame.
- Muzzles sit where the shots leave: helicopter (-32, 9), small helicopter (-8, 6), tank
  (-30, -18) along a barrel turned 12 degrees up, fly (0, 14). The heavy helicopter draws
  nothing below its hull (y 16) but the hook, whose ring is at (0, 19.6): its missile hangs there.
- Each *BrokenParticleSprite stops on frame 1 (front, left half) and frame 2 (back, right half),
  but the fly's and the tank's the other way round (1 back, 2 front: the game throws their frame 2
  to the left); each half is drawn round its own centre, so it tumbles about it.
- Bullets are drawn round their centre; rockets and shells point left (the code turns them).
- ItemSprite is registered at the item's point and stops on 16 energy, 17 bomb, 18 thunder and
  19 magnet (frames 1 to 15 show the energy item).
- DarkSmokeParticleSprite stops on frame 1 and frame 2, two looks of a puff.

House style: bold dark outlines, flat colours with one shade. Only paths, basic shapes, solid
fills and gradients: the game's SVG reader draws nothing else.
"""
import math
import random

from svgkit.files import Canvas, Folder, write_catalogue
from svgkit.layers import clip, pic, sequence, stops
from svgkit.palette import (BLUE, BLUE_SHADE, FIRE_ORANGE, FIRE_WHITE, FIRE_YELLOW, GREEN, GREEN_SHADE, INK, ORANGE,
                            ORANGE_SHADE, PURPLE, PURPLE_SHADE, RED, RED_SHADE, SMOKE_LIGHT, SMOKE_MID, STEEL,
                            STEEL_LIGHT, STEEL_SHADE, YELLOW, mix)
from svgkit.polygon_pic import puff
from svgkit.screen import bomb_icon, energy_icon, round_button, thunder_icon
from svgkit.shapes import Pen, group, num

OUT = Folder("enemies")

# The props' hand: the menus' ink with every join and end rounded.
PEN = Pen(INK, 2.0, rounded=True)
rect, circle, ellipse, poly, path, line = PEN.rect, PEN.circle, PEN.ellipse, PEN.poly, PEN.path, PEN.line

# Enemy paint: one colour and its shade per kind, so each reads at a glance.
OLIVE, OLIVE_SHADE = "#a4b04e", "#76812f"          # helicopter
SAND, SAND_SHADE = "#e0bb68", "#b38b3c"            # tank
GREY, GREY_SHADE = "#8f9ab2", "#66708c"            # heavy helicopter
FLY, FLY_SHADE = "#9a7ad8", "#6c4fae"              # robot fly
GUN, GUN_SHADE = "#5d6479", "#3d4254"              # gun metal, tracks, blades
# The glass is the colour of the bits it shatters into (RedGlass/GreenGlassParticleSprite).
GLASS, GLASS_SHADE, GLASS_LIGHT = "#ff7a6a", "#c8281e", "#ffd0c8"
EYE, EYE_SHADE, EYE_LIGHT = "#8cf08a", "#2e9e3a", "#dcffd8"
WHITE = "#ffffff"
SOOT = "#2a1f24"


def burnt(color):
    """The hit look's paint: every colour scorched a little darker."""
    return mix(color, "#3a2a2e", 0.3)


def tone(hurt):
    return burnt if hurt else (lambda color: color)


def animation(pictures, each=1):
    """A looping clip showing each picture for `each` frames; the pictures share one box."""
    first = pictures[0]
    return {"frames": len(pictures) * each, "layers": [
        sequence([p["picture"] for p in pictures], each=each, x=first["x"], y=first["y"], mouse=False)]}


def opacity(a):
    return f' opacity="{num(a)}"'


# ----------------------------------------------------------------------------- shared wear and parts

def blob(cx, cy, r, seed, bumps=7):
    rnd = random.Random(seed)
    points = []
    for i in range(bumps * 2):
        a = 2 * math.pi * i / (bumps * 2) + rnd.uniform(-0.15, 0.15)
        rr = r * (rnd.uniform(0.75, 1.0) if i % 2 == 0 else rnd.uniform(0.45, 0.7))
        points.append((cx + rr * math.cos(a), cy + rr * math.sin(a) * 0.8))
    return points


def scorch(cx, cy, r, seed):
    """A sooty burn with a darker heart."""
    return (poly(blob(cx, cy, r, seed), SOOT, None, extra=opacity(0.55)) +
            poly(blob(cx, cy, r * 0.55, seed + 1), SOOT, None, extra=opacity(0.7)))


def hole(cx, cy, r=1.3):
    """A bullet hole punched through the plating."""
    return circle(cx, cy, r + 0.6, SOOT, None, extra=opacity(0.35)) + circle(cx, cy, r * 0.7, SOOT, None)


def crack(points, width=1.0):
    d = "M" + " L".join(f"{num(x)},{num(y)}" for x, y in points)
    return path(d, "none", WHITE, width + 1.2, extra=opacity(0.7)) + path(d, "none", INK, width)


def smoke_wisp(x, y, s=1.0):
    """Two grey puffs curling up off a wound."""
    return (circle(x, y, 2.6 * s, SMOKE_MID, INK, 1.1, extra=' stroke-opacity="0.5"') +
            circle(x + 2.4 * s, y - 3.6 * s, 3.2 * s, SMOKE_MID, INK, 1.1, extra=' stroke-opacity="0.5"') +
            circle(x + 1.6 * s, y - 4.4 * s, 1.4 * s, SMOKE_LIGHT, None))


def flame(x, y, h, lean, look, w=2.6):
    """A small flame licking up from (x, y); look 0 or 1 flickers it."""
    w = w if look == 0 else w * 0.8
    h = h if look == 0 else h * 1.2
    tip = (x + lean, y - h)
    outer = (f"M{num(x - w)},{num(y)} C{num(x - w)},{num(y - h * 0.5)} {num(tip[0] - 1)},{num(tip[1] + h * 0.3)} "
             f"{num(tip[0])},{num(tip[1])} C{num(tip[0] + 1.2)},{num(tip[1] + h * 0.4)} {num(x + w)},{num(y - h * 0.4)} "
             f"{num(x + w)},{num(y)} Z")
    inner = (f"M{num(x - w * 0.5)},{num(y)} C{num(x - w * 0.5)},{num(y - h * 0.35)} {num(x + lean * 0.5)},{num(y - h * 0.45)} "
             f"{num(x + lean * 0.55)},{num(y - h * 0.6)} C{num(x + w * 0.6)},{num(y - h * 0.3)} {num(x + w * 0.5)},{num(y)} Z")
    return path(outer, FIRE_ORANGE, INK, 1.2) + path(inner, FIRE_YELLOW, None)


def zigzag(x0, y0, x1, y1, teeth, depth, seed):
    """The points of a torn edge from (x0, y0) to (x1, y1), teeth sticking out either side."""
    rnd = random.Random(seed)
    dx, dy = x1 - x0, y1 - y0
    length = math.hypot(dx, dy)
    nx, ny = -dy / length, dx / length
    points = []
    for i in range(1, teeth * 2):
        t = i / (teeth * 2) + rnd.uniform(-0.03, 0.03)
        d = depth * (1 if i % 2 else -1) * rnd.uniform(0.5, 1.0)
        points.append((x0 + dx * t + nx * d, y0 + dy * t + ny * d))
    return points


def torn(points):
    return " ".join(f"L{num(x)},{num(y)}" for x, y in points)


def torn_cap(x0, y0, x1, y1, back, seed, teeth=3, depth=1.4):
    """A burnt patch over a break: torn along (x0, y0)-(x1, y1), straight `back` px further in x."""
    return path(f"M{num(x0 + back)},{num(y0)} L{num(x0)},{num(y0)} {torn(zigzag(x0, y0, x1, y1, teeth, depth, seed))} "
                f"L{num(x1)},{num(y1)} L{num(x1 + back)},{num(y1)} Z", SOOT, INK, 1.2)


def wires(x, y, toward):
    """Cut cables poking out of a torn end, toward -1 (left) or +1 (right)."""
    s = toward
    return (path(f"M{num(x)},{num(y - 2)} C{num(x + 3 * s)},{num(y - 3)} {num(x + 4 * s)},{num(y - 5)} {num(x + 6 * s)},{num(y - 4)}",
                 "none", RED, 1.1) +
            path(f"M{num(x)},{num(y + 1)} C{num(x + 2 * s)},{num(y + 2)} {num(x + 4 * s)},{num(y + 1)} {num(x + 5 * s)},{num(y + 3)}",
                 "none", YELLOW, 1.1) +
            circle(x + 6 * s, y - 4, 0.9, FIRE_YELLOW, None) + circle(x + 5 * s, y + 3, 0.7, FIRE_WHITE, None))


def glass_shine(d):
    return path(d, GLASS_LIGHT, None, extra=opacity(0.85))


def rotor(cx, cy, radius, squash, angle, blade=GUN):
    """A two-blade rotor seen from the side: a faint disc and the blades at the given turn,
    with a ghost of the blades a little behind them for speed."""
    def blades(a, width, extra_op):
        c, s = math.cos(math.radians(a)), math.sin(math.radians(a))
        tip, tail = (cx + radius * c, cy + squash * s), (cx - radius * c, cy - squash * s)
        if extra_op < 1:
            return path(f"M{num(tail[0])},{num(tail[1])} L{num(tip[0])},{num(tip[1])}", "none", blade, width,
                        extra=opacity(extra_op))
        return line([tail, tip], blade, width, INK, 1.0)
    disc = ellipse(cx, cy, radius, squash + 0.6, WHITE, INK, 0.8, extra=' fill-opacity="0.3" stroke-opacity="0.35"')
    return (disc + blades(angle - 30, 3.2, 0.25) + blades(angle, 1.6, 1) +
            rect(cx - 2.4, cy - 1.4, 4.8, 2.8, 1.2, STEEL_SHADE, INK, 1.1))


def side_rotor(cx, cy, radius, angle, blade=GUN):
    """A tail rotor turning in the picture's plane."""
    def blades(a, width, op):
        c, s = math.cos(math.radians(a)), math.sin(math.radians(a))
        d = f"M{num(cx - radius * c)},{num(cy - radius * s)} L{num(cx + radius * c)},{num(cy + radius * s)}"
        if op < 1:
            return path(d, "none", blade, width, extra=opacity(op))
        return path(d, "none", INK, width + 2) + path(d, "none", blade, width)
    disc = circle(cx, cy, radius, WHITE, INK, 0.8, extra=' fill-opacity="0.3" stroke-opacity="0.35"')
    return disc + blades(angle - 35, 2.6, 0.25) + blades(angle, 1.3, 1) + circle(cx, cy, 1.3, STEEL, INK, 0.9)


def bent_rotor(cx, cy, blades):
    """A stopped, wrecked rotor: each blade a bent line of points relative to the hub."""
    b = "".join(line([(cx + x, cy + y) for x, y in blade], GUN, 1.6, INK, 1.0) for blade in blades)
    return b + rect(cx - 2.4, cy - 1.4, 4.8, 2.8, 1.2, STEEL_SHADE, INK, 1.1)


def stuck_tail_rotor(cx, cy, dx, dy):
    d = f"M{num(cx - dx)},{num(cy - dy)} L{num(cx + dx)},{num(cy + dy)}"
    return path(d, "none", INK, 3.2) + path(d, "none", GUN, 1.2) + circle(cx, cy, 1.2, STEEL, INK, 0.9)


def shaded(outline, upper, main, shade, sw=1.8):
    """A part painted in its colour with its shade below, then one bold outline."""
    return path(outline, shade, None) + path(upper, main, None) + path(outline, "none", INK, sw)


def enemy(cat, kind, prefix, box, draw, run, hit, halves, front=None):
    """The enemy's classes: the placed clip, its two looks with their running animations, and its
    broken halves. draw(paint, hurt) draws the body in box; run and hit are (box, draw(step),
    steps) of the running animations, intact and hit; halves: the broken particle's frames 1 and 2;
    front: pictures drawn over the animation."""
    looks = []
    for frame, hurt, (anim_box, step, steps) in ((1, False, run), (2, True, hit)):
        label = "hit_run" if hurt else "run"
        pictures = [Canvas(OUT, f"{prefix}_{label}_{i + 1}.svg", *anim_box).save(step(i)) for i in range(steps)]
        anim = f"{kind}{'Hit' if hurt else 'Run'}Anim"
        cat[anim] = animation(pictures, each=3 if hurt and steps > 1 else 1)   # the wreck sputters slowly
        look = Canvas(OUT, f"{prefix}{'_hit' if hurt else ''}.svg", *box)
        look.save(draw(tone(hurt), hurt))
        looks += [look.layer(frames=frame), clip(anim, name="gfxHandle", frames=frame)]
        if front:
            looks.append(dict(front[frame - 1], frames=frame))
    cat[f"{kind}Poses"] = {"frames": 2, "actions": stops(1, 2), "layers": looks}
    cat[f"{kind}Sprite"] = {"frames": 1, "layers": [clip(f"{kind}Poses", name="gfxHandle")]}
    cat[f"{kind}BrokenParticleSprite"] = {"frames": 2, "actions": stops(1, 2), "layers": [
        dict(halves[0], frames=1, mouse=False), dict(halves[1], frames=2, mouse=False)]}


def split(name, box, body, centre, cut=None):
    """A broken half drawn in the enemy's coordinates, moved so its centre is the registration point.
    cut (x, top, bottom, seed): the half ends at x, where the picture's edge crops the rest of the
    drawing; a burnt, torn rim along that edge, from top to bottom, hides the straight line."""
    cx, cy = centre
    left, top, width, height = box
    if cut:
        x, y0, y1, seed = cut
        side = -1 if abs(left + width - x) < abs(left - x) else 1     # which side of x the half lies on
        inner = x + side * 2.4
        teeth = zigzag(inner, y1, inner, y0, 5, 1.2, seed)
        body += path(f"M{num(x - side)},{num(y0)} L{num(x - side)},{num(y1)} L{num(inner)},{num(y1)} {torn(teeth)} "
                     f"L{num(inner)},{num(y0)} Z", SOOT, None)
        body += path(f"M{num(inner)},{num(y1)} {torn(teeth)} L{num(inner)},{num(y0)}", "none", INK, 1.1)
        body += circle(x + side * 0.9, y0 + (y1 - y0) * 0.4, 0.8, FIRE_YELLOW, None)
        body += circle(x + side * 1.1, y0 + (y1 - y0) * 0.75, 0.6, FIRE_WHITE, None)
    return Canvas(OUT, name, left - cx, top - cy, width, height).save(group(body, -cx, -cy))


# ----------------------------------------------------------------------------- attack helicopter

HELI_BOX = (-36, -22, 68, 41)
HELI_ROTOR = (-7, -12.5)
HELI_TAIL_ROTOR = (24, -5.5)
HELI_CABIN = ("M-28.5,6 C-28.5,-0.5 -23,-4 -15.5,-4 L4,-4 C6.5,-4 7.5,-2 6.8,0.5 L4,10.5 "
              "C3.5,12.3 2,13 0,13 L-19,13 C-25,13 -28.5,10.5 -28.5,6 Z")
HELI_CABIN_TOP = ("M-28.5,6 C-28.5,-0.5 -23,-4 -15.5,-4 L4,-4 C6.5,-4 7.5,-2 6.8,0.5 L5,8.3 L-28.1,8.3 "
                  "C-28.4,7.6 -28.5,6.8 -28.5,6 Z")
HELI_CANOPY = ("M-27.6,3 C-27,-1 -23,-3.4 -16.5,-3.6 L-6.5,-3.6 C-5.6,-3.6 -5,-2.8 -5.2,-1.8 L-6.2,3 Z")


def heli_tail(k, hurt):
    b = ""
    boom = "M-2,-4.2 L25,-2.4 C27,-2.2 28.2,-1 28.2,0.6 L28.2,1.4 C28.2,2.6 27.2,3.3 26,3.3 L-2,4.6 Z"
    b += shaded(boom, "M-2,-4.2 L25,-2.4 C27,-2.2 28.2,-1 28.2,0.6 L28.2,0.9 L-2,1.4 Z", k(OLIVE), k(OLIVE_SHADE))
    b += rect(11, -3.3, 3, 7.2, 0, k(YELLOW), None) + path("M11,-3.3 L11,3.9 M14,-3.5 L14,3.8", "none", INK, 1)
    b += poly([(22.5, 2.9), (25, 8), (28, 7.4), (27.6, 2.6)], k(OLIVE_SHADE), INK, 1.5)          # belly fin
    fin = "M17,-2.3 L20.6,-10.8 C21.1,-11.8 22,-12.3 23,-12.3 L26.6,-12.3 C27.6,-12.3 28.3,-11.4 28.1,-10.3 L27.2,-1.6 Z"
    b += shaded(fin, "M17,-2.3 L20.6,-10.8 C21.1,-11.8 22,-12.3 23,-12.3 L24.2,-12.3 L23.2,-1.9 Z",
                k(OLIVE), k(OLIVE_SHADE), 1.6)
    b += circle(26.6, -12.6, 1.3, RED if not hurt else RED_SHADE, INK, 1)                        # tail light
    if hurt:
        b += scorch(18, 0.5, 4.2, 3) + hole(8, 0) + hole(21.5, -6)
    return b


def heli_front(k, hurt):
    b = ""
    # The engine hump behind the cabin's top, its exhaust at the back.
    hump = "M-16,-3.5 L-14.5,-8.6 C-14,-9.6 -13,-10.2 -12,-10.2 L1.5,-10.2 C3.4,-10.2 4.8,-8.8 5.3,-7.2 L6.4,-3.5 Z"
    b += shaded(hump, "M-16,-3.5 L-14.5,-8.6 C-14,-9.6 -13,-10.2 -12,-10.2 L1.5,-10.2 C3.4,-10.2 4.8,-8.8 5.3,-7.2 "
                      "L5.6,-6.2 L-15.2,-6.2 Z", k(OLIVE), k(OLIVE_SHADE), 1.6)
    b += rect(4, -9, 5, 3.8, 1.4, GUN_SHADE, INK, 1.4) + circle(8.6, -7.1, 1.1, SOOT, None)    # exhaust
    b += path("M-10,-8.6 L-10,-5 M-7.5,-8.6 L-7.5,-5 M-5,-8.6 L-5,-5", "none", k(OLIVE_SHADE), 1.1)  # intake
    b += rect(-8.3, -13.6, 2.6, 4.4, 0.8, GUN, INK, 1.1)                                          # rotor mast
    # The cabin: long nose to the left, red tinted canopy, shark grin under it.
    b += shaded(HELI_CABIN, HELI_CABIN_TOP, k(OLIVE), k(OLIVE_SHADE))
    b += path("M-4,-3.6 L-5.8,12.6", "none", k(OLIVE_SHADE), 1.1)
    b += path(HELI_CANOPY, GLASS_SHADE, None)
    b += path("M-27.6,3 C-27,-1 -23,-3.4 -16.5,-3.6 L-6.5,-3.6 C-5.6,-3.6 -5,-2.8 -5.2,-1.8 L-5.6,0.2 L-27.4,0.2 Z",
              GLASS, None)
    b += glass_shine("M-24.5,-0.6 C-23.4,-2.2 -21.6,-2.8 -19.6,-2.9 L-21.2,-0.6 Z")
    b += glass_shine("M-14.8,-2.9 L-11.6,-2.9 L-13.4,-0.2 L-15.6,-0.2 Z")
    b += path("M-16.4,-3.6 L-16.6,3", "none", INK, 1.3) + path(HELI_CANOPY, "none", INK, 1.5)
    grin = "M-28.2,6.2 L-19.5,7 C-20.5,9.6 -22.4,11 -24.2,11 C-26.2,10.6 -27.6,8.8 -28.2,6.2 Z"
    b += path(grin, "#6b1434", INK, 1.2)
    b += poly([(-27.4, 6.3), (-26.2, 8.3), (-25.2, 6.5), (-24, 8.6), (-23, 6.7), (-21.8, 8.6), (-20.6, 6.9)],
              WHITE, None)
    b += poly([(-26, 10), (-25, 8.8), (-24, 10.6), (-23, 9.2), (-22, 10.4)], WHITE, None)
    b += path(grin, "none", INK, 1.2)
    # Chin gun and the rocket pod on its stub wing.
    b += line([(-23, 10.6), (-31.6, 9.1)], STEEL, 2.0, INK, 1.1)
    b += rect(-33.2, 7.7, 2.4, 2.8, 0.6, GUN, INK, 1)
    b += circle(-21.8, 11.4, 3.2, GUN, INK, 1.4) + circle(-22.6, 10.6, 1, STEEL_LIGHT, None)
    b += poly([(-9, 3.4), (1.5, 3.4), (2.6, 5.8), (-9, 5.8)], k(OLIVE_SHADE), INK, 1.3)
    b += rect(-12.5, 6, 15.5, 4.8, 2.4, GUN, INK, 1.4)
    b += rect(-12.5, 6, 3, 4.8, 1.4, RED if not hurt else RED_SHADE, INK, 1.2)
    b += rect(-6, 6.6, 7, 1.2, 0.6, STEEL, None, extra=opacity(0.7))
    # Skids.
    b += line([(-17, 12.6), (-18.6, 16.6)], GUN, 1.5, INK, 0.9) + line([(-4, 12.6), (-3, 16.6)], GUN, 1.5, INK, 0.9)
    b += line([(-26, 15), (-24.6, 16.8), (3, 16.8)], GUN, 1.7, INK, 1.0)
    if hurt:
        b += scorch(-9, 5, 6, 7) + scorch(-2, -7.4, 3.4, 9) + scorch(-25, 10, 3, 11)
        b += hole(-14, 9) + hole(-1, 1.5, 1.1) + hole(-11, -8, 1)
        b += crack([(-20, -3.4), (-17.5, -0.6), (-19.6, 1.6), (-18, 3)]) + crack([(-17.5, -0.6), (-13, -1.6), (-11, 1)])
        b += smoke_wisp(9, -12, 0.9)
    return b


def heli_hit_rotor(look):
    """The damaged rotor: one blade snapped, the other bent down, the tail rotor stopped askew."""
    droop = 2.6 + look * 0.6
    return (bent_rotor(*HELI_ROTOR, [[(7, -0.4), (0, 0)], [(0, 0), (-12, 0.4), (-24, droop)]]) +
            stuck_tail_rotor(*HELI_TAIL_ROTOR, 3.2, -4.3) + flame(7, -8.6, 8.5, 2.4, look, 3.4))


def heli_run_frame(angle):
    tx, ty = HELI_TAIL_ROTOR
    return rotor(*HELI_ROTOR, 29, 2.2, angle) + side_rotor(tx, ty, 6.4, angle * 2)


def heli(cat):
    k = tone(True)
    # The tail boom breaks off the cabin.
    front = heli_front(k, True) + torn_cap(6.8, -4, 4.6, 12.6, 2.2, 21, teeth=4, depth=1.6) + wires(7, 4, 1)
    back = (heli_tail(k, True) + torn_cap(-2, -4.2, -2, 4.6, -2, 22) + wires(-3, 0, -1) +
            stuck_tail_rotor(*HELI_TAIL_ROTOR, 3.2, -4.3))
    halves = [split("heli_half_front.svg", (-35, -22, 50, 41), front, (-12, 2)),
              split("heli_half_back.svg", (-11, -15, 42, 25), back, (12, -2))]
    enemy(cat, "HeliEnemy", "heli", HELI_BOX, lambda k, hurt: heli_tail(k, hurt) + heli_front(k, hurt),
          ((-38, -17, 72, 20), lambda i: heli_run_frame(45 * i), 4), ((-33, -20, 62, 24), heli_hit_rotor, 2), halves)


# ----------------------------------------------------------------------------- scout helicopter

SCOUT_BOX = (-26, -22, 54, 42)
SCOUT_ROTOR = (-8, -15)
SCOUT_TAIL_ROTOR = (22, -8)


def scout_tail(k, hurt):
    b = ""
    boom = "M-2,-10.5 L21,-9.6 C22.6,-9.5 23.4,-8.6 23.4,-7.6 C23.4,-6.6 22.6,-5.9 21,-5.9 L-2,-5.5 Z"
    b += shaded(boom, "M-2,-10.5 L21,-9.6 C22.6,-9.5 23.4,-8.6 23.4,-7.6 L-2,-7.6 Z", k(ORANGE), k(ORANGE_SHADE), 1.6)
    b += poly([(17, -9.4), (19.6, -15.6), (23, -15.6), (22.4, -9.2)], k(ORANGE), INK, 1.4)      # fin
    b += poly([(18.2, -6), (20.4, -2.4), (22.6, -2.6), (22.2, -6)], k(ORANGE_SHADE), INK, 1.3)
    b += path("M8,-10 L8,-5.8 M11,-9.9 L11,-5.8", "none", k(YELLOW), 1.4)
    if hurt:
        b += scorch(12, -8, 3.2, 31) + hole(4, -8, 1)
    return b


def scout_front(k, hurt):
    b = ""
    cx, cy = -9, 2
    b += rect(cx - 1.3, -15, 2.6, 5, 0.8, GUN, INK, 1.1)                                          # mast
    b += rect(-6, -13, 9, 6, 2.5, k(ORANGE_SHADE), INK, 1.4)                                       # engine
    # Skids, under everything.
    b += line([(-15, 11), (-16.2, 16.4)], GUN, 1.4, INK, 0.9) + line([(-3, 11), (-2.2, 16.4)], GUN, 1.4, INK, 0.9)
    b += line([(-22, 14.6), (-20.6, 16.6), (2.6, 16.6)], GUN, 1.6, INK, 1.0)
    # The bubble: red glass with the pilot's helmet inside, an orange tub round its lower half.
    b += circle(cx, cy, 12, GLASS_SHADE, None)
    b += path(f"M{cx - 12},{cy} A12,12 0 0 1 {cx + 12},{cy} L{cx + 11},{cy + 2} L{cx - 11.6},{cy + 2} Z", GLASS, None)
    b += path("M-12,3 C-12,-3 -9,-5.5 -6,-5.5 C-2.4,-5.5 -0.5,-3 -0.5,1 L-0.5,3 Z", "#7d1b2a", None)   # helmet
    b += path("M-12.4,-1 L-6.6,-1.4 C-5.8,-1.4 -5.4,0.8 -6.2,1.6 L-12.4,1.8 Z", "#ffd35a", INK, 1)     # visor
    b += glass_shine(f"M{cx - 9},{cy - 4} C{cx - 8},{cy - 8} {cx - 4},{cy - 10} {cx},{cy - 9.6} "
                     f"C{cx - 3},{cy - 8.4} {cx - 6},{cy - 6.6} {cx - 7},{cy - 3.4} Z")
    b += circle(cx + 6.4, cy - 6.2, 1.2, GLASS_LIGHT, None)
    tub = f"M{cx - 12.4},{cy + 3} C{cx - 11},{cy + 11} {cx - 6},{cy + 13} {cx},{cy + 13} C{cx + 6},{cy + 13} " \
          f"{cx + 11},{cy + 11} {cx + 12.4},{cy + 3} Z"
    b += shaded(tub, f"M{cx - 12.4},{cy + 3} C{cx - 12},{cy + 6} {cx - 11.4},{cy + 7.4} {cx - 10.6},{cy + 8.6} "
                     f"L{cx + 10.6},{cy + 8.6} C{cx + 11.4},{cy + 7.4} {cx + 12},{cy + 6} {cx + 12.4},{cy + 3} Z",
                k(ORANGE), k(ORANGE_SHADE), 1.6)
    b += rect(cx - 12.6, cy + 2.2, 25.2, 2.4, 1.2, k(YELLOW), INK, 1.2)
    b += circle(cx, cy, 12, "none", INK, 1.9)
    # The gun pod on the tub's side, its muzzle where the shots leave.
    b += line([(-4, 6), (-12.4, 6)], STEEL, 1.8, INK, 1)
    b += rect(-5, 4, 9, 4.2, 2, GUN, INK, 1.3) + rect(-13.8, 4.9, 2.4, 2.2, 0.6, GUN, INK, 0.9)
    if hurt:
        b += scorch(-4, 11, 3.6, 41) + scorch(-2, -11, 2.6, 43) + hole(-15, 10.5, 1)
        b += crack([(-16, -5), (-12.5, -2.2), (-14, 1), (-12.6, 2.6)]) + crack([(-12.5, -2.2), (-8, -4), (-5, -1.2)])
        b += crack([(-3, -7), (-1.4, -4.8)])
        b += smoke_wisp(2, -14, 0.8)
    return b


def scout_run_frame(angle):
    tx, ty = SCOUT_TAIL_ROTOR
    return rotor(*SCOUT_ROTOR, 22, 1.8, angle) + side_rotor(tx, ty, 4.6, angle * 2)


def scout_hit_rotor(look):
    return (bent_rotor(*SCOUT_ROTOR, [[(16, 1.6 + look * 0.4), (8, -0.2), (0, 0)], [(0, 0), (-5, 0.6)]]) +
            stuck_tail_rotor(*SCOUT_TAIL_ROTOR, 2, -3.8) + flame(1.5, -12, 7, 1.8, look, 3))


def scout(cat):
    k = tone(True)
    # The tail boom snaps off behind the engine.
    front = scout_front(k, True) + torn_cap(-2, -13, -2, -7, 3, 51, teeth=2, depth=1.2)
    back = scout_tail(k, True) + torn_cap(-2, -10.5, -2, -5.5, -2, 52, teeth=2, depth=1.3) + wires(-3, -8, -1)
    halves = [split("scout_half_front.svg", (-24, -22, 33, 41), front, (-9, 1)),
              split("scout_half_back.svg", (-12, -18, 38, 18), back, (10, -8))]
    enemy(cat, "SmallHeliEnemy", "scout", SCOUT_BOX, lambda k, hurt: scout_tail(k, hurt) + scout_front(k, hurt),
          ((-32, -20, 62, 19), lambda i: scout_run_frame(45 * i), 4), ((-16, -22, 44, 21), scout_hit_rotor, 2),
          halves)


# ----------------------------------------------------------------------------- tank

TANK_BOX = (-34, -30, 57, 48)
TANK_BARREL = (-7, -12.6)          # the gun's pivot in the mantlet; it is turned 12 degrees up
TANK_WHEELS = [(-11, 10.8), (-3.7, 10.8), (3.7, 10.8), (11, 10.8)]
TRACK_LINK = "#858da2"
TRACK = "M-12,6 L12,6 C14.8,6 17,8.2 17,11 C17,13.8 14.8,16 12,16 L-12,16 C-14.8,16 -17,13.8 -17,11 " \
        "C-17,8.2 -14.8,6 -12,6 Z"


def tank_barrel(k, hurt):
    b = rect(-23.5, -1.5, 23.5, 3, 1.2, k(SAND_SHADE), INK, 1.4)
    b += rect(-23.5, -1.5, 23.5, 1.2, 0.6, k(SAND), None)
    b += rect(-24.5, -2.3, 4.5, 4.6, 1, k(SAND_SHADE), INK, 1.3)                                   # muzzle brake
    b += rect(-23.6, -1.2, 1.6, 2.4, 0.5, SOOT, None)
    turn = 12 if not hurt else -6
    return group(b, *TANK_BARREL, rotate=turn)


def tank_hull(k, hurt):
    b = ""
    hull = "M-14.6,-0.5 L14.6,-0.5 L18,7 L-18,7 Z"
    b += shaded(hull, "M-14.6,-0.5 L14.6,-0.5 L16.4,3.4 L-16.4,3.4 Z", k(SAND), k(SAND_SHADE), 1.7)
    b += rect(8.4, -4.6, 7, 4.4, 1, k(SAND_SHADE), INK, 1.3)                                       # stowage box
    b += path("M11.8,-4.6 L11.8,-0.2", "none", INK, 0.9)
    # The antenna with its pennant, off the turret's back.
    if hurt:
        b += line([(13, -14), (15, -19), (19, -20.5)], INK, 0.8, None)
    else:
        b += line([(13, -14), (16, -27)], INK, 0.9, None)
        b += poly([(16, -27), (21.6, -25.4), (15.4, -23.2)], RED, INK, 1)
    b += tank_barrel(k, hurt)
    # The turret: its slit of red glass under a heavy brow reads as a scowl.
    turret = "M-8.4,0 L-7.4,-10.6 C-7,-14 -4.6,-15.6 -1.6,-15.6 L11,-15.6 C14,-15.6 16.2,-13.6 16.2,-10.6 L16.2,0 Z"
    b += shaded(turret, "M-8.4,0 L-7.4,-10.6 C-7,-14 -4.6,-15.6 -1.6,-15.6 L11,-15.6 C14,-15.6 16.2,-13.6 16.2,-10.6 "
                        "L16.2,-4.6 L-7.9,-4.6 Z", k(SAND), k(SAND_SHADE))
    b += circle(*TANK_BARREL, 3.6, k(SAND_SHADE), INK, 1.4)                                       # mantlet
    b += rect(-4.6, -10.6, 9, 3, 1, GLASS_SHADE, INK, 1.2) + rect(-4, -10.2, 7.6, 1.2, 0.5, GLASS, None)
    b += circle(-2.4, -9.6, 0.6, GLASS_LIGHT, None)
    b += path("M-6,-12.4 L6,-11.8", "none", INK, 1.8)                                              # the brow
    b += path("M3,-4.6 L3,0 M9,-4.6 L9,0", "none", k(SAND_SHADE), 1)
    if hurt:      # the hatch blown open
        b += rect(2, -17.4, 8, 2.2, 1, GUN_SHADE, INK, 1.2)
        b += poly([(10, -16.4), (13.4, -21.4), (15.2, -20.4), (12, -15.8)], k(SAND_SHADE), INK, 1.2)
        b += scorch(4, -10, 5.4, 61) + scorch(-9, 3, 3.4, 63) + hole(10, -8) + hole(-12, 2, 1)
        b += crack([(-4.2, -10.4), (-1.6, -8.4), (0.6, -10), (2.4, -8.2)])
        b += smoke_wisp(6, -19, 0.9)
    else:
        b += rect(2, -18, 8, 2.6, 1.2, k(SAND_SHADE), INK, 1.3)                                    # hatch
    return b


def tank_fender(k):
    fender = "M-20,8.6 L-17.2,5 L17.2,5 L20,8.6 Z"
    return (path(fender, k(SAND_SHADE), INK, 1.6) + path("M-17,5.6 L17,5.6", "none", k(SAND), 1.2) +
            path(fender, "none", INK, 1.6))


def tank_tracks(step, broken=False):
    """The tracks at the given step of 8: the links run 1 px a step, right along the top and left
    along the ground, and the wheels turn 15 degrees (3 spokes: 8 steps make one repeat)."""
    b = path(TRACK, GUN_SHADE, INK, 1.8)
    for i in range(-3, 4):
        x = i * 8 + step % 8
        if -12.5 <= x <= 12.5:
            b += rect(x - 2.4, 6.6, 4.8, 1.4, 0.6, GUN, None)
        x = i * 8 - step % 8 + 4
        if -12.5 <= x <= 12.5:
            b += rect(x - 2.8, 14.3, 5.6, 1.5, 0.6, TRACK_LINK, None)
            b += rect(x - 1.2, 16.1, 2.4, 1, 0.3, INK, None)                                      # grouser
    for n, (wx, wy) in enumerate(TANK_WHEELS):
        b += circle(wx, wy, 3.2, STEEL, INK, 1.2) + circle(wx, wy, 1.9, STEEL_SHADE, None)
        if broken and n == 0:
            continue
        for spoke in range(3):
            a = math.radians(step * 15 + spoke * 120 + n * 40)
            b += circle(wx + 1.3 * math.cos(a), wy + 1.3 * math.sin(a), 0.55, STEEL_LIGHT, None)
        b += circle(wx, wy, 0.7, INK, None)
    b += circle(-14.2, 9.8, 1.6, GUN, INK, 1) + circle(14.2, 9.8, 1.6, GUN, INK, 1)              # idlers
    if broken:    # a snapped track trailing off the front wheel
        b += line([(-16.4, 13), (-20, 16), (-24.4, 16.4)], GUN_SHADE, 2.2, INK, 1)
        b += scorch(0, 12, 4, 71)
    return b


def tank(cat):
    fenders = (Canvas(OUT, "tank_fender.svg", -21, 3.5, 42, 6.5).save(tank_fender(tone(False))),
               Canvas(OUT, "tank_fender_hit.svg", -21, 3.5, 42, 6.5).save(tank_fender(tone(True))))
    wreck = tank_hull(tone(True), True) + tank_tracks(0, broken=True) + tank_fender(tone(True))
    halves = [split("tank_half_back.svg", (2, -28, 21, 46), wreck, (11, 0), cut=(2, -16.4, 16.8, 82)),
              split("tank_half_front.svg", (-34, -28, 36, 48), wreck, (-12, 0), cut=(2, -16.4, 16.8, 81))]
    enemy(cat, "SmallTankEnemy", "tank", TANK_BOX, tank_hull, ((-19, 4, 38, 14.5), tank_tracks, 8),
          ((-27, 4, 46, 15), lambda i: tank_tracks(0, broken=True), 1), halves, front=fenders)


# ----------------------------------------------------------------------------- robot fly

FLY_BOX = (-20, -19, 40, 37)
FLY_WING_ROOT = (1, -6.4)


def fly_thorax(k, hurt):
    b = ""
    # Dangling legs and the plasma gun under the thorax.
    for x0, x1 in ((-5, -8), (-1, -2.4), (3, 4.6)):
        b += line([(x0, 5), (x0 - 1.4, 9), (x1, 12.6)], GUN, 1.2, INK, 0.8)
    b += rect(-4.6, 9.8, 8.6, 5.2, 2.2, GUN, INK, 1.3)
    b += rect(-6.4, 11.2, 3, 2.6, 0.8, STEEL, INK, 1)
    b += circle(-6.6, 12.5, 1.1, EYE if not hurt else EYE_SHADE, None)
    # The abdomen with its warning bands and stinger, tilted back.
    b += group(ellipse(0, 0, 9.4, 6.8, k(FLY_SHADE), None) + ellipse(-0.6, -1.6, 8.4, 5, k(FLY), None) +
               path("M-2.4,-6.4 C-3.4,-2 -3.4,2 -2.4,6.4 L0.8,6.8 C-0.2,2 -0.2,-2 0.8,-6.8 Z", k(YELLOW), None) +
               path("M3.8,-5.6 C3,-2 3,2 3.8,5.6 L6.2,4.4 C5.6,1.6 5.6,-1.6 6.2,-4.4 Z", k(YELLOW), None) +
               ellipse(0, 0, 9.4, 6.8, "none", INK, 1.7) +
               poly([(8.6, -1.4), (13, 1), (8.6, 2)], GUN, INK, 1.1), 6.6, 3, 22)
    b += circle(-1, -0.6, 7.2, k(FLY_SHADE), None) + circle(-1.6, -1.8, 6, k(FLY), None)
    b += circle(-1, -0.6, 7.2, "none", INK, 1.7)
    if hurt:
        b += scorch(2, -1, 4.2, 91) + scorch(9, 5, 3, 93) + hole(5, -2, 1)
    return b


def fly_head(k, hurt):
    """Feelers with their lamps and the big glass eyes, looking left."""
    b = path("M-10,-7 C-11.6,-10.4 -13.2,-12.2 -16,-12.6", "none", INK, 1.1)
    if hurt:
        b += path("M-6,-7.4 C-6.4,-9.6 -4.6,-10.6 -3.6,-12.6", "none", INK, 1.1)
    else:
        b += path("M-6,-7.4 C-6.6,-11 -8,-13.8 -10,-15", "none", INK, 1.1) + circle(-10, -15, 1.3, RED, INK, 0.9)
    b += circle(-16, -12.6, 1.5, RED, INK, 0.9)
    b += circle(-5.4, -4, 4.6, EYE_SHADE, INK, 1.4)                                                # far eye
    b += circle(-9, 0.4, 7, EYE_SHADE, None) + circle(-9.6, -0.6, 5.8, EYE, None)
    for fx, fy in ((-12.4, -1.6), (-9.4, -3.8), (-6.8, -1), (-10, 1.2), (-13, 2.2), (-7.4, 2.6)):
        b += circle(fx, fy, 1.25, EYE_LIGHT if not hurt else EYE, None, extra=opacity(0.55))
    b += ellipse(-11.6, -3.4, 2, 1.3, WHITE, None) + circle(-8.6, -4.4, 0.7, WHITE, None)
    b += circle(-9, 0.4, 7, "none", INK, 1.7)
    b += circle(-10.2, 1.2, 1.5, INK, None)                                                        # pupil
    if hurt:
        b += crack([(-14, -3), (-10.6, -0.4), (-12, 2.4), (-10, 5)], 0.9) + crack([(-10.6, -0.4), (-6.4, 0.2)], 0.9)
    return b


def fly_body(k, hurt):
    b = fly_thorax(k, hurt) + fly_head(k, hurt)
    return b + smoke_wisp(-2, -10, 0.8) if hurt else b


def wing(angle, far, torn_tip=False):
    rx, ry = FLY_WING_ROOT
    if far:
        rx, ry = rx + 3, ry - 0.8
    shape = "M0,0 C3,-3.4 11,-4.4 14.6,-1.6 C16.4,0 15,2.6 11.6,2.8 C7,3.2 2.6,2.4 0,0 Z"
    if torn_tip:
        shape = "M0,0 C3,-3.4 8,-4 9.4,-3 L8,-1.2 L10.6,0.4 L8.6,2.6 C5.4,2.8 2.4,2.2 0,0 Z"
    fill = "#dff6ff" if not far else "#b6dcef"
    body = path(shape, fill, INK, 1.2, extra=' fill-opacity="0.75"')
    body += path("M1.4,0.2 C5,-0.6 9,-0.8 13,0.2 M6,-0.4 L9,-3", "none", "#7fb2cc", 0.8)
    return group(body, rx, ry, angle)


def fly_wings(look):
    """Look 0 up, 1 blurred middle, 2 down, 3 blurred middle: a buzz of two beats."""
    angles = [-62, -30, -6, -30][look]
    b = ""
    if look in (1, 3):
        rx, ry = FLY_WING_ROOT
        b += path(f"M{rx},{ry} L{rx + 7},{ry - 15} A15,15 0 0 1 {rx + 15},{ry} Z", WHITE, None,
                  extra=' fill-opacity="0.35"')
    b += wing(angles + 10, True) + wing(angles, False)
    return b


def fly_hit_wings(look):
    return wing(-24 + look * 4, True, torn_tip=True) + wing(-10 - look * 3, False, torn_tip=True)


def fly(cat):
    k = tone(True)
    # The head with its eyes flies off one way, the thorax and abdomen with a torn wing the other.
    neck = (f"M-2.4,-5.6 {torn(zigzag(-2.4, -5.6, -3.2, 6, 4, 1.1, 95))} L-3.2,6 "
            "C-0.4,4.6 -0.2,-3.8 -2.4,-5.6 Z")
    head = fly_head(k, True) + path(neck, SOOT, INK, 1.1) + wires(-1.6, 1, 1)
    stump = (f"M-5.6,-5 {torn(zigzag(-5.6, -5, -6.2, 4.6, 4, 1.1, 96))} L-6.2,4.6 "
             "C-8.6,2 -8.6,-2.6 -5.6,-5 Z")
    tail = fly_thorax(k, True) + fly_hit_wings(0) + path(stump, SOOT, INK, 1.1) + wires(-7, 0, -1)
    halves = [split("fly_half_back.svg", (-16, -22, 36, 38), tail, (3, 0)),
              split("fly_half_front.svg", (-19, -17, 26, 26), head, (-9, -2))]
    enemy(cat, "FlyEnemy", "fly", FLY_BOX, fly_body, ((-2, -24, 25, 25), fly_wings, 4),
          ((-2, -18, 20, 19), fly_hit_wings, 2), halves)


# ----------------------------------------------------------------------------- heavy helicopter

HEAVY_BOX = (-52, -32, 104, 54)
HEAVY_ROTORS = ((-31, -19.5), (35, -27))
HEAVY_HULL = ("M-49.5,5 C-49.5,-5 -43.5,-12 -34,-12 L23,-12 L29,-20.4 C30,-21.8 31,-22.4 33,-22.4 L43,-22.4 "
              "C45,-22.4 46.2,-21 46.6,-19.4 L49,-8 L49.5,8 C49.5,13 46.5,16 41.5,16 L-40,16 "
              "C-45.5,16 -49.5,11.5 -49.5,5 Z")
HEAVY_HULL_TOP = ("M-49.5,5 C-49.5,-5 -43.5,-12 -34,-12 L23,-12 L29,-20.4 C30,-21.8 31,-22.4 33,-22.4 L43,-22.4 "
                  "C45,-22.4 46.2,-21 46.6,-19.4 L49,-8 L49.3,10.6 L-48.9,10.6 C-49.3,8.9 -49.5,7 -49.5,5 Z")


def heavy_body(k, hurt):
    b = poly([(-41, -12), (-38.6, -17), (-23, -17), (-20.6, -12)], k(GREY_SHADE), INK, 1.5)       # front pylon
    b += rect(-32.4, -22, 2.8, 5.2, 0.8, GUN, INK, 1.1) + rect(33.6, -29.4, 2.8, 7.6, 0.8, GUN, INK, 1.1)
    b += shaded(HEAVY_HULL, HEAVY_HULL_TOP, k(GREY), k(GREY_SHADE), 2)
    for x in (-34, 31):    # the wheels folded up into their pods: the missile hangs just below
        b += path(f"M{x - 5},16 C{x - 5},11.4 {x + 5},11.4 {x + 5},16 Z", k(GREY_SHADE), INK, 1.4)
        b += path(f"M{x - 2.6},16 C{x - 2.6},13.4 {x + 2.6},13.4 {x + 2.6},16 Z", GUN_SHADE, INK, 1.1)
    # The yellow cheat line along the side.
    b += path("M-48.6,8 L49.4,8", "none", INK, 3.8) + path("M-48.6,8 L49.4,8", "none", k(YELLOW), 1.8)
    # Cockpit glass at the nose.
    b += path("M-48.4,1.6 C-47.6,-4.6 -43,-9.6 -35.6,-10 L-30.4,-10 L-30.4,1.6 Z", GLASS_SHADE, None)
    b += path("M-48.4,1.6 C-47.6,-4.6 -43,-9.6 -35.6,-10 L-30.4,-10 L-30.4,-3.2 L-47.6,-3.2 Z", GLASS, None)
    b += glass_shine("M-45,-3.8 C-43.8,-6.6 -41.4,-8.2 -38.6,-8.6 L-40.2,-3.8 Z")
    b += path("M-37.6,-10 L-39,1.6", "none", INK, 1.2)
    b += path("M-48.4,1.6 C-47.6,-4.6 -43,-9.6 -35.6,-10 L-30.4,-10 L-30.4,1.6 Z", "none", INK, 1.5)
    # Portholes along the cabin and the open door with its gunner's barrel.
    for x in (-24, 2, 14, 24):
        b += rect(x - 2.6, -7.6, 5.2, 5.2, 2, GLASS_SHADE, INK, 1.3) + circle(x - 0.9, -6, 0.9, GLASS_LIGHT, None)
    b += rect(-14.4, -8, 11, 14.6, 1.6, "#2d2538", INK, 1.5)
    b += circle(-6.6, 2.6, 2.4, GUN, INK, 1.1)
    b += line([(-7, 5.8), (-15.8, 5.8)], STEEL, 1.8, INK, 1)
    b += rect(-17.2, 4.7, 2.2, 2.2, 0.5, GUN, INK, 0.9)
    b += rect(-14.4, -8, 11, 14.6, 1.6, "none", INK, 1.5)
    # Engines on either side of the back pylon, and the ramp's hinge.
    b += rect(28.6, -17.4, 16, 6, 3, GUN, INK, 1.5) + ellipse(28.8, -14.4, 1.4, 2.8, SOOT, INK, 1)
    b += rect(33, -16.4, 8, 1.3, 0.6, STEEL, None, extra=opacity(0.6))
    b += path("M38,16 L47.4,-1", "none", INK, 1.2) + path("M36,2 L47.4,2", "none", k(GREY_SHADE), 1.1)
    # The hook the missile hangs from.
    b += poly([(-3, 15.6), (3, 15.6), (1.2, 18.4), (-1.2, 18.4)], GUN, INK, 1.2)
    b += circle(0, 19.6, 1.6, "none", INK, 1.1)
    if hurt:
        b += scorch(-22, 2, 6.5, 101) + scorch(-42, 10, 3.4, 103) + hole(-28, 4) + hole(-19, 12, 1)
        b += crack([(-45, -5), (-42, -3.6), (-43, -1), (-41, 0.8)]) + crack([(-42, -3.6), (-38.6, -5.4)])
        b += scorch(18, -3, 6, 105) + scorch(40, -12, 4, 107) + hole(10, 4) + hole(30, 9.4, 1)
        b += smoke_wisp(44, -20, 1.0)
    return b


def heavy_run_frame(angle):
    (fx, fy), (bx, by) = HEAVY_ROTORS
    return rotor(bx, by, 27, 2.4, angle + 90) + rotor(fx, fy, 27, 2.4, angle)


def heavy_hit_rotors(look):
    (fx, fy), (bx, by) = HEAVY_ROTORS
    d = look * 0.7
    return (bent_rotor(fx, fy, [[(-22, 3 + d), (-10, 0.6), (0, 0), (9, -0.4)]]) +
            bent_rotor(bx, by, [[(-6, 0.5), (0, 0), (14, 1), (22, 4 + d)]]) +
            flame(43, -16.6, 9, 2.4, look, 3.8) + flame(-21.4, -12.4, 6.4, -1.4, 1 - look, 3))


def heavy(cat):
    wreck = heavy_body(tone(True), True)
    halves = [split("heavy_half_front.svg", (-52, -32, 60, 56), wreck, (-22, 0), cut=(8, -12.9, 16.9, 111)),
              split("heavy_half_back.svg", (8, -32, 44, 56), wreck, (30, -2), cut=(8, -12.9, 16.9, 112))]
    enemy(cat, "MissileHeliEnemy", "heavy", HEAVY_BOX, heavy_body,
          ((-60, -32, 124, 17), lambda i: heavy_run_frame(45 * i), 4), ((-57, -31, 118, 28), heavy_hit_rotors, 2),
          halves)


# ----------------------------------------------------------------------------- bullets

def radial(gid, stops_):
    s = "".join(f'<stop offset="{o}%" stop-color="{c}" stop-opacity="{num(a)}"/>' for o, c, a in stops_)
    return f'<radialGradient id="{gid}" cx="50%" cy="50%" r="50%">{s}</radialGradient>'


GLOW = radial("glow", [(0, FIRE_YELLOW, 1), (50, FIRE_ORANGE, 0.7), (100, FIRE_ORANGE, 0)])


def small_bullet(cat):
    looks = []
    for i, r in enumerate((6.4, 5.4)):
        body = circle(0, 0, r, "url(#glow)", None)
        body += circle(0, 0, 3.1, FIRE_YELLOW, INK, 1.3) + circle(-0.7, -0.7, 1.3, FIRE_WHITE, None)
        looks.append(Canvas(OUT, f"bullet_small_{i + 1}.svg", -7, -7, 14, 14).save(body, [GLOW]))
    cat["SmallBulletSprite"] = animation(looks, each=2)


def spinning_bullet(cat):
    # A three-bladed whirl, each blade hooked back: every 22.5 degree turn shows.
    def at(r, degrees):
        a = math.radians(degrees)
        return (r * math.cos(a), r * math.sin(a))
    blades = []
    for i in range(3):
        a = -90 + i * 120
        blades += [at(7.2, a), at(4.4, a + 40), at(2.6, a + 84)]
    body = circle(0, 0, 7.8, "url(#glow)", None) + poly(blades, RED, INK, 1.1)
    for i in range(3):
        a = -90 + i * 120
        (x0, y0), (x1, y1) = at(2.6, a + 24), at(5.6, a + 7)
        body += path(f"M{num(x0)},{num(y0)} L{num(x1)},{num(y1)}", "none", "#ffb0a0", 1.3)
    body += circle(0, 0, 1.9, FIRE_YELLOW, INK, 1)
    look = Canvas(OUT, "bullet_spinning.svg", -8.5, -8.5, 17, 17).save(body, [GLOW])
    cat["SpinningBulletSprite"] = {"frames": 1, "layers": [dict(look, mouse=False)]}


def plasma_bullet(cat):
    gradients = [radial("halo", [(0, "#9dffd8", 0.7), (55, "#34e0b0", 0.35), (100, "#1fc8a0", 0)]),
                 radial("ball", [(0, WHITE, 1), (35, "#c8fff0", 1), (75, "#5cf0b8", 1), (100, "#1fb58a", 1)])]
    looks = []
    for i in range(4):
        pulse = [1.0, 0.9, 0.82, 0.9][i]
        body = circle(0, 0, 10 * pulse, "url(#halo)", None)
        body += circle(0, 0, 5.6, "url(#ball)", INK, 1.4)
        for j in range(2):    # two sparks running round the ball
            a = math.radians(i * 50 + j * 180)
            x, y = 7 * math.cos(a), 7 * math.sin(a)
            body += path(f"M{num(x * 0.78)},{num(y * 0.78)} L{num(x + 1.4 * math.sin(a))},{num(y - 1.4 * math.cos(a))}",
                         "none", "#e0fff4", 1.2)
        body += ellipse(-1.8, -2, 1.8, 1.2, WHITE, None)
        looks.append(Canvas(OUT, f"bullet_plasma_{i + 1}.svg", -11, -11, 22, 22).save(body, gradients))
    cat["PlasmaBulletSprite"] = animation(looks, each=2)


def rocket(cat, name, kind):
    """A rocket flying left with its flame behind; kind 'missile' (white, red nose) or 'shell' (olive)."""
    looks = []
    for i in range(2):
        b = ""
        fl = 6.4 if i == 0 else 4.8
        b += path(f"M8,-2.4 L{num(8 + fl)},0 L8,2.4 Z", FIRE_ORANGE, INK, 1)
        b += path(f"M8,-1.2 L{num(8 + fl * 0.6)},0 L8,1.2 Z", FIRE_YELLOW, None)
        if kind == "missile":
            b += poly([(3.6, -2.2), (7.8, -5.2), (8.8, -5.2), (8.4, -2)], RED, INK, 1.1)
            b += poly([(3.6, 2.2), (7.8, 5.2), (8.8, 5.2), (8.4, 2)], RED, INK, 1.1)
            b += rect(-7.6, -2.6, 16, 5.2, 1.2, STEEL_SHADE, None) + rect(-7.6, -2.6, 16, 3.2, 1.2, STEEL_LIGHT, None)
            b += rect(-7.6, -2.6, 16, 5.2, 1.2, "none", INK, 1.3)
            b += rect(-1, -2.6, 1.8, 5.2, 0, YELLOW, INK, 0.8)
            b += path("M-7.4,-2.6 C-10,-2.4 -12.4,-1.2 -13,0 C-12.4,1.2 -10,2.4 -7.4,2.6 Z", RED, INK, 1.3)
        else:
            b += poly([(4, -2.8), (7.6, -5.8), (9, -5.6), (8.4, -2.4)], OLIVE_SHADE, INK, 1.1)
            b += poly([(4, 2.8), (7.6, 5.8), (9, 5.6), (8.4, 2.4)], OLIVE_SHADE, INK, 1.1)
            b += rect(-6, -3.2, 14.6, 6.4, 1.6, OLIVE_SHADE, None) + rect(-6, -3.2, 14.6, 3.8, 1.6, OLIVE, None)
            b += rect(-6, -3.2, 14.6, 6.4, 1.6, "none", INK, 1.4)
            b += rect(2.4, -3.2, 2.2, 6.4, 0, YELLOW, INK, 0.8)
            b += path("M-5.8,-3.2 C-9,-3 -11.6,-1.4 -12.4,0 C-11.6,1.4 -9,3 -5.8,3.2 Z", STEEL, INK, 1.4)
            b += path("M-8,-2 C-9.6,-1.4 -10.6,-0.6 -11,0", "none", STEEL_LIGHT, 0.9)
        looks.append(Canvas(OUT, f"bullet_{kind}_{i + 1}.svg", -14, -7, 30, 14).save(b))
    cat[name] = animation(looks, each=2)


def cluster_bullet(cat):
    looks = []
    for lit in (True, False):
        b = rect(-2.2, -7.4, 4.4, 3, 0.8, STEEL_SHADE, INK, 1.1)
        if lit:
            b += circle(0, -8.2, 3.6, "url(#glow)", None)
        b += circle(0, 0.6, 5.2, GUN_SHADE, None) + circle(-0.5, 0, 4.4, GUN, None)
        b += path("M-5,0 C-3,1.6 3,1.6 5,0", "none", YELLOW, 1.4)
        b += circle(0, 0.6, 5.2, "none", INK, 1.5)
        b += circle(-2, -1.8, 1, STEEL_LIGHT, None)
        b += circle(0, -8.2, 1.5, FIRE_YELLOW if lit else RED_SHADE, INK, 0.9)
        looks.append(Canvas(OUT, f"bullet_cluster_{'lit' if lit else 'dark'}.svg", -7, -12, 14, 19).save(b, [GLOW]))
    cat["ClusterBulletSprite"] = animation(looks, each=3)


def boss_bullet(cat):
    gradients = [radial("halo", [(0, "#ff9ef0", 0.75), (60, "#d35cff", 0.35), (100, "#a040ff", 0)]),
                 radial("ball", [(0, WHITE, 1), (30, "#ffd6f6", 1), (70, "#f070e0", 1), (100, "#a63ce0", 1)])]
    looks = []
    for i in range(2):
        body = circle(0, 0, 13, "url(#halo)", None)
        body += circle(0, 0, 10, "none", "#ffd6f6", 1.4, extra=opacity(0.8))
        body += circle(0, 0, 7.6, "url(#ball)", INK, 1.6)
        for j in range(3):    # a swirl inside, turned each look
            a = math.radians(i * 60 + j * 120)
            body += path(f"M{num(1.2 * math.cos(a))},{num(1.2 * math.sin(a))} "
                         f"Q{num(4.6 * math.cos(a + 0.5))},{num(4.6 * math.sin(a + 0.5))} "
                         f"{num(5.4 * math.cos(a + 1.4))},{num(5.4 * math.sin(a + 1.4))}", "none", WHITE, 1.1,
                         extra=opacity(0.8))
        body += ellipse(-2.6, -3, 2.2, 1.4, WHITE, None)
        looks.append(Canvas(OUT, f"bullet_boss_{i + 1}.svg", -14, -14, 28, 28).save(body, gradients))
    cat["BossBulletSprite"] = animation(looks, each=3)


# ----------------------------------------------------------------------------- dark smoke and items

def dark_smoke(cat):
    looks = []
    for i, seed in enumerate((7, 12)):
        look = puff(24, "#4d4648", "#2f2a2c", "#6f6769", seed=seed, ink_alpha=0.5)
        name = f"dark_smoke_{i + 1}.svg"
        looks.append(pic(OUT.write(name, look.svg()), -12, -12, frames=i + 1, mouse=False))
    cat["DarkSmokeParticleSprite"] = {"frames": 2, "actions": stops(1, 2), "layers": looks}


def magnet_icon():
    u = "M-6.4,-8 L-6.4,0.6 C-6.4,5 -3.6,7.6 0,7.6 C3.6,7.6 6.4,5 6.4,0.6 L6.4,-8"
    tips = "M-6.4,-8 L-6.4,-4.2 M6.4,-8 L6.4,-4.2"
    return (path(u, "none", INK, 9.4) + path(u, "none", RED_SHADE, 6.4) +
            path("M-7.6,-8 L-7.6,0.6 C-7.6,4 -5.4,6.4 -2,6.8", "none", RED, 2.8) +
            path(tips, "none", STEEL, 6.4, extra=' stroke-linecap="butt"') +
            path("M-8,-4.2 L-4.8,-4.2 M4.8,-4.2 L8,-4.2", "none", INK, 1.2) +
            path("M-8,-8.2 L-4.8,-8.2 M4.8,-8.2 L8,-8.2", "none", INK, 1.4) +
            path("M-8.6,-10.8 C-9.6,-12.6 -9.4,-14 -8.4,-15.2 M8.6,-10.8 C9.6,-12.6 9.4,-14 8.4,-15.2", "none", WHITE, 1.4))


ITEMS = [  # frame, icon, its offset to sit centred on the badge, badge colour and shade
    (16, energy_icon, (0, 0.4), GREEN, GREEN_SHADE),
    (17, bomb_icon, (-1.2, 0.6), ORANGE, ORANGE_SHADE),
    (18, thunder_icon, (-0.4, 0), PURPLE, PURPLE_SHADE),
    (19, magnet_icon, (0, 1.6), BLUE, BLUE_SHADE),
]


def items(cat):
    gradients = [radial("halo", [(0, WHITE, 0.9), (60, "#fff6c8", 0.45), (100, "#fff6c8", 0)])]
    layers = []
    for frame, icon, (dx, dy), main, shade in ITEMS:
        body = circle(0, 0, 18, "url(#halo)", None) + round_button(0, 0, 13, main, shade, 2.4)
        body += path("M-9.4,-5.6 C-7.6,-9.4 -3.8,-11 0,-11", "none", WHITE, 1.8, extra=opacity(0.7))
        body += f'<g transform="translate({num(dx)},{num(dy)}) scale(0.7)">{icon()}</g>'
        picture = Canvas(OUT, f"item_{frame}.svg", -18, -18, 36, 36).save(body, gradients)
        layers.append(dict(picture, frames=[1, frame] if frame == 16 else frame))
    cat["ItemSprite"] = {"frames": 19, "actions": stops(1, 16, 17, 18, 19), "layers": layers}


def main():
    OUT.clear()
    cat = {"// written by tools/make_enemy_art.py": "edit the script, not this file"}
    heli(cat)
    scout(cat)
    tank(cat)
    fly(cat)
    heavy(cat)
    small_bullet(cat)
    spinning_bullet(cat)
    plasma_bullet(cat)
    rocket(cat, "MissileBulletSprite", "missile")
    rocket(cat, "TankMissileBulletSprite", "shell")
    cluster_bullet(cat)
    boss_bullet(cat)
    dark_smoke(cat)
    items(cat)
    write_catalogue("enemies.json", cat)


if __name__ == "__main__":
    main()
