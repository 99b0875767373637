"""The tank: hull, turned barrel and tracks that roll one step a frame."""
import math

from svgkit.files import Canvas
from svgkit.palette import INK, RED, STEEL, STEEL_LIGHT, STEEL_SHADE
from svgkit.shapes import group
from .hand import (GLASS, GLASS_LIGHT, GLASS_SHADE, GUN, GUN_SHADE, OUT, SAND, SAND_SHADE, SOOT, circle, line, path,
                   poly, rect, tone)
from .parts import crack, enemy, hole, scorch, shaded, smoke_wisp, split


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
