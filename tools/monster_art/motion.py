"""The body's animations: the parts' tracks for standing, roaring and the defeat, and the check
that the eye never shows outside its socket."""
import math

from svgkit.geometry import ellipse_points, inside
from .animation import Part, animated_layer, apply, keyed
from .body import (MOUTH_FOLLOW, draw_back_leg, draw_front_leg, draw_head, draw_jaw, draw_mouth, draw_spines, draw_tail,
                   draw_tongue, draw_torso)
from .rig import (BACK_FOOT, BROW, BROW_ROAR, DEFEAT_FRAMES, EYE_AT, EYE_WHITE, FRONT_FOOT, HEAD, JAW_HINGE, NECK,
                  ROOT_PIVOT, STAND_FRAMES, TAIL_PIVOT, socket)


def roar_eye_offset(frame):
    """Where the code moves the eye during the roar (by the roar animation's frame)."""
    if frame in (1, 2):
        return (0.0, 2.0)
    if frame in (3, 4, 34, 35):
        return (0.0, 4.0)
    if frame in (5, 6, 31, 32, 33):
        return (2.0, 4.0)
    if 7 <= frame <= 30:
        return (3.0, 4.0)
    return (0.0, 0.0)


def wave(frame, period, phase=0.0):
    return math.sin(2 * math.pi * (frame - 1) / period + phase)


class Rig:
    """The pictures of one skin's body, and the parts they hang on for one animation."""

    def __init__(self, skin):
        self.skin = skin
        self.pictures = {
            "tail": draw_tail(skin), "back_leg": draw_back_leg(skin),
            "torso_spines": draw_spines(skin, "torso"), "head_spines": draw_spines(skin, "head"),
            "torso": draw_torso(skin), "mouth": draw_mouth(skin), "tongue": draw_tongue(skin, False),
            "tongue_out": draw_tongue(skin, True), "jaw": draw_jaw(skin), "front_leg": draw_front_leg(skin),
            "head_calm": draw_head(skin, "calm"), "head_roar": draw_head(skin, "roar"),
            "head_ko": draw_head(skin, "ko"),
        }


def body_layers(rig, parts, frames, head_ranges, tongue_ranges):
    """Layers of the body, back to front; head_ranges and tongue_ranges map a picture to its frames."""
    p = rig.pictures
    layers = []

    def add(picture, part, first=1, last=frames):
        layers.append(animated_layer({"picture": picture.path}, part, (picture.x, picture.y), first, last))

    add(p["tail"], parts["tail"])
    add(p["back_leg"], parts["back_leg"])
    add(p["torso_spines"], parts["torso"])
    add(p["head_spines"], parts["head"])
    add(p["torso"], parts["torso"])
    add(p["mouth"], parts["mouth"])
    for name, (first, last) in tongue_ranges:
        if name == "tongue":
            add(p[name], parts["jaw"], first, last)
    add(p["jaw"], parts["jaw"])
    for name, (first, last) in tongue_ranges:
        if name == "tongue_out":
            add(p[name], parts["jaw"], first, last)
    for name, (first, last) in head_ranges:
        add(p[name], parts["head"], first, last)
    add(p["front_leg"], parts["front_leg"])
    return layers


def rig_parts(root=None, torso=None, tail=None, head=None, head_parent=None, jaw=None, front_leg=None,
              back_leg=None, legs_parent=None):
    parts = {"root": Part(ROOT_PIVOT, None, root)}
    r = parts["root"]
    parts["torso"] = Part((10.0, 60.0), r, torso)
    parts["tail"] = Part(TAIL_PIVOT, r, tail)
    parts["head"] = Part(NECK, r if head_parent == "root" else None, head)
    parts["jaw"] = Part(JAW_HINGE, parts["head"], jaw)
    jaw_track = jaw or (lambda frame: {})
    parts["mouth"] = Part(JAW_HINGE, parts["head"],
                          lambda frame: {"rotation": MOUTH_FOLLOW * jaw_track(frame).get("rotation", 0.0)})
    parts["front_leg"] = Part(FRONT_FOOT, r if legs_parent == "root" else None, front_leg)
    parts["back_leg"] = Part(BACK_FOOT, r if legs_parent == "root" else None, back_leg)
    return parts


def stand_parts():
    breath = lambda f: 0.5 - 0.5 * math.cos(2 * math.pi * (f - 1) / STAND_FRAMES)
    return rig_parts(
        torso=lambda f: {"sx": 1 + 0.012 * breath(f), "sy": 1 + 0.024 * breath(f)},
        tail=lambda f: {"rotation": 4.0 * wave(f, STAND_FRAMES)},
        jaw=lambda f: {"rotation": 3.5 * breath(f) ** 2})


ROAR_JAW = {1: 0, 2: 5, 4: 24, 6: 36, 8: 33.5, 10: 36, 12: 33.5, 14: 36, 16: 33.5, 18: 36, 20: 33.5, 22: 36,
            24: 33.5, 26: 36, 28: 35, 30: 24, 32: 8, 33: 0, 35: 0}


def roar_parts():
    puff = lambda f: keyed({1: 0, 5: 0.5, 8: 1, 28: 1, 33: 0, 35: 0}, f) + (
        0.12 * math.sin(f * 2.3) if 8 <= f <= 28 else 0.0)

    def head(f):
        dx, dy = roar_eye_offset(f)
        return {"dx": dx, "dy": dy}
    return rig_parts(
        torso=lambda f: {"sx": 1 + 0.02 * puff(f), "sy": 1 + 0.04 * puff(f), "rotation": 2.5 * puff(f)},
        tail=lambda f: {"rotation": keyed({1: 0, 8: 14, 28: 12, 34: 0}, f) + (
            1.5 * math.sin(f * 1.9) if 8 <= f <= 28 else 0.0)},
        head=head,
        jaw=lambda f: {"rotation": keyed(ROAR_JAW, f)})


DEFEAT_SWAY = {1: 0, 3: -5, 7: 3, 12: -3.5, 17: 3, 22: -3, 27: 2.5, 31: -1, 38: 4, 44: 5, 60: 5}
DEFEAT_SINK = {1: 0, 31: 0, 38: 10, 41: 13, 43: 11, 46: 12, 60: 12}


def defeat_parts():
    sway = lambda f: keyed(DEFEAT_SWAY, f)
    sink = lambda f: keyed(DEFEAT_SINK, f)
    return rig_parts(
        root=lambda f: {"rotation": sway(f), "dy": sink(f)},
        tail=lambda f: {"rotation": keyed({1: 0, 3: 8, 10: 0, 31: 0, 40: -9, 60: -9}, f)},
        head=lambda f: {"rotation": keyed({1: 0, 3: -4, 8: 2, 14: -1, 20: 2, 31: 0, 40: 6, 60: 6}, f)},
        head_parent="root",
        jaw=lambda f: {"rotation": keyed({1: 0, 4: 16, 10: 11, 16: 17, 22: 12, 31: 16, 40: 20, 60: 18}, f)},
        front_leg=lambda f: {"sy": 1 - sink(f) / 52, "rotation": 0.35 * sway(f)},
        back_leg=lambda f: {"sy": 1 - sink(f) / 52, "rotation": 0.35 * sway(f)})


def roar_waves(picture):
    layers = []
    for start in (6, 11, 16, 21, 26):
        def track(f, start=start):
            t = (f - start) / 8
            return {"dx": 118 + 62 * t, "dy": -50 + 2 * math.sin(t * 3), "sx": 0.55 + 0.8 * t,
                    "sy": 0.55 + 0.8 * t, "alpha": 1 - t ** 1.6}
        layers.append(animated_layer({"picture": picture.path}, Part((0.0, 0.0), None, track),
                                     (picture.x, picture.y), start, start + 8))
    return layers


def dizzy_stars(picture, head):
    layers = []
    for k in range(3):
        def track(f, k=k):
            angle = 2 * math.pi * (f / 16 + k / 3)
            depth = math.sin(angle)
            return {"dx": 36 + 30 * math.cos(angle), "dy": -140 + 8 * depth, "rotation": f * 14.0,
                    "sx": 0.85 + 0.25 * depth, "sy": 0.85 + 0.25 * depth, "alpha": min(1.0, (f - 4) / 4)}
        layers.append(animated_layer({"picture": picture.path}, Part((0.0, 0.0), head, track),
                                     (picture.x, picture.y), 5, DEFEAT_FRAMES))
    return layers


def dust_puffs(picture):
    layers = []
    for start, x, drift in ((36, -4, -10), (37, 46, 10), (39, 18, 2), (40, 70, 14)):
        def track(f, start=start, x=x, drift=drift):
            t = (f - start) / 15
            return {"dx": x + drift * t, "dy": 62 - 10 * t, "sx": 0.45 + 0.9 * t, "sy": 0.45 + 0.8 * t,
                    "alpha": 1.0 if t < 0.45 else max(0.0, 1 - (t - 0.45) / 0.55)}
        layers.append(animated_layer({"picture": picture.path}, Part((0.0, 0.0), None, track),
                                     (picture.x, picture.y), start, start + 15))
    return layers


def check_eye(rig, parts, frames, head_of, offset_of, name):
    """The eye is placed by the code: through an open socket it must fill the hole, and a stunned head
    must hide it whole."""
    cx, cy, rx, ry = EYE_WHITE
    for frame in range(1, frames + 1):
        head = head_of(frame)
        m = parts["head"].matrix(frame)
        ox, oy = offset_of(frame)
        white = ellipse_points(EYE_AT[0] + cx + ox, EYE_AT[1] + cy + oy, rx, ry, 40)
        if head == "head_ko":
            outline = [apply(m, p) for p in HEAD.poly]
            # the ridge of the outline stroke counts as cover too, so test a slightly smaller white
            shrunk = ellipse_points(EYE_AT[0] + cx + ox, EYE_AT[1] + cy + oy, rx - 0.5, ry - 0.5, 40)
            bad = [p for p in shrunk if not inside(outline, p)]
        else:
            brow = BROW_ROAR if head == "head_roar" else BROW
            hole = [apply(m, p) for p in socket(brow)]
            bad = [p for p in hole if not inside(white, p)]
        if bad:
            raise SystemExit(f"{name} frame {frame}: the eye shows outside its socket near {bad[0]}")
