"""The punch machine: the cabinet with its reel strip and window, the pad and its hint."""
from svgkit.files import Canvas
from svgkit.geometry import star_points
from svgkit.layers import clip, key, text
from svgkit.palette import (BLUE, BLUE_SHADE, CREAM, CREAM_SHADE, GREEN, GREEN_SHADE, INK, ORANGE, ORANGE_SHADE, PURPLE,
                            PURPLE_SHADE, RED, RED_SHADE, STEEL, STEEL_SHADE, YELLOW, YELLOW_SHADE)
from svgkit.shapes import group, num
from .hand import NIGHT, OUT, WHITE, circle, ellipse, line, path, poly, rect

BULB_ON, BULB_OFF = "#fff25a", "#b89a5a"  # the marquee's bulbs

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
