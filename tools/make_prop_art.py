#!/usr/bin/env python3
"""Writes the art of the level props into assets/art/props and its catalogue assets/art/props.json:
the punch machine (cabinet with its reel strip and window, pad, hint), the five bystanders and
the seagull. Run: python3 tools/make_prop_art.py

Conventions the game relies on:
- PunchMachineSprite is registered at the cabinet box's centre (the box spans x -28..28,
  y -69.5..69.5). Its child `multiplier` is the reel strip, which the code moves vertically by
  setting its y to the reel offset; `multMask` is the window rectangle the strip shows through.
  At offset -101, -141, -181 and -221 the window centre shows x2, x3, x4 and x1; the strip
  repeats every 160 px, so offset -61 (and 8 px beyond it) looks like -221 (and 8 px beyond).
- PunchSprite is registered at the pad's centre (a circle of radius 32; the cabinet's left
  edge lies 8 px right of it, so everything drawn right of x 8 hides behind the cabinet).
- HitSprite is placed 16 px left of the pad's centre at scale 1.5, on level 1 only.
- GuyNCollisionSprite: frame 1 idle, frame 2 fleeing; each frame holds a child clip
  `gfxHandle`: the idle loop, and the flight, which has carried the bystander out of sight by
  its frame 30 and stops on its last frame. The registration point sits 16 px above the feet.
- SeagullCollisionSprite: child `gfxHandle` with frame 1 resting, frame 2 flying, each holding
  a child `gfxHandle`: the resting loop, and the flap loop, back on its frame 1 once per wing
  beat. The gull faces left; its feet are 16 px below the registration point.

House style: bold dark outlines, flat colours with one shade. Only paths, basic shapes, solid
fills and gradients: the game's SVG reader draws nothing else; words are text layers.
"""
import math

from svgkit.files import Canvas, Folder, write_catalogue
from svgkit.geometry import star_points
from svgkit.layers import clip, key, sequence, text
from svgkit.palette import (BLUE, BLUE_SHADE, CREAM, CREAM_SHADE, GREEN, GREEN_SHADE, INK, ORANGE, ORANGE_SHADE,
                            PURPLE, PURPLE_SHADE, RED, RED_SHADE, STEEL, STEEL_SHADE, YELLOW, YELLOW_SHADE)
from svgkit.shapes import Pen, group, num

OUT = Folder("props")

# The props' hand: thinner outlines than the menus', every join and end rounded.
PEN = Pen(INK, 2.0, rounded=True)
rect, circle, ellipse, poly, path, line = PEN.rect, PEN.circle, PEN.ellipse, PEN.poly, PEN.path, PEN.line

NIGHT = "#2b2147"
WHITE = "#ffffff"
BULB_ON, BULB_OFF = "#fff25a", "#b89a5a"


# ----------------------------------------------------------------------------- the punch machine

WINDOW_Y = -31.0    # the window's centre in the cabinet clip; the strip's symbol stops there
WINDOW_W, WINDOW_H = 36.0, 26.0
CELL = 40.0         # reel steps are 40 px apart: -101, -141, -181, -221
START_OFFSET = -61.0
STRIP_ORDER = [4, 1, 2, 3, 4, 1, 2]  # cells from the top of the strip; the pattern repeats every 4
STRIP_TOP_CELL = WINDOW_Y - START_OFFSET - CELL  # centre of the first cell in strip space (-10)
SYMBOL_COLORS = {1: (ORANGE, ORANGE_SHADE), 2: (GREEN, GREEN_SHADE), 3: (BLUE, BLUE_SHADE), 4: (RED, RED_SHADE)}

DIGITS = {
    1: "M-1,-7 L1.5,-9 L1.5,9",
    2: "M-3.8,-5 C-3.8,-10 4.2,-10 4.2,-5 C4.2,-1 -3.8,3 -3.8,8.5 L4.5,8.5",
    3: "M-3.8,-8.5 L4,-8.5 L0,-2 C5.5,-2 5.5,8.8 0,8.8 C-2,8.8 -3.4,8 -4.2,6.5",
    4: "M2.5,9 L2.5,-9 L-4.5,3.5 L5,3.5",
}


def symbol(value, cx, cy):
    """An arcade reel symbol: a small x and a bold digit, each a stroke with a dark outline."""
    main, shade = SYMBOL_COLORS[value]
    times = (f"M{num(cx - 11)},{num(cy - 1)} L{num(cx - 5)},{num(cy + 5)} "
             f"M{num(cx - 5)},{num(cy - 1)} L{num(cx - 11)},{num(cy + 5)}")
    digit = DIGITS[value]
    body = path(times, "none", INK, 4.6) + path(times, "none", main, 2.0)
    digit_group = (path(digit, "none", INK, 7.2) + path(digit, "none", shade, 4.4) +
                   group(path(digit, "none", main, 2.6), -0.5, -0.5))
    return body + group(digit_group, cx + 4, cy)


def reel_strip(cat):
    top = STRIP_TOP_CELL - CELL / 2
    height = CELL * len(STRIP_ORDER)
    canvas = Canvas(OUT, "reel_strip.svg", -WINDOW_W / 2, top, WINDOW_W, height)
    body = rect(-WINDOW_W / 2, top, WINDOW_W, height, 0, CREAM, None)
    for i, value in enumerate(STRIP_ORDER):
        cy = STRIP_TOP_CELL + i * CELL
        # A faint band marks each cell so the spin reads; the seams are where cells meet.
        body += rect(-WINDOW_W / 2, cy - CELL / 2, WINDOW_W, 4, 0, CREAM_SHADE, None)
        body += rect(-WINDOW_W / 2, cy + CELL / 2 - 4, WINDOW_W, 4, 0, CREAM_SHADE, None)
        body += rect(-WINDOW_W / 2, cy - CELL / 2 - 0.75, WINDOW_W, 1.5, 0, INK, None)
        body += symbol(value, cy=cy, cx=0)
    cat["PunchMachineReelStrip"] = {"frames": 1, "layers": [canvas.save(body)]}


def glove(cx, cy, s=1.0):
    """A red boxing glove punching to the left, on its white cuff."""
    def d(commands):
        out = []
        for item in commands:
            if isinstance(item, str):
                out.append(item)
            else:
                out.append(f"{num(cx + item[0] * s)},{num(cy + item[1] * s)}")
        return " ".join(out)
    mitt = d(["M", (5, -7.5), "C", (0, -10.5), (-10.5, -10), (-10.5, -1.5), "C", (-10.5, 6), (-5.5, 8.5),
              (0, 8.2), "L", (5, 7.2), "Z"])
    fingers = d(["M", (-10, 0.5), "C", (-7, 0.2), (-4.5, 0.8), (-3, 2.6)])
    thumb = d(["M", (-7.4, 2.6), "C", (-8.8, 6.4), (-3.6, 8.2), (0.6, 6.6), "C", (2.4, 5.8), (1.6, 2.8), (-0.8, 3.2),
               "C", (-3, 3.6), (-5, 3.2), (-7.4, 2.6), "Z"])
    shine = d(["M", (-7.6, -4.6), "C", (-6, -7.4), (-2.6, -8.4), (0.6, -8)])
    cuff = rect(cx + 4.2 * s, cy - 7.2 * s, 6.4 * s, 14.4 * s, 2.2 * s, WHITE, INK, 2)
    stripe = rect(cx + 6.6 * s, cy - 7 * s, 1.8 * s, 14 * s, 0, RED, None)
    return (cuff + stripe + rect(cx + 4.2 * s, cy - 7.2 * s, 6.4 * s, 14.4 * s, 2.2 * s, "none", INK, 2) +
            path(mitt, RED, INK, 2.2) + path(shine, "none", "#ffa89c", 1.8) +
            path(fingers, "none", RED_SHADE, 1.5) + path(thumb, RED, INK, 1.6))


def cabinet(cat):
    canvas = Canvas(OUT, "cabinet.svg", -40, -76, 80, 152)
    b = ""
    # Base plinth with its feet.
    b += rect(-26, 66, 8, 4.5, 1.5, NIGHT, INK, 1.8) + rect(18, 66, 8, 4.5, 1.5, NIGHT, INK, 1.8)
    b += rect(-30, 54, 60, 14, 3, PURPLE_SHADE, INK, 2.5)
    b += rect(-30, 54, 60, 4, 2, PURPLE, None)
    # The body: red with its shade down the right side, yellow trim down the left.
    b += rect(-27, -48, 54, 104, 3, RED_SHADE, None)
    b += rect(-27, -48, 44, 104, 3, RED, None)
    b += rect(-27, -48, 5, 104, 2, YELLOW, None) + rect(-22.5, -48, 1.2, 104, 0, YELLOW_SHADE, None)
    b += rect(-27, -48, 54, 104, 3, "none", INK, 2.5)
    # The reel panel: a dark recess behind the window (the strip runs over it).
    b += rect(-23, -48, 46, 34, 3, NIGHT, INK, 2)
    b += rect(-WINDOW_W / 2, WINDOW_Y - WINDOW_H / 2, WINDOW_W, WINDOW_H, 0, "#120c24", None)
    # The pad's socket on the left side, where its rod goes in.
    b += rect(-32, -6, 8, 22, 3, STEEL_SHADE, INK, 2)
    b += rect(-32, -6, 4, 22, 2, STEEL, None) + rect(-32, -6, 8, 22, 3, "none", INK, 2)
    # The emblem: a boxing glove on a white badge with a yellow burst behind it.
    b += poly(star_points(3, 5, 19, 14, 12), YELLOW, INK, 2) + poly(star_points(3, 5, 14.5, 11, 12), YELLOW_SHADE, None)
    b += circle(3, 5, 11.5, "#bfe3ff", INK, 2)
    b += glove(4.5, 5, 0.82)
    # Coin doors: two chrome plates with their slits and lit buttons.
    for x0 in (-17, 3):
        b += rect(x0, 30, 14, 19, 2, STEEL, INK, 2) + rect(x0 + 9, 30, 5, 19, 2, STEEL_SHADE, None)
        b += rect(x0, 30, 14, 19, 2, "none", INK, 2)
        b += rect(x0 + 5.5, 33, 3, 7, 1, INK, None)
        b += circle(x0 + 7, 44.5, 2.6, ORANGE, INK, 1.5) + circle(x0 + 6.3, 43.8, 0.9, "#ffd0a0", None)
    # The marquee on top, a little wider than the body.
    b += rect(-31, -73, 62, 27, 4, PURPLE_SHADE, None)
    b += rect(-31, -73, 62, 23, 4, PURPLE, None)
    b += rect(-31, -73, 62, 27, 4, "none", INK, 2.5)
    b += rect(-26, -67, 52, 15, 3, NIGHT, INK, 1.8)
    cat_layers = [canvas.save(b)]

    # The window's frame, over the strip: a chrome bezel with the window cut out of it, depth
    # shading at the window's top and bottom and a streak of glass.
    wx, wy = -WINDOW_W / 2, WINDOW_Y - WINDOW_H / 2
    bezel_d = (f"M-22,{num(wy - 3.5)} L22,{num(wy - 3.5)} "
               f"L22,{num(wy + WINDOW_H + 3.5)} L-22,{num(wy + WINDOW_H + 3.5)} Z "
               f"M{num(wx)},{num(wy)} L{num(wx)},{num(wy + WINDOW_H)} L{num(wx + WINDOW_W)},{num(wy + WINDOW_H)} "
               f"L{num(wx + WINDOW_W)},{num(wy)} Z")
    defs = ('<linearGradient id="top" x1="0%" y1="0%" x2="0%" y2="100%">'
            '<stop offset="0%" stop-color="#120c24" stop-opacity="0.75"/>'
            '<stop offset="100%" stop-color="#120c24" stop-opacity="0"/></linearGradient>'
            '<linearGradient id="bottom" x1="0%" y1="0%" x2="0%" y2="100%">'
            '<stop offset="0%" stop-color="#120c24" stop-opacity="0"/>'
            '<stop offset="100%" stop-color="#120c24" stop-opacity="0.75"/></linearGradient>')
    frame = Canvas(OUT, "reel_window.svg", -24, wy - 6, 48, WINDOW_H + 12)
    f = rect(wx, wy, WINDOW_W, 7, 0, "url(#top)", None) + rect(wx, wy + WINDOW_H - 7, WINDOW_W, 7, 0, "url(#bottom)", None)
    f += path(f"M{num(wx + 6)},{num(wy + WINDOW_H)} L{num(wx + 15)},{num(wy)} L{num(wx + 21)},{num(wy)} "
              f"L{num(wx + 12)},{num(wy + WINDOW_H)} Z", WHITE, None, extra=' fill-opacity="0.22"')
    f += path(bezel_d, STEEL, INK, 2, extra=' fill-rule="evenodd"')
    f += rect(-22, wy + WINDOW_H + 0.5, 44, 3, 0, STEEL_SHADE, None)
    f += rect(wx, wy, WINDOW_W, WINDOW_H, 0, "none", INK, 1.6)
    # Arrows at the sides point at the winning line.
    f += poly([(-23.5, WINDOW_Y - 4), (-19, WINDOW_Y), (-23.5, WINDOW_Y + 4)], YELLOW, INK, 1.4)
    f += poly([(23.5, WINDOW_Y - 4), (19, WINDOW_Y), (23.5, WINDOW_Y + 4)], YELLOW, INK, 1.4)
    cat_layers.append(frame.save(f, [defs]))

    # Bulbs round the marquee, chasing: odd ones lit, then even ones.
    bulbs = [(x, -71) for x in range(-27, 30, 6)] + [(x, -48.5) for x in range(-27, 30, 6)]
    pictures = []
    for phase in (0, 1):
        c = Canvas(OUT, f"marquee_bulbs_{phase}.svg", -34, -75, 68, 30)
        body = ""
        for i, (bx, by) in enumerate(bulbs):
            lit = (i + phase) % 2 == 0
            body += circle(bx, by, 1.9, BULB_ON if lit else BULB_OFF, INK, 1.1)
            if lit:
                body += circle(bx - 0.6, by - 0.6, 0.6, WHITE, None)
        pictures.append(c.save(body))
    chase = {"sequence": {"pictures": [pictures[0]["picture"], pictures[1]["picture"]], "each": 6,
                          "x": pictures[0]["x"], "y": pictures[0]["y"]}}
    cat_layers.append(chase)
    return cat_layers


def punch_machine(cat):
    reel_strip(cat)
    body, window, bulbs = cabinet(cat)
    cat["PunchMachineSprite"] = {"frames": 12, "layers": [
        body,
        clip("PunchMachineReelStrip", 0, START_OFFSET, name="multiplier"),
        window,
        bulbs,
        text("PUNCH!", -26, -68, 52, 14, 13, 0xFFC93C, outline=2),
        {"rect": {"width": WINDOW_W, "height": WINDOW_H, "color": "#000000"}, "name": "multMask",
         "x": -WINDOW_W / 2, "y": WINDOW_Y - WINDOW_H / 2},
    ]}

    # The pad: a round red target facing the monster on a drum and a chrome rod.
    canvas = Canvas(OUT, "pad.svg", -34, -30, 76, 60)
    p = line([(-6, 0), (40, 0)], STEEL, 6.5, INK, 1.4) + line([(-6, 1.8), (40, 1.8)], STEEL_SHADE, 2, None)
    p += ellipse(-8, 0, 3.5, 14, STEEL, INK, 1.8)
    p += poly([(-20, -26), (-10, -22), (-10, 22), (-20, 26)], RED_SHADE, None)
    p += ellipse(-10, 0, 5, 22, RED_SHADE, INK, 2)
    p += path("M-20,-26 L-10,-22 M-20,26 L-10,22", "none", INK, 2.2)
    p += ellipse(-20, 0, 11.5, 26, RED, INK, 2.5)
    p += ellipse(-20.5, 0, 8.2, 18.5, CREAM, INK, 1.6)
    p += ellipse(-21, 0, 5.4, 12, RED, INK, 1.6)
    p += ellipse(-21.3, 0, 2.6, 5.6, YELLOW, INK, 1.3)
    p += path("M-26,-18 C-27.5,-12 -27.8,-6 -27.6,-2", "none", "#ff9a8c", 1.8)
    cat["PunchSprite"] = {"frames": 1, "layers": [canvas.save(p)]}

    # The hint: a pulsing ring round the pad's face and a bouncing arrow under a "HIT!" sign.
    ring = Canvas(OUT, "hint_ring.svg", -18, -25, 36, 50)
    r = ellipse(0, 0, 14, 22, "none", INK, 5) + ellipse(0, 0, 14, 22, "none", "#ffe27a", 2.6)
    ring_layer = ring.save(r)
    arrow = Canvas(OUT, "hint_arrow.svg", -7, -9, 14, 12)
    a = poly([(-5, -7.5), (5, -7.5), (5, -3), (0, 2), (-5, -3)], "#ffe27a", INK, 1.8)
    arrow_layer = arrow.save(a)
    ring_x = -2.7  # the pad's face, in the hint's own units
    frames = 20
    cat["HitSprite"] = {"frames": frames, "layers": [
        {"picture": ring_layer["picture"], "keys": [
            key(1, x=ring_x - 18 * 0.9, y=-25 * 0.9, scaleX=0.9, scaleY=0.9, alpha=1),
            key(frames, tween=False, x=ring_x - 18 * 1.3, y=-25 * 1.3, scaleX=1.3, scaleY=1.3, alpha=0.15)]},
        {"picture": ring_layer["picture"], "x": ring_x - 18, "y": -25},
        {"picture": arrow_layer["picture"], "keys": [
            key(1, x=ring_x - 7, y=-36), key(10, x=ring_x - 7, y=-31), key(frames, tween=False, x=ring_x - 7, y=-35.5)]},
        text("HIT!", ring_x - 25, -54, 50, 16, 14, 0xFFE27A, outline=2),
    ]}


# ----------------------------------------------------------------------------- bystanders

SKIN = "#f7c99a"


class Look:
    """One bystander: colours and the extras drawn on a shared rig."""

    def __init__(self, name, skin, skin_shade, top, top_shade, legs, legs_shade, shoes, shoes_shade, **extra):
        self.name = name
        self.skin, self.skin_shade = skin, skin_shade
        self.top, self.top_shade = top, top_shade
        self.legs, self.legs_shade = legs, legs_shade
        self.shoes, self.shoes_shade = shoes, shoes_shade
        self.extra = extra

    def has(self, item):
        return self.extra.get(item, False)


def rad(degrees):
    return math.radians(degrees)


def limb_points(start, first, second, l1, l2):
    """Joint chain from `start`: angles in degrees from straight down, positive toward +x."""
    x0, y0 = start
    x1 = x0 + l1 * math.sin(rad(first))
    y1 = y0 + l1 * math.cos(rad(first))
    x2 = x1 + l2 * math.sin(rad(second))
    y2 = y1 + l2 * math.cos(rad(second))
    return [(x0, y0), (x1, y1), (x2, y2)]


HIP = (0.0, 5.0)
SHOULDER = (0.6, -8.6)   # relative to the hip, before the lean
HEAD = (1.2, -15.2)
HEAD_R = 6.2


class Pose:
    def __init__(self, legs=((6, 4), (-6, -4)), arms=((10, 18), (-8, -4)), lean=0.0, bob=0.0, face="calm",
                 facing=-1, item=None):
        self.legs, self.arms, self.lean, self.bob, self.face, self.facing, self.item = (
            legs, arms, lean, bob, face, facing, item)


def leg(look, pose, which, front):
    thigh, shin = pose.legs[which]
    hip = (HIP[0], HIP[1] + pose.bob)
    chain = limb_points(hip, thigh, shin, 5.6, 5.4)
    legs_color = look.legs if front else look.legs_shade
    skin_color = look.skin if front else look.skin_shade
    out = ""
    if look.has("skirt"):
        out += line(chain, skin_color, 2.5)
    else:
        out += line(chain, legs_color, 3.4)
    fx, fy = chain[-1]
    shoe = look.shoes if front else look.shoes_shade
    # The shoe points along the foot, a little forward of the ankle.
    angle = shin + 90
    dx, dy = math.sin(rad(angle)), math.cos(rad(angle))
    out += line([(fx - dx * 0.6, fy - dy * 0.6), (fx + dx * 2.6, fy + dy * 2.6)], shoe, 2.8, INK, 1.2)
    return out


def arm(look, pose, which, front):
    upper, fore = pose.arms[which]
    chain = limb_points(SHOULDER, upper, fore, 4.8, 4.4)
    sleeve = look.extra.get("sleeve", look.top)
    sleeve_shade = look.extra.get("sleeve_shade", look.top_shade)
    out = line(chain[:2], sleeve if front else sleeve_shade, 3.2)
    out += line(chain[1:], look.skin if front else look.skin_shade, 2.4)
    hx, hy = chain[-1]
    out += circle(hx, hy, 1.7, look.skin if front else look.skin_shade, INK, 1.2)
    return out, (hx, hy), fore


def torso(look):
    t = ""
    if look.has("skirt"):
        t += poly([(-4.2, -2), (4.8, -2), (6.8, 6.5), (-6.4, 6.5)], look.top_shade, INK, 1.8)
        t += poly([(-4.2, -2), (3, -2), (4.4, 6.5), (-6.4, 6.5)], look.top, None)
        t += poly([(-4.2, -2), (4.8, -2), (6.8, 6.5), (-6.4, 6.5)], "none", INK, 1.8)
        t += rect(-4.6, -11, 9.6, 11, 3.5, look.top, INK, 1.8)
        t += rect(-4.6, -3.2, 9.6, 2.2, 0.8, look.top_shade, INK, 1.2)
        return t
    t += rect(-4.8, -11.5, 10, 13, 3.5, look.top_shade, None)
    t += rect(-4.8, -11.5, 10, 10.5, 3.5, look.top, None)
    t += rect(-4.8, -11.5, 10, 13, 3.5, "none", INK, 1.8)
    if look.has("suit"):
        t += poly([(1.3, -11.2), (4.9, -11.2), (4.9, -5), (3, -3)], WHITE, INK, 1.1)
        t += poly([(3.7, -10.5), (4.9, -10.5), (4.9, -4.5), (4.2, -3.8)], RED, None)
    if look.has("vest"):
        t += rect(-4.8, -11.5, 10, 13, 3.5, "none", None)
        t += poly([(-4.8, -9), (5.2, -9), (5.2, 1.5), (-4.8, 1.5)], ORANGE, None)
        t += rect(-4.8, -4.8, 10, 2.2, 0, "#fff25a", None)
        t += poly([(-4.8, -9), (5.2, -9)], "none", INK, 1.2)
        t += rect(-4.8, -11.5, 10, 13, 3.5, "none", INK, 1.8)
    return t


def face(look, pose):
    f = ""
    r = HEAD_R
    f += circle(0, 0, r, look.skin, INK, 1.9)
    f += circle(r - 0.4, 0.8, 1.6, look.skin, INK, 1.4)          # nose
    f += circle(r - 0.9, 0.8, 1.4, look.skin, None)
    if look.has("beard"):
        f += path(f"M1.2,2.6 C2.5,1.6 5,1.8 6.2,2.8 C5.8,4.4 2.8,4.8 1.2,2.6 Z", WHITE, INK, 1.2)
    if pose.face == "scared":
        f += circle(2.6, -1.2, 2.0, WHITE, INK, 1.1) + circle(3.2, -1.2, 0.85, INK, None)
        f += path("M0.8,-4.4 L4.4,-5.2", "none", INK, 1.2)
        f += ellipse(3.4, 3.4, 1.3, 1.7, "#7a1f2a", INK, 1.1)
    elif pose.face == "blink":
        f += path("M1.6,-1 L3.8,-1", "none", INK, 1.2)
        f += path("M2.6,3.2 C3.4,3.8 4.2,3.7 4.8,3", "none", INK, 1)
    else:
        f += circle(2.9, -1.1, 1.25, INK, None) + circle(3.3, -1.5, 0.4, WHITE, None)
        f += path("M1.6,-3.9 L4.2,-4.1", "none", INK, 1.0)
        f += path("M2.6,3.2 C3.4,3.8 4.2,3.7 4.8,3", "none", INK, 1)
    if look.has("glasses"):
        f += circle(2.9, -1.1, 2.1, "none", INK, 1.0) + path("M0.8,-1.3 L-2,-2", "none", INK, 0.9)
    f += hair(look, pose)
    return f


def hair(look, pose):
    h = ""
    kind = look.extra.get("hair")
    color, shade = look.extra.get("hair_color", ("#5a3a22", "#3e2716"))
    if kind == "cap":
        h += path("M-5.8,-1.5 C-6.2,-8.5 5.8,-8.5 5.4,-1.8 Z", look.extra["cap"][0], INK, 1.7)
        h += path("M3.2,-2.3 L9.6,-1.2 L9.2,0.2 L3.2,-0.6 Z", look.extra["cap"][1], INK, 1.4)
        h += path("M-6,-1.2 C-6.6,0.8 -6.3,2.4 -5.2,3", "none", color, 1.8)
    elif kind == "side_part":
        h += path("M-6,1 C-7.4,-6 -1.5,-8.6 3.6,-6.6 C5.6,-5.7 6.3,-4.2 6.2,-3 C3.5,-5 0,-4.6 -2.6,-3 "
                  "C-3.2,-1.2 -3.6,0.4 -4.2,1.8 Z", color, INK, 1.5)
        h += circle(-3.2, 0.6, 1.6, look.skin_shade, INK, 1.1)    # ear
    elif kind == "bun":
        h += circle(-4.6, -6.4, 3.4, color, INK, 1.6)
        h += path("M-6.2,3 C-8.4,-5.6 0,-9.4 5.6,-4.2 C3.4,-4.6 0.2,-4 -1.6,-2.2 C-2.2,0.6 -3.2,3 -4.4,5.2 Z",
                  color, INK, 1.6)
        h += path("M-4.6,-4.4 C-3.2,-6.8 0,-7.6 2.6,-6.4", "none", shade, 1.2)
    elif kind == "flat_cap":
        h += path("M-5.2,0.8 C-7,0.6 -7.2,-2.8 -5.6,-2.6", "none", WHITE, 2.2)
        h += path("M-6.4,-2.4 C-6.4,-8 4.8,-8.6 6.6,-3.4 L8.6,-2.8 C8.4,-1.6 4,-1.6 -6.4,-2.4 Z",
                  look.extra["cap"][0], INK, 1.6)
        h += path("M-5.2,-4.6 C-2,-6.4 2.4,-6.6 5.2,-4.4", "none", look.extra["cap"][1], 1.2)
        h += circle(-3.2, 0.8, 1.6, look.skin_shade, INK, 1.1)
    elif kind == "hard_hat":
        h += path("M-6.2,-2 C-6.6,-9.6 6.4,-9.6 6,-2 Z", YELLOW, INK, 1.7)
        h += path("M-0.2,-8.8 C1.8,-7 2.2,-4.6 2,-2.2", "none", YELLOW_SHADE, 1.3)
        h += rect(-8.2, -2.9, 17.2, 2.4, 1.2, YELLOW_SHADE, INK, 1.4)
        h += path("M1.6,3.2 C3,2.3 5,2.3 6,3", "none", "#3e2716", 1.6)   # moustache
        h += circle(-3.2, 0.8, 1.6, look.skin_shade, INK, 1.1)
    return h


def held_item(look, pose, hand, fore, front):
    item = pose.item or look.extra.get("item")
    hx, hy = hand
    if item == "briefcase":
        return (rect(hx - 4.2, hy + 0.6, 8.4, 6.2, 1.2, "#a0643c", INK, 1.6) +
                rect(hx - 4.2, hy + 4.6, 8.4, 2.2, 0.8, "#7a4a2a", None) +
                path(f"M{num(hx - 1.6)},{num(hy + 0.8)} L{num(hx - 1.6)},{num(hy - 0.8)} "
                     f"L{num(hx + 1.6)},{num(hy - 0.8)} L{num(hx + 1.6)},{num(hy + 0.8)}", "none", INK, 1.1))
    if item == "handbag":
        return (path(f"M{num(hx - 2.6)},{num(hy + 3)} C{num(hx - 2.6)},{num(hy - 1.4)} {num(hx + 2.6)},{num(hy - 1.4)} "
                     f"{num(hx + 2.6)},{num(hy + 3)}", "none", INK, 1.3) +
                rect(hx - 3.8, hy + 2, 7.6, 5.6, 2, "#ff7eb6", INK, 1.5) +
                rect(hx - 3.8, hy + 5.2, 7.6, 2.4, 1, "#d9558f", None))
    if item == "phone":
        return rect(hx - 0.6, hy - 4.2, 3.2, 5.2, 0.8, NIGHT, INK, 1.1) + rect(hx + 0.2, hy - 3.4, 1.6, 3.2, 0.3, "#9fe3ff", None)
    if item == "cane":
        # Held upright while idle, waved over the head in the flight.
        dx, dy = math.sin(rad(fore)), math.cos(rad(fore))
        if pose.face == "scared":
            tip = (hx + dx * 10, hy + dy * 10)
            return line([(hx - dx * 2, hy - dy * 2), tip], "#a0643c", 2)
        return line([(hx, hy - 2.4), (hx + 1.2, 16.5 - HIP[1] - pose.bob + 5)], "#a0643c", 2)
    return ""


def figure(look, pose):
    """The bystander in one pose, in its clip's space: feet on y 16, facing +x before mirroring."""
    back_arm, back_hand, back_fore = arm(look, pose, 1, False)
    front_arm, front_hand, front_fore = arm(look, pose, 0, True)
    upper = ""
    item = pose.item or look.extra.get("item")
    hold_front = item in ("cane", "phone")
    upper += back_arm
    if not hold_front:
        upper += held_item(look, pose, back_hand, back_fore, False)
    upper += torso(look)
    upper += group(face(look, pose), HEAD[0], HEAD[1])
    upper += front_arm
    if hold_front:
        upper += held_item(look, pose, front_hand, front_fore, True)
    body = leg(look, pose, 1, False) + leg(look, pose, 0, True)
    body += group(upper, HIP[0], HIP[1] + pose.bob, pose.lean)
    return group(body, 0, 0, 0, -1.0 if pose.facing < 0 else 1.0)


GUY_LEFT, GUY_TOP, GUY_W, GUY_H = -20, -26, 40, 44


def guy_picture(look, label, pose):
    canvas = Canvas(OUT, f"{look.name}_{label}.svg", GUY_LEFT, GUY_TOP, GUY_W, GUY_H)
    return canvas.save(figure(look, pose))["picture"]


LOOKS = [
    Look("guy1", SKIN, "#e0a878", RED, RED_SHADE, "#3b4a7a", "#2a3560", WHITE, "#c8c8d8",
         hair="cap", cap=(YELLOW, YELLOW_SHADE)),
    Look("guy2", "#f2c08e", "#d49e6c", "#3a5ba0", "#2a4278", "#3a5ba0", "#2a4278", "#2b2340", "#1d1433",
         hair="side_part", suit=True, item="briefcase"),
    Look("guy3", "#f7d0a8", "#ddad80", GREEN, GREEN_SHADE, GREEN, GREEN_SHADE, RED, RED_SHADE,
         hair="bun", hair_color=(ORANGE, ORANGE_SHADE), skirt=True, item="handbag",
         sleeve=GREEN, sleeve_shade=GREEN_SHADE),
    Look("guy4", "#f2c9a0", "#d4a77c", PURPLE, PURPLE_SHADE, "#8a6a4a", "#6a4e34", "#4a3424", "#2e2016",
         hair="flat_cap", cap=("#7a6a5a", "#5a4c40"), beard=True, glasses=True, item="cane"),
    Look("guy5", "#c98a5c", "#a86c42", BLUE, BLUE_SHADE, "#35507a", "#263a5a", "#7a4a2a", "#5a3418",
         hair="hard_hat", vest=True),
]

IDLE_FRAMES = 48
FLIGHT_FRAMES = 36
STARTLE_FRAMES = 5
# The runner's x along the flight (linear between keys): it has left any screen by frame 30.
FLIGHT_PATH = [(STARTLE_FRAMES + 1, 0), (10, 14), (16, 70), (22, 180), (30, 400), (FLIGHT_FRAMES, 560)]


def idle_poses(look):
    calm = Pose()
    breathe = Pose(arms=((7, 12), (-6, -2)), bob=-0.5)
    blink = Pose(face="blink")
    name = look.name
    if name == "guy2":   # checks his watch
        watch = Pose(arms=((55, 150), (-8, -4)), face="calm")
        return [calm, breathe, calm, watch, watch, blink]
    if name == "guy3":   # swings her handbag
        swing = Pose(arms=((10, 18), (-22, -14)), bob=-0.4)
        return [calm, swing, calm, swing, blink, calm]
    if name == "guy4":   # leans on his cane and nods
        lean = Pose(arms=((32, 34), (-10, -6)), lean=8, legs=((8, 4), (-4, -2)))
        nod = Pose(arms=((32, 34), (-10, -6)), lean=11, bob=0.4, legs=((8, 4), (-4, -2)), face="blink")
        return [lean, lean, nod, lean, lean, nod]
    if name == "guy5":   # stands with his hands on his hips
        hips = Pose(arms=((40, -40), (-40, 40)))
        return [calm, breathe, hips, hips, hips, blink]
    phone = Pose(arms=((20, 105), (-8, -4)), item="phone")   # checks his phone
    return [calm, breathe, phone, phone, phone, blink]


def run_poses(look):
    item = look.extra.get("item")
    lean = 16 if look.name != "guy4" else 20

    def pose(stride, swap):
        # Panic: the front hand flails ahead under the chin, the back one behind the head.
        arms = ((100, 112), (-120, -150)) if not swap else ((75, 100), (-140, -170))
        if item in ("briefcase", "handbag"):
            arms = (arms[0], (-55 + (18 if swap else 0), -80))
        if item == "cane":
            arms = ((150 if swap else 135, 175), arms[1])
        return Pose(legs=stride, arms=arms, lean=lean, face="scared", facing=1)
    return [pose(((45, 15), (-40, -85)), False), pose(((5, -50), (-5, -10)), True),
            pose(((-40, -85), (45, 15)), True), pose(((-5, -10), (5, -50)), False)]


def exclaim():
    c = Canvas(OUT, "exclaim.svg", -4, -9, 8, 18)
    return c.save(path("M0,-7 L0,2", "none", INK, 5.2) + path("M0,-7 L0,2", "none", "#ffe27a", 2.6) +
                  circle(0, 6, 2.2, "#ffe27a", INK, 1.4))["picture"]


def dust():
    c = Canvas(OUT, "dust.svg", -8, -6, 16, 12)
    return c.save(circle(-3, 1, 3.6, "#f4efe4", INK, 1.4) + circle(2.4, -0.6, 4.2, "#f4efe4", INK, 1.4) +
                  circle(1, 2.4, 2.6, "#f4efe4", None))["picture"]


def bystanders(cat):
    mark, puff = exclaim(), dust()
    for i, look in enumerate(LOOKS, start=1):
        idle = [guy_picture(look, f"idle{n}", p) for n, p in enumerate(idle_poses(look))]
        cat[f"Guy{i}IdleAnim"] = {"frames": IDLE_FRAMES, "layers": [
            sequence(idle, each=IDLE_FRAMES // len(idle), x=GUY_LEFT, y=GUY_TOP)]}

        run = [guy_picture(look, f"run{n}", p) for n, p in enumerate(run_poses(look))]
        cat[f"Guy{i}RunCycle"] = {"frames": 8, "layers": [sequence(run, each=2, x=GUY_LEFT, y=GUY_TOP)]}

        # Startled: a jump back from the monster, one hand up to fend it off.
        startle = guy_picture(look, "startle", Pose(legs=((22, 10), (-14, -4)), arms=((95, 122), (-100, -140)),
                                                    lean=-12, bob=-1, face="scared"))
        run_keys = [key(f, x=x) for f, x in FLIGHT_PATH[:-1]] + [key(FLIGHT_PATH[-1][0], tween=False, x=FLIGHT_PATH[-1][1])]
        cat[f"Guy{i}FleeAnim"] = {"frames": FLIGHT_FRAMES, "actions": {str(FLIGHT_FRAMES): "stop"}, "layers": [
            {"picture": puff, "frames": [STARTLE_FRAMES + 1, STARTLE_FRAMES + 9],
             "keys": [key(STARTLE_FRAMES + 1, x=-10, y=8, alpha=1, scaleX=0.6, scaleY=0.6),
                      key(STARTLE_FRAMES + 9, tween=False, x=-22, y=4, alpha=0, scaleX=1.3, scaleY=1.3)]},
            {"picture": startle, "frames": [1, STARTLE_FRAMES], "keys": [
                key(1, x=GUY_LEFT, y=GUY_TOP), key(3, x=GUY_LEFT, y=GUY_TOP - 5),
                key(STARTLE_FRAMES, tween=False, x=GUY_LEFT, y=GUY_TOP - 1)]},
            clip(f"Guy{i}RunCycle", frames=[STARTLE_FRAMES + 1, FLIGHT_FRAMES], keys=run_keys),
            {"picture": mark, "frames": [1, STARTLE_FRAMES + 4], "keys": [
                key(1, x=-2, y=-34, scaleX=0.5, scaleY=0.5), key(3, x=-4, y=-40, scaleX=1.1, scaleY=1.1),
                key(STARTLE_FRAMES + 4, tween=False, x=-4, y=-40, scaleX=1, scaleY=1)]},
        ]}
        cat[f"Guy{i}CollisionSprite"] = {"frames": 2, "actions": {"1": "stop", "2": "stop"}, "layers": [
            clip(f"Guy{i}IdleAnim", name="gfxHandle", frames=1),
            clip(f"Guy{i}FleeAnim", name="gfxHandle", frames=2),
        ]}


# ----------------------------------------------------------------------------- the seagull

GULL_WHITE, GULL_WHITE_SHADE = "#ffffff", "#d8dfea"
GULL_GREY, GULL_GREY_SHADE = "#a9b6cc", "#7d8ba6"
GULL_TIP = "#2b2340"
BEAK, BEAK_SHADE = "#ffc93c", "#e0961c"
GULL_LEGS = "#ff8a3d"
GULL_LEFT, GULL_TOP, GULL_W, GULL_H = -26, -30, 52, 50
GULL_SCALE = 1.3  # drawn in small units, scaled about the feet


def gull_head(cx, cy, tilt, face="calm", beak_open=False):
    h = circle(cx, cy, 3.5, GULL_WHITE, INK, 1.6)
    ca, sa = math.cos(rad(tilt)), math.sin(rad(tilt))

    def at(x, y):
        return (cx + x * ca - y * sa, cy + x * sa + y * ca)
    if beak_open:
        h += poly([at(-3.2, -1), at(-9.8, -2.6), at(-3.4, 0.4)], BEAK, INK, 1.2)
        h += poly([at(-3.2, 1), at(-8.6, 2.8), at(-3.2, 2.2)], BEAK_SHADE, INK, 1.2)
    else:
        h += poly([at(-3.2, -0.8), at(-10, 0.4), at(-8.6, 1.6), at(-3.2, 2)], BEAK, INK, 1.2)
        h += circle(*at(-8.2, 1.2), 0.75, RED, None)
    if face == "blink":
        h += path("M{0},{1} L{2},{3}".format(*[num(v) for v in (*at(-2.2, -1), *at(0, -1))]), "none", INK, 1)
    else:
        h += circle(*at(-1.4, -1.1), 0.85, INK, None)
    return h


def resting_gull(head=(-6, 2.5), tilt=0.0, face="calm", beak_open=False):
    g = ""
    g += line([(0.5, 11.5), (0, 16)], GULL_LEGS, 1.3, INK, 0.9) + line([(3.5, 11.5), (4, 16)], GULL_LEGS, 1.3, INK, 0.9)
    g += line([(-1.5, 16), (1.2, 16)], GULL_LEGS, 1.3, INK, 0.9) + line([(2.8, 16), (5.5, 16)], GULL_LEGS, 1.3, INK, 0.9)
    g += poly([(5, 6.5), (11.5, 9), (11, 11), (5, 11)], GULL_WHITE_SHADE, INK, 1.5)     # tail
    g += group(ellipse(0, 0, 8.2, 4.0, GULL_WHITE, INK, 1.7) + ellipse(0.5, 1.9, 7, 1.9, GULL_WHITE_SHADE, None),
               1.2, 8.6, 8)
    g += line([head, (-2.8, 6.8)], GULL_WHITE, 4.4, INK, 1.4)                          # neck
    g += path("M-2.6,6.6 C0.5,4.6 7,5.6 10.4,9.6 C7,11.6 1.2,11.8 -2.4,9.2 Z", GULL_GREY, INK, 1.5)  # folded wing
    g += path("M6.4,8.4 C8,8.8 9.4,9.4 10.4,9.6 C9.2,10.6 7.6,11 6.6,11 Z", GULL_TIP, None)
    g += path("M-0.8,8.4 C2,7.4 5,7.6 7.4,8.8", "none", GULL_GREY_SHADE, 1.1)
    g += gull_head(head[0], head[1], tilt, face, beak_open)
    return g


def flying_gull(wing):
    g = ""
    # The far wing shows above the body on the up-beat.
    far = {"up": [(1.5, 2.5), (5, -7), (11, -12), (9, -5), (5, 2.5)],
           "mid": [(1.5, 2.5), (6, -1.5), (13, -3), (8, 2.5)],
           "down": [(1.5, 3), (6, 5), (10, 9), (6, 4.5)]}[wing]
    g += poly(far, GULL_GREY_SHADE, INK, 1.4)
    g += poly([(6, 3), (12.5, 1.4), (12.5, 5.6), (6, 6)], GULL_WHITE_SHADE, INK, 1.4)     # tail
    g += line([(5, 6), (9, 7.6)], GULL_LEGS, 1.2, INK, 0.8)
    g += ellipse(0.5, 4.2, 7.8, 3.6, GULL_WHITE, INK, 1.7)
    g += ellipse(1, 5.6, 6.6, 1.6, GULL_WHITE_SHADE, None)
    near = {"up": [(-2.5, 3), (-1, -6), (3, -14.5), (5, -6), (4, 3)],
            "mid": [(-2.5, 3), (3, -0.5), (12, -1.5), (7, 3.5), (4, 4.4)],
            "down": [(-2.5, 4), (0, 9.5), (3, 16), (5, 9), (4, 4.6)]}[wing]
    tip = {"up": [(1.8, -11.5), (3, -14.5), (4.4, -10)],
           "mid": [(9, -1.2), (12, -1.5), (9.6, 1.6)],
           "down": [(1.6, 13), (3, 16), (4, 12)]}[wing]
    g += poly(near, GULL_GREY, INK, 1.5)
    g += poly(tip, GULL_TIP, INK, 1.1)
    g += gull_head(-7, 2.4, -6)
    return g


def seagull(cat):
    def picture(label, body):
        scaled = f'<g transform="translate(0,16) scale({GULL_SCALE}) translate(0,-16)">{body}</g>'
        return Canvas(OUT, f"seagull_{label}.svg", GULL_LEFT, GULL_TOP, GULL_W, GULL_H).save(scaled)["picture"]
    stand = picture("rest", resting_gull())
    blink = picture("rest_blink", resting_gull(face="blink"))
    peck = picture("rest_peck", resting_gull(head=(-7.6, 7.4), tilt=28))
    call = picture("rest_call", resting_gull(head=(-5.4, 1.2), tilt=-18, beak_open=True))
    rest = [stand] * 10 + [blink] + [stand] * 5 + [peck] * 4 + [stand] * 6 + [call] * 3 + [stand] * 1
    cat["SeagullRestAnim"] = {"frames": len(rest) * 2, "layers": [sequence(rest, each=2, x=GULL_LEFT, y=GULL_TOP)]}
    up, mid, down = picture("fly_up", flying_gull("up")), picture("fly_mid", flying_gull("mid")), \
        picture("fly_down", flying_gull("down"))
    cat["SeagullFlapAnim"] = {"frames": 8, "layers": [sequence([up, mid, down, mid], each=2, x=GULL_LEFT, y=GULL_TOP)]}
    cat["SeagullPoses"] = {"frames": 2, "actions": {"1": "stop", "2": "stop"}, "layers": [
        clip("SeagullRestAnim", name="gfxHandle", frames=1),
        clip("SeagullFlapAnim", name="gfxHandle", frames=2),
    ]}
    cat["SeagullCollisionSprite"] = {"frames": 1, "layers": [clip("SeagullPoses", name="gfxHandle")]}


def main():
    OUT.clear()
    cat = {"// written by tools/make_prop_art.py": "edit the script, not this file"}
    punch_machine(cat)
    bystanders(cat)
    seagull(cat)
    write_catalogue("props.json", cat)


if __name__ == "__main__":
    main()
