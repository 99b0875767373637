"""The robot fly: thorax, head and beating wings."""
from svgkit.palette import INK, RED, STEEL, YELLOW
from svgkit.shapes import group
from .hand import (EYE, EYE_LIGHT, EYE_SHADE, FLY, FLY_SHADE, GUN, SOOT, WHITE, circle, ellipse, line, opacity, path,
                   poly, rect, tone)
from .parts import crack, enemy, hole, scorch, smoke_wisp, split, torn, wires, zigzag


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
