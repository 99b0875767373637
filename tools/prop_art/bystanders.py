"""The five bystanders: one rig in five looks, idling until the monster scares them off."""
import math

from svgkit.files import Canvas
from svgkit.layers import clip, key, sequence
from svgkit.palette import (BLUE, BLUE_SHADE, GREEN, GREEN_SHADE, INK, ORANGE, ORANGE_SHADE, PURPLE, PURPLE_SHADE, RED,
                            RED_SHADE, YELLOW, YELLOW_SHADE)
from svgkit.shapes import group, num
from .hand import NIGHT, OUT, WHITE, circle, ellipse, line, path, poly, rect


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
