"""The iron on the walls and roofs: the fire-escape landing with its flight of stairs, the wall ladder,
and the antenna mast with its turning dish and blinking beacon."""
import math

from svgkit.files import Canvas
from svgkit.layers import sequence
from svgkit.outline_pic import poly_d
from svgkit.palette import RED, RED_SHADE
from .hand import INK, IRON, IRON_LIGHT, IRON_SHADE, OUT, WHITE, circle, ellipse, line, path, poly, rect


def rod(points, width=1.6, color=IRON):
    return line(points, color, width, INK, 0.8)


def stairs():
    """The landing: a grating 64 x 4 at y -18..-14 with its railing, braced to the wall below, and a
    flight of stairs hanging down to the right."""
    b = ""
    # braces under the landing, back to the wall
    for x in (-26, 22):
        b += rod([(x, -14), (x, -4)], 1.4, IRON_SHADE) + rod([(x - 6, -14), (x, -6)], 1.2, IRON_SHADE)
        b += rect(x - 2, -5, 4, 3, 0.8, IRON_SHADE, INK, 0.9)
    # the flight: its steps, the stringer under them, then its handrail on posts
    top, bottom = (-4, -14), (28, 16)
    steps = 6
    dx, dy = (bottom[0] - top[0]) / steps, (bottom[1] - top[1]) / steps
    saw = [top]
    for i in range(steps):
        x, y = saw[-1]
        saw += [(x, y + dy), (x + dx, y + dy)]
    b += line([(top[0] + 0.5, top[1] + 3), (bottom[0] - 0.5, bottom[1] + 2)], IRON_SHADE, 2.6, INK, 0.9)
    b += line(saw, IRON_LIGHT, 1.6, INK, 0.8)
    rail = [(top[0] - 2, top[1] - 10), (bottom[0], bottom[1] - 10)]
    for t in (0.35, 0.7, 1.0):
        x, y = top[0] + (bottom[0] - top[0]) * t, top[1] + (bottom[1] - top[1]) * t
        b += rod([(x, y), (x, y - 10)], 1.1)
    b += rod(rail, 1.5)
    # the railing on the landing
    for x in (-31, -16, 0, 16, 31):
        b += rod([(x, -16), (x, -30)], 1.3)
    for x in range(-28, 30, 4):
        if x not in (-16, 0, 16):
            b += line([(x, -17), (x, -29)], INK, 0.6, None)
    b += rod([(-31.5, -24), (31.5, -24)], 1.1) + rod([(-32, -30), (32, -30)], 1.8)
    # the grating
    b += rect(-33, -18.6, 66, 5.2, 1, IRON_SHADE, INK, 1.3) + rect(-32.2, -18, 64.4, 1.6, 0.5, IRON_LIGHT, None)
    for x in range(-30, 32, 4):
        b += line([(x, -15.6), (x + 1.2, -15.6)], INK, 0.8, None)
    return Canvas(OUT, "stairs.svg", -35, -33, 70, 56).save(b)


def ladder():
    """A wall ladder 12 x 48 on three brackets, its rails bent over at the top as grab handles."""
    b = ""
    for y in (-20, 0, 20):
        b += rect(-6.5, y - 1.5, 13, 3, 1, IRON_SHADE, INK, 0.9)
        b += circle(-5, y, 0.6, IRON_LIGHT, None) + circle(5, y, 0.6, IRON_LIGHT, None)
    for y in range(-19, 23, 5):
        b += line([(-4, y), (4, y)], IRON_LIGHT, 1.5, INK, 0.75)
    for x in (-4.5, 4.5):
        b += line([(x, 25), (x, -21), (x * 1.35, -25.5)], IRON, 2.0, INK, 0.85)
    return Canvas(OUT, "ladder.svg", -9, -28, 18, 56).save(b)


# The antenna: a red and white lattice mast 56 px tall centred on the origin (its base at y 28,
# standing on a foot 8 px above the brick it is welded to), a dish that turns on a collar, a beacon.
MAST_TOP, MAST_BASE = -22.0, 28.0
DISH_Y = -8.0
DISH_LOOKS = 8        # the dish's turn in eighths
DISH_EACH = 6         # frames per eighth: a turn every 48 frames
BEACON = (0.0, -27.0)
BLINKS = ([1, 6], [25, 30])   # the beacon is lit twice a turn


def leg_x(y, side):
    t = (y - MAST_TOP) / (MAST_BASE - MAST_TOP)
    return side * (1.0 + 3.2 * t)


def mast():
    b = rect(-6, 27, 12, 3.5, 1, IRON_SHADE, INK, 1.1)
    # bands of red and white, 10 px each, drawn as the lattice's two legs
    edges = [MAST_TOP + i * 10 for i in range(6)] + [MAST_BASE]
    for i, (y0, y1) in enumerate(zip(edges, edges[1:])):
        color = RED if i % 2 == 0 else WHITE
        b += poly([(leg_x(y0, -1), y0), (leg_x(y0, 1), y0), (leg_x(y1, 1), y1), (leg_x(y1, -1), y1)], color, None)
    zig = []
    for i, y in enumerate(range(int(MAST_TOP), int(MAST_BASE) + 1, 5)):
        zig.append((leg_x(y, -1 if i % 2 == 0 else 1), y))
    b += path(poly_d(zig, closed=False), "none", INK, 0.8)
    for side in (-1, 1):
        b += line([(leg_x(MAST_TOP, side), MAST_TOP), (leg_x(MAST_BASE, side), MAST_BASE)], INK, 1.4, None)
    # the whip and the dark beacon lamp on it
    b += line([(0, MAST_TOP), (0, BEACON[1])], IRON_LIGHT, 1.2, INK, 0.7)
    b += rect(-3, MAST_TOP - 1, 6, 2.5, 0.8, IRON_SHADE, INK, 1)
    b += circle(*BEACON, 2.3, RED_SHADE, INK, 1.1)
    b += rect(-3.5, DISH_Y - 1.5, 7, 3, 1, IRON_SHADE, INK, 1)   # the dish's collar
    return Canvas(OUT, "antenna_mast.svg", -8, -31, 16, 63).save(b)


def dish(eighth):
    """The dish turned by eighth * 45 degrees about the mast: face on at 0, its back at 4."""
    turn = math.radians(eighth * 45)
    facing = math.cos(turn)     # > 0: the bowl faces the viewer
    side = math.sin(turn)       # where the bowl points across the picture
    rx = max(1.3, 6.5 * abs(facing))
    cx = 4.0 * side
    b = line([(0, DISH_Y), (cx * 0.6, DISH_Y)], IRON, 1.6, INK, 0.7)
    if facing > -0.05:
        b += ellipse(cx, DISH_Y, rx, 6.5, WHITE, INK, 1.2)
        b += ellipse(cx + side * 0.8, DISH_Y, rx * 0.6, 4.2, "#d9e2ea", None)
        horn = (cx + side * 5 + 0.01, DISH_Y)
        b += line([(cx, DISH_Y + 4), horn], INK, 0.8, None) + line([(cx, DISH_Y - 4), horn], INK, 0.8, None)
        b += circle(*horn, 1.2, RED, INK, 0.7)
    else:
        b += ellipse(cx, DISH_Y, rx, 6.5, "#b9c5d0", INK, 1.2)
        b += ellipse(cx - side * 0.8, DISH_Y, rx * 0.45, 3, IRON_LIGHT, None)
    return Canvas(OUT, f"antenna_dish_{eighth}.svg", -12, DISH_Y - 9, 24, 18).save(b)


def beacon_light():
    b = circle(*BEACON, 6, "#ff5a48", None, extra=' opacity="0.3"') + circle(*BEACON, 4, "#ff7a5a", None,
                                                                           extra=' opacity="0.45"')
    b += circle(*BEACON, 2.3, "#ff4a3a", INK, 1.1) + circle(BEACON[0] - 0.7, BEACON[1] - 0.7, 0.8, "#ffd6c8", None)
    return Canvas(OUT, "antenna_beacon.svg", -7, BEACON[1] - 7, 14, 14).save(b)


def antenna(cat):
    dishes = [dish(i)["picture"] for i in range(DISH_LOOKS)]
    light = beacon_light()
    cat["AntennaDecorationSprite"] = {"frames": DISH_LOOKS * DISH_EACH, "layers": [
        mast(),
        sequence(dishes, each=DISH_EACH, x=-12, y=DISH_Y - 9),
    ] + [dict(light, frames=blink) for blink in BLINKS]}


def fixtures(cat):
    cat["StairsDecorationSprite"] = {"frames": 1, "layers": [stairs()]}
    cat["Stairs2DecorationSprite"] = {"frames": 1, "layers": [ladder()]}
    antenna(cat)
