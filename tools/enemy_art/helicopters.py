"""The three helicopters: the attack helicopter, the scout and the heavy one that carries a missile."""
from svgkit.palette import INK, ORANGE, ORANGE_SHADE, RED, RED_SHADE, STEEL, STEEL_LIGHT, YELLOW
from .hand import (GLASS, GLASS_LIGHT, GLASS_SHADE, GREY, GREY_SHADE, GUN, GUN_SHADE, OLIVE, OLIVE_SHADE, SOOT, WHITE,
                   circle, ellipse, line, opacity, path, poly, rect, tone)
from .parts import (bent_rotor, crack, enemy, flame, glass_shine, hole, rotor, scorch, shaded, side_rotor, smoke_wisp,
                    split, stuck_tail_rotor, torn_cap, wires)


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
