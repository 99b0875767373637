#!/usr/bin/env python3
"""Writes the monster's art into assets/art/monster and its clip classes into assets/art/monster.json.

One rig drawn six ways (green, yellow, purple, blue, red and a robot), plus the fist and the elbow,
which every skin shares. Everything is drawn in the monster's own pixels: the body clip's origin is
the trunk's centre, y points down and the monster faces right. The limbs are drawn so that they join
up when the code turns them about their joints: the upper arm and the forearm end in round caps
centred on the shoulder, elbow and wrist.

The body's animations are built from parts (tail, legs, torso, head, jaw...) that turn about their
own pivots; each picture's transform is worked out per frame and written as the fewest linear
keyframes that stay within a fraction of a pixel of it.

The eye is a child of the body clip that the code places at a fixed point (plus the roar's
offsets), so the head never moves it: the eye sits behind the head and shows through a socket cut
into the head, and the stunned head of the defeat has no socket. `check_eye` fails the run if any
frame would show the eye outside its socket.
"""
import math

from svgkit.files import Folder, write_catalogue
from svgkit.geometry import clip_polygon, ellipse_points, half_plane, inside, rotate, span, star_points
from svgkit.layers import stops
from svgkit.outline_pic import Blob, OutlinePic, corners, poly_d
from svgkit.palette import STEEL, STEEL_LIGHT, STEEL_SHADE, tint

OUT = Folder("monster")

INK = "#1c1a2e"  # every outline
LINE = 3.2       # outline width in the monster's pixels
THIN = 2.0

# Where the code puts things, in the body clip's space.
EYE_AT = (35.0, -98.0)          # the eye child
EYE_WHITE = (1.0, 3.0, 12.5, 14.0)  # centre and radii of the eye white, relative to the eye child
PUPIL_X = 3.0                    # the code moves the pupil's y only (-1 at rest, down to 7)
HIT_AT = (72.0, -74.0)
ROAR_FRAMES = 35
DEFEAT_FRAMES = 60
STAND_FRAMES = 48
BLINK_FRAMES = 100


# ---------------------------------------------------------------- geometry

def lerp(a, b, t):
    return a + (b - a) * t


def spike(base, normal, width, height, bend=0.0):
    """A rounded horn standing on base, pointing along normal; bend curls its tip sideways."""
    length = math.hypot(*normal)
    nx, ny = normal[0] / length, normal[1] / length
    tx, ty = -ny, nx
    bx, by = base
    tip = (bx + nx * height + tx * bend, by + ny * height + ty * bend)
    left = (bx - tx * width / 2 - nx * 4, by - ty * width / 2 - ny * 4)
    right = (bx + tx * width / 2 - nx * 4, by + ty * width / 2 - ny * 4)
    mid_l = (bx - tx * width * 0.3 + nx * height * 0.5 + tx * bend * 0.3,
             by - ty * width * 0.3 + ny * height * 0.5 + ty * bend * 0.3)
    mid_r = (bx + tx * width * 0.22 + nx * height * 0.55 + tx * bend * 0.5,
             by + ty * width * 0.22 + ny * height * 0.55 + ty * bend * 0.5)
    return Blob([left, mid_l, (tip[0], tip[1], "c"), mid_r, right])


def star_blob(cx, cy, outer, inner, count, turn=0.0):
    """A pointed star with sharp tips and notches, turned by turn degrees."""
    return Blob(corners(star_points(cx, cy, outer, inner, count, math.radians(turn))))


# ---------------------------------------------------------------- pictures

class Pic(OutlinePic):
    """A picture in the monster's hand: its ink and outline widths, written into its folder."""

    def __init__(self):
        super().__init__(OUT, INK, LINE, THIN)


# ---------------------------------------------------------------- animation

class Part:
    """A piece of the rig turning about its pivot; track(frame) gives its pose relative to its parent:
    a dict with any of dx, dy, rotation (degrees), sx, sy (scale about the pivot), alpha."""

    def __init__(self, pivot, parent=None, track=None):
        self.pivot, self.parent, self.track = pivot, parent, track or (lambda frame: {})

    def matrix(self, frame):
        pose = self.track(frame)
        px, py = self.pivot
        m = multiply(translate(px + pose.get("dx", 0.0), py + pose.get("dy", 0.0)),
                     multiply(rotation(pose.get("rotation", 0.0)),
                              multiply(scale(pose.get("sx", 1.0), pose.get("sy", 1.0)), translate(-px, -py))))
        if self.parent:
            m = multiply(self.parent.matrix(frame), m)
        return m

    def alpha(self, frame):
        value = self.track(frame).get("alpha", 1.0)
        return value * (self.parent.alpha(frame) if self.parent else 1.0)


def translate(x, y):
    return (1.0, 0.0, 0.0, 1.0, x, y)


def rotation(degrees):
    r = math.radians(degrees)
    return (math.cos(r), math.sin(r), -math.sin(r), math.cos(r), 0.0, 0.0)


def scale(sx, sy):
    return (sx, 0.0, 0.0, sy, 0.0, 0.0)


def multiply(m, n):
    a, b, c, d, tx, ty = m
    a2, b2, c2, d2, tx2, ty2 = n
    return (a * a2 + c * b2, b * a2 + d * b2, a * c2 + c * d2, b * c2 + d * d2,
            a * tx2 + c * ty2 + tx, b * tx2 + d * ty2 + ty)


def apply(m, p):
    return (m[0] * p[0] + m[2] * p[1] + m[4], m[1] * p[0] + m[3] * p[1] + m[5])


def decompose(m):
    a, b, c, d, tx, ty = m
    sx = math.hypot(a, b)
    return {"x": tx, "y": ty, "rotation": math.degrees(math.atan2(b, a)), "scaleX": sx,
            "scaleY": (a * d - b * c) / sx}


TOLERANCE = {"x": 0.2, "y": 0.2, "rotation": 0.12, "scaleX": 0.002, "scaleY": 0.002, "alpha": 0.01}
DEFAULTS = {"x": None, "y": None, "rotation": 0.0, "scaleX": 1.0, "scaleY": 1.0, "alpha": 1.0}
DIGITS = {"x": 2, "y": 2, "rotation": 2, "scaleX": 4, "scaleY": 4, "alpha": 3}


def animated_layer(content, part, placed_at, first, last):
    """A timeline element whose transform follows a part from frame first to last, as linear keys."""
    poses = {}
    previous_rotation = None
    for frame in range(first, last + 1):
        pose = decompose(multiply(part.matrix(frame), translate(*placed_at)))
        if previous_rotation is not None:  # keep turns continuous so tweens take the short way
            while pose["rotation"] - previous_rotation > 180:
                pose["rotation"] -= 360
            while pose["rotation"] - previous_rotation < -180:
                pose["rotation"] += 360
        previous_rotation = pose["rotation"]
        pose["alpha"] = part.alpha(frame)
        poses[frame] = pose

    def fits(i, j):
        for k in range(i + 1, j):
            t = (k - i) / (j - i)
            for key, limit in TOLERANCE.items():
                if abs(lerp(poses[i][key], poses[j][key], t) - poses[k][key]) > limit:
                    return False
        return True

    keys = [first]
    while keys[-1] < last and any(poses[f] != poses[first] for f in poses):
        i = keys[-1]
        j = i + 1
        while j + 1 <= last and fits(i, j + 1):
            j += 1
        keys.append(j)
    used = [k for k in TOLERANCE
            if DEFAULTS[k] is None or any(abs(poses[f][k] - DEFAULTS[k]) > 1e-6 for f in keys)]

    def values(frame):
        return {k: round(poses[frame][k], DIGITS[k]) for k in used}

    entry = dict(content)
    entry["frames"] = [first, last] if first != last else first
    entry.update(values(first))
    if len(keys) > 1:
        entry["keys"] = []
        for n, frame in enumerate(keys):
            key = {"frame": frame}
            key.update(values(frame))
            following = keys[n + 1] if n + 1 < len(keys) else None
            if following is not None and following - frame > 1 and values(frame) != values(following):
                key["tween"] = True
            entry["keys"].append(key)
    return entry


def keyed(times, frame, ease=True):
    """Value of a keyframed curve {frame: value} at a frame, eased in and out between keys."""
    frames = sorted(times)
    if frame <= frames[0]:
        return times[frames[0]]
    for a, b in zip(frames, frames[1:]):
        if a <= frame <= b:
            t = (frame - a) / (b - a)
            if ease:
                t = 0.5 - 0.5 * math.cos(math.pi * t)
            return lerp(times[a], times[b], t)
    return times[frames[-1]]


# ---------------------------------------------------------------- skins

class Skin:
    def __init__(self, body, arm, **colors):
        self.body = body    # the body clip's class, as the code names it
        self.arm = arm      # the word in the arm clips' classes: Arm1<arm>Sprite
        self.robot = colors.pop("robot", False)
        self.key = colors.pop("key")
        self.base = colors["base"]
        self.dark = colors.get("dark", tint(self.base, -0.28))
        self.belly = colors["belly"]
        self.belly_dark = colors.get("belly_dark", tint(self.belly, -0.16))
        self.spine = colors["spine"]
        self.spine_dark = colors.get("spine_dark", tint(self.spine, -0.25))
        self.spot = colors.get("spot", tint(self.base, -0.18))
        self.iris = colors["iris"]
        self.mouth = colors.get("mouth", "#5a1430")
        self.tongue = colors.get("tongue", "#ff6d8a")
        self.tooth = colors.get("tooth", "#fffbea")
        self.claw = colors.get("claw", "#fff3d2")


SKINS = [
    Skin("HeroSprite", "", key="green", base="#67c23a", dark="#3f8a2e", belly="#f4e49a", spine="#ffb52e",
         iris="#ffb000"),
    Skin("HeroYellowSprite", "Yellow", key="yellow", base="#ffcb2f", dark="#e08a1c", belly="#fff5d2",
         spine="#ef5a2a", iris="#1f9fe0", spot="#f2a623"),
    Skin("HeroPurpleSprite", "Purple", key="purple", base="#9866e0", dark="#6a3fb2", belly="#ffc6ec",
         spine="#52e8c4", iris="#ffd21f"),
    Skin("HeroBlueSprite", "Blue", key="blue", base="#3ea0ee", dark="#2866c0", belly="#d8f5ff", spine="#f4fbff",
         spine_dark="#a9d6f0", iris="#ffe23a"),
    Skin("HeroRedSprite", "Red", key="red", base="#ee4a38", dark="#ac2628", belly="#ffd79c", spine="#ffd43a",
         iris="#ffe14a", mouth="#4a0f22"),
    Skin("HeroRobotSprite", "Robot", key="robot", robot=True, base="#b4c0cc", dark="#75839a", belly="#e9eef3",
         spine="#ffc933", iris="#ff3434", mouth="#2a2233", tooth="#e8edf2", claw="#dfe5ec", spot="#8f9cad"),
]

def rivet(pic, x, y, r=2.2, color=STEEL_LIGHT):
    pic.circle(x, y, r, color, outline=INK, width=1.4)


# ---------------------------------------------------------------- the rig's outlines (rest pose)

TORSO = Blob([(-6, -70), (-24, -50), (-35, -22), (-41, 8), (-40, 34), (-30, 52), (-10, 60), (16, 62), (38, 57),
              (54, 44), (61, 25), (59, 3), (51, -20), (42, -40), (29, -57), (12, -69)])
HEAD = Blob([(-14, -66), (-22, -88), (-15, -111), (5, -126), (31, -132), (56, -125), (72, -112), (84, -101),
             (99, -95), (110, -86), (115, -73), (112, -61), (103, -55, "c"), (87, -53), (70, -53), (57, -56),
             (47, -63, "c"), (42, -56), (33, -48), (16, -47), (0, -53)])
JAW_HINGE = (32.0, -54.0)
JAW = Blob([(24, -60), (40, -62), (52, -58), (68, -54), (86, -53), (101, -55), (108, -54, "c"), (110, -46),
            (102, -38), (82, -35), (58, -36), (38, -41), (24, -49)])
NECK = (12.0, -52.0)
TAIL = Blob([(-26, 12), (-56, 26), (-88, 41), (-116, 52), (-140, 58, "c"), (-112, 62), (-76, 64), (-44, 62),
             (-24, 52)])
TAIL_PIVOT = (-30.0, 34.0)
FRONT_LEG = Blob([(-8, 14), (14, 6), (34, 14), (44, 32), (40, 46), (46, 52), (58, 55), (62, 61), (56, 66),
                  (2, 66), (-8, 61), (-6, 48), (-14, 32)])
FRONT_FOOT = (22.0, 66.0)
BACK_LEG = Blob([(-38, 12), (-16, 8), (-4, 22), (-4, 44), (2, 52), (8, 58), (4, 66), (-40, 66), (-46, 58),
                 (-40, 44), (-44, 28)])
BACK_FOOT = (-18.0, 66.0)
ROOT_PIVOT = (20.0, 66.0)

# The socket: the eye white's place, under an angry brow that slopes down toward the snout.
SOCKET_CENTRE = (EYE_AT[0] + EYE_WHITE[0], EYE_AT[1] + EYE_WHITE[1])
BROW = ((18.0, -106.0), (56.0, -97.0))
BROW_ROAR = ((18.0, -105.0), (56.0, -93.0))


def socket(brow):
    hole = ellipse_points(SOCKET_CENTRE[0], SOCKET_CENTRE[1], 10.0, 11.5, 40)
    return clip_polygon(hole, half_plane(brow[0], brow[1]))


def lit_circle(cx, cy, r):
    return ellipse_points(cx, cy, r, r, 64)


# ---------------------------------------------------------------- the body's pictures

def spine_row(pic, skin, rows):
    for base, normal, width, height in rows:
        blob = spike(base, normal, width, height, bend=-2.0)
        tip = (base[0] + normal[0] * 10, base[1] + normal[1] * 10)
        pic.shape(blob, skin.spine, skin.spine_dark, half_plane(base, tip))
        if skin.robot:  # a hazard stripe across each fin
            n = math.hypot(*normal)
            nx, ny = normal[0] / n, normal[1] / n
            mid = (base[0] + nx * height * 0.45, base[1] + ny * height * 0.45)
            pic.line([(mid[0] + ny * width * 0.32, mid[1] - nx * width * 0.32),
                      (mid[0] - ny * width * 0.32, mid[1] + nx * width * 0.32)], INK, 2.6, smooth=False)


TORSO_SPINES = [((-20, -54), (-0.75, -0.66), 19, 17), ((-31, -30), (-0.93, -0.37), 19, 17),
                ((-38, -4), (-1.0, -0.1), 18, 15), ((-40, 21), (-1.0, 0.12), 15, 12)]
HEAD_SPINES = [((-19, -96), (-0.95, -0.3), 17, 15), ((-7, -117), (-0.62, -0.8), 17, 16),
               ((12, -128), (-0.25, -1.0), 14, 12)]
TAIL_SPINES = [((-58, 27), (-0.32, -1.0), 14, 12), ((-86, 40), (-0.32, -1.0), 13, 10),
               ((-111, 51), (-0.25, -1.0), 10, 8)]


def draw_spines(skin, which):
    pic = Pic()
    if which == "head":
        if skin.robot:  # an aerial instead of a crest
            pic.line([(14, -126), (10, -140), (4, -150)], INK, 5.5)
            pic.line([(14, -126), (10, -140), (4, -150)], STEEL, 2.4)
            pic.circle(4, -152, 5.5, "#ff3b3b", outline=INK, width=2.4)
            pic.circle(2.6, -153.6, 1.8, "#ffd0d0")
        spine_row(pic, skin, HEAD_SPINES)
    else:
        spine_row(pic, skin, TORSO_SPINES)
    return pic.save(f"{skin.key}_{which}_spines.svg")


def draw_torso(skin):
    pic = Pic()
    lit = lit_circle(34, -20, 66)
    pic.shape(TORSO, skin.base, skin.dark, lit, outline=None)
    plate = clip_polygon(TORSO.poly, lit_circle(106, 6, 80))
    pic.fill(plate, skin.belly_dark)
    pic.fill(clip_polygon(plate, lit_circle(78, -14, 64)), skin.belly)
    pic.path(poly_d(plate), plate, stroke=tint(skin.belly_dark, -0.3), width=THIN)
    if skin.robot:
        for y in (-34, -8, 18, 44):
            left, right = span(plate, y)
            pic.line([(left + 1, y), (right - 1, y)], tint(skin.belly_dark, -0.3), 1.6, smooth=False)
            rivet(pic, left + 6, y - 6, 1.8)
        pic.circle(36, 26, 9.5, STEEL_SHADE, outline=INK, width=2.2)   # the reactor behind the chest plate
        pic.glow(36, 26, 9, "#ffffff", "#45e0ff")
        pic.circle(36, 26, 4.5, "#bff6ff")
        for x, y in ((-24, -40), (-33, -10), (-35, 22), (-20, 46)):
            rivet(pic, x + 6, y, 2.0)
        pic.line([(-14, -62), (-4, -20), (-6, 30), (-14, 56)], tint(skin.dark, -0.2), 1.6)
    else:
        for y in (-36, -22, -8, 6, 20, 34, 47):
            found = span(plate, y)
            if not found:
                continue
            left, right = found
            if right - left < 8:
                continue
            pic.line([(left + 2, y - 1), ((left + right) / 2, y + 2.2), (right - 1.5, y)],
                     tint(skin.belly_dark, -0.18), 1.8)
        for x, y, rx, ry in ((-24, -30, 5, 4), (-31, -8, 4, 3), (-27, 14, 5, 4), (-14, -48, 4, 3)):
            pic.fill(ellipse_points(x, y, rx, ry, 20), skin.spot)
    pic.outline(TORSO)
    return pic.save(f"{skin.key}_torso.svg")


def draw_head(skin, mood):
    """mood: "calm" (standing), "roar" (angry brow, wrinkled snout) or "ko" (no socket, crossed-out eye)."""
    pic = Pic()
    brow = BROW_ROAR if mood == "roar" else BROW
    holes = [] if mood == "ko" else [socket(brow)]
    lit = lit_circle(54, -106, 66)
    pic.shape(HEAD, skin.base, skin.dark, lit, outline=None, holes=holes)
    if skin.robot:
        seam = tint(skin.dark, -0.25)
        pic.line([(-16, -100), (10, -112), (40, -114), (66, -110)], seam, 1.6)
        pic.line([(60, -72), (84, -72), (110, -78)], seam, 1.6)
        for x, y in ((0, -106), (-12, -80), (22, -120), (70, -84), (94, -88)):
            rivet(pic, x, y, 2.0)
        for i in range(3):  # cheek vent
            pic.line([(8 + i * 6, -72), (12 + i * 6, -60)], INK, 2.0, smooth=False)
    else:
        for x, y, rx, ry in ((4, -110, 6, 5), (17, -121, 4.5, 3.5), (-8, -96, 4.5, 4), (-4, -82, 3, 2.5),
                             (56, -118, 3.5, 2.5)):
            pic.fill(ellipse_points(x, y, rx, ry, 20), skin.spot)
    # nostril and the grin's crease at the corner of the mouth
    pic.fill([rotate(p, -25, (104, -84)) for p in ellipse_points(104, -84, 3.6, 2.2, 16)], INK)
    pic.line([(41, -71), (44.5, -66), (44, -60)], INK, 2.2)
    if mood == "roar":
        for x in (86, 93):
            pic.line([(x - 2, -103 + (x - 86) * 0.6), (x + 1, -97 + (x - 86) * 0.6), (x - 1, -92 + (x - 86) * 0.6)],
                     INK, 2.0)
    # the upper teeth hang over the lower jaw: a toothy grin even with the mouth shut
    for x, y, w, h in ((58, -56.5, 8, 7), (71, -54, 10, 12), (85, -53.5, 8, 7), (98, -55, 7, 10)):
        if skin.robot:
            tooth = Blob([(x - w / 2, y - 3, "c"), (x + w / 2, y - 3, "c"), (x + w / 2, y + h * 0.7, "c"),
                          (x - w / 2, y + h * 0.7, "c")])
        else:
            tooth = Blob([(x - w / 2, y - 3), (x + w / 2, y - 3), (x + w * 0.15, y + h * 0.6), (x + 0.8, y + h, "c"),
                          (x - w * 0.3, y + h * 0.55)])
        pic.shape(tooth, skin.tooth, outline=INK, width=2.2)
    if mood == "ko":
        cx, cy = SOCKET_CENTRE
        pic.line([(cx - 7.5, cy - 7), (cx + 7.5, cy + 7.5)], INK, 4.2, smooth=False)
        pic.line([(cx + 7.5, cy - 7), (cx - 7.5, cy + 7.5)], INK, 4.2, smooth=False)
        ridge = [(18, -104), (36, -112), (56, -108)]  # a limp, raised brow
        pic.line(ridge, INK, 3.6)
    else:
        (x0, y0), (x1, y1) = brow
        ridge = Blob([(x0 - 5, y0 + 1.5), (x0 + 4, y0 - 6), ((x0 + x1) / 2, (y0 + y1) / 2 - 8.5),
                      (x1 - 1, y1 - 6.5), (x1 + 4, y1 + 1, "c"), ((x0 + x1) / 2, (y0 + y1) / 2 + 0.6)])
        pic.shape(ridge, skin.base if mood == "calm" else tint(skin.base, -0.06), outline=None)
        pic.line([(x0 - 5, y0 + 1.5), (x0 + 4, y0 - 6), ((x0 + x1) / 2, (y0 + y1) / 2 - 8.5), (x1 - 1, y1 - 6.5),
                  (x1 + 4, y1 + 1)], INK, 2.2)
        pic.line([(x0 - 3, y0 + 0.6), (x1 + 3, y1 + 0.7)], INK, 4.2, smooth=False)
    pic.outline(HEAD, holes=holes)
    return pic.save(f"{skin.key}_head_{mood}.svg")


def draw_jaw(skin):
    pic = Pic()
    for x, y, w, h in ((63, -56, 7, 8), (78, -54, 8, 9), (93, -55, 7, 8)):
        if skin.robot:
            tooth = Blob([(x - w / 2, y + 3, "c"), (x + w / 2, y + 3, "c"), (x + w / 2, y - h * 0.7, "c"),
                          (x - w / 2, y - h * 0.7, "c")])
        else:
            tooth = Blob([(x - w / 2, y + 3), (x + w / 2, y + 3), (x + w * 0.2, y - h * 0.55), (x - 0.5, y - h, "c"),
                          (x - w * 0.35, y - h * 0.5)])
        pic.shape(tooth, skin.tooth, outline=INK, width=2.2)
    pic.shape(JAW, skin.base, skin.dark, lit_circle(72, -70, 30))
    if skin.robot:
        for i in range(4):
            pic.line([(52 + i * 10, -45), (56 + i * 10, -39)], INK, 1.8, smooth=False)
    else:
        pic.fill(ellipse_points(84, -41, 4, 2.5, 16), skin.spot)
    return pic.save(f"{skin.key}_jaw.svg")


MOUTH_OPEN_MAX = 36.0  # the roar's widest jaw
MOUTH_FOLLOW = 0.64     # how far the mouth's inside turns with the jaw


def draw_mouth(skin):
    """The inside of the mouth: a fan about the jaw hinge, hidden by head and jaw until the jaw opens."""
    low = -1.0 - MOUTH_FOLLOW * MOUTH_OPEN_MAX - 1.5
    high = (1.0 - MOUTH_FOLLOW) * MOUTH_OPEN_MAX - 1.0 + 1.5
    hx, hy = JAW_HINGE
    fan = [(hx - 4, hy)]
    for i in range(17):
        a = math.radians(lerp(low, high, i / 16))
        fan.append((hx + 70 * math.cos(a), hy + 70 * math.sin(a)))
    pic = Pic()
    pic.fill(fan, skin.mouth)
    if skin.robot:  # a furnace glowing in the throat
        for radius, color in ((44, "#b8431c"), (30, "#ff8a1f"), (16, "#ffe27a")):
            pic.fill([(hx + (x - hx) * radius / 70, hy + (y - hy) * radius / 70) for x, y in fan], color)
    else:
        pic.fill(ellipse_points(hx + 8, hy + 1, 14, 12, 24), tint(skin.mouth, -0.45))
    return pic.save(f"{skin.key}_mouth.svg")


def draw_tongue(skin, out):
    pic = Pic()
    if skin.robot:
        if out:  # a sprung coil hanging from the mouth of a knocked-out robot
            coil = [(96, -52)]
            for i in range(7):
                coil.append((104 + (6 if i % 2 else -2), -50 + i * 4))
            pic.line(coil, INK, 5.0)
            pic.line(coil, STEEL_LIGHT, 2.2)
        else:  # molten metal on the jaw
            blob = Blob([(40, -57), (56, -62), (76, -62), (92, -60), (97, -55), (80, -52), (56, -53), (42, -54)])
            pic.shape(blob, "#ff9a2a", "#e0601a", lit_circle(70, -72, 14), width=2.4)
            pic.line([(56, -58), (72, -59), (86, -57)], "#ffe27a", 1.8)
        return pic.save(f"{skin.key}_tongue{'_out' if out else ''}.svg")
    if out:
        blob = Blob([(90, -58), (104, -59), (114, -54), (120, -44), (121, -32), (117, -24), (110, -26), (108, -36),
                     (103, -46), (92, -50)])
        pic.shape(blob, skin.tongue, tint(skin.tongue, -0.2), lit_circle(122, -52, 22))
        pic.line([(104, -52), (112, -42), (114, -32)], tint(skin.tongue, -0.35), 1.8)
    else:
        blob = Blob([(40, -57), (56, -63), (76, -63), (92, -60), (97, -55), (80, -52), (56, -53), (42, -54)])
        pic.shape(blob, skin.tongue, tint(skin.tongue, -0.2), lit_circle(70, -72, 14), width=2.4)
        pic.line([(56, -58), (72, -59), (86, -57)], tint(skin.tongue, -0.35), 1.6)
    return pic.save(f"{skin.key}_tongue{'_out' if out else ''}.svg")


def draw_front_leg(skin):
    pic = Pic()
    for base, normal in (((57, 57), (1, 0.25)), ((58, 63.5), (1, 0.05))):
        pic.shape(spike(base, normal, 7, 9, 1.5), skin.claw, tint(skin.claw, -0.25),
                  half_plane(base, (base[0] + 5, base[1] - 1)), width=2.2)
    pic.shape(FRONT_LEG, skin.base, skin.dark, lit_circle(30, 10, 40))
    if skin.robot:
        rivet(pic, 30, 30, 4.5, STEEL_LIGHT)
        pic.line([(6, 52), (48, 54)], INK, 1.8)
    else:
        pic.line([(34, 40), (40, 46)], INK, 2.0)
        pic.line([(48, 58), (50, 64)], INK, 1.8)
        pic.fill(ellipse_points(8, 26, 4, 3, 16), skin.spot)
    return pic.save(f"{skin.key}_front_leg.svg")


def draw_back_leg(skin):
    pic = Pic()
    pic.shape(BACK_LEG, skin.dark, tint(skin.dark, -0.18), lit_circle(-14, 14, 36))
    return pic.save(f"{skin.key}_back_leg.svg")


def draw_tail(skin):
    pic = Pic()
    spine_row(pic, skin, TAIL_SPINES)
    pic.shape(TAIL, skin.base, skin.dark, lit_circle(-60, 10, 50))
    if skin.robot:
        for x in (-50, -76, -100):
            pic.line([(x, 28 + (x + 50) * -0.45), (x - 3, 62)], tint(skin.dark, -0.25), 1.6, smooth=False)
    else:
        for x, y, r in ((-60, 40, 3.5), (-84, 48, 3), (-104, 55, 2.5)):
            pic.fill(ellipse_points(x, y, r, r * 0.8, 16), skin.spot)
    return pic.save(f"{skin.key}_tail.svg")


# ---------------------------------------------------------------- eye, hit mark and effects

def white_of_eye():
    cx, cy, rx, ry = EYE_WHITE
    return ellipse_points(cx, cy, rx, ry, 40)


def draw_eye(skin, lid):
    """The eye child's pictures, in its own space: the white, or the lid half or fully closed."""
    cx, cy, rx, ry = EYE_WHITE
    pic = Pic()
    white = white_of_eye()
    if lid is None:
        if skin.robot:
            pic.fill(white, "#2b2036")
            pic.fill(clip_polygon(white, half_plane((cx + 20, cy - 4), (cx - 20, cy - 4))), "#3d3050")
        else:
            pic.fill(white, "#ffffff")
            pic.fill(clip_polygon(white, half_plane((cx - 20, cy + 6), (cx + 20, cy + 2))), "#dfe6ef")
        return pic.save(f"{skin.key}_eye.svg")
    cut = cy - ry - 2 + (ry * 2 + 4) * (0.55 if lid == "half" else 1.05)
    part = clip_polygon(white, half_plane((cx + 30, cut), (cx - 30, cut)))
    pic.fill(part, skin.base)
    if lid == "half":
        edge = span(part, cut - 0.6)
        pic.line([(edge[0], cut - 0.6), (edge[1], cut - 0.6)], INK, 2.6, smooth=False)
    else:  # shut: the lashes' line curves across the middle
        pic.line([(cx - rx + 1, cy - 1), (cx, cy + 3), (cx + rx - 1, cy - 1)], INK, 2.6)
    return pic.save(f"{skin.key}_eye_{lid}.svg")


def draw_pupil(skin):
    pic = Pic()
    if skin.robot:
        pic.glow(0, 0, 10, "#ffe0e0", "#ff2020")
        pic.circle(0, 0, 4.6, skin.iris, outline="#7a0c0c", width=1.2)
        pic.circle(-1.2, -1.4, 1.6, "#ffe8e8")
    else:
        pic.circle(0, 0, 6.6, skin.iris, outline=INK, width=1.6)
        pic.circle(0.8, 0.2, 3.9, INK)
        pic.circle(2.6, -2.6, 1.7, "#ffffff")
    return pic.save(f"{skin.key}_pupil.svg")


def draw_hit():
    pic = Pic()
    pic.shape(star_blob(0, 0, 25, 12, 9), "#fff05a", outline="#d8321e", width=3.0)
    pic.shape(star_blob(0, 0, 13, 6.5, 9, 20), "#ffffff", outline=None)
    return pic.save("hit_mark.svg")


def draw_roar_wave():
    pic = Pic()
    for dx, size in ((0, 1.0), (-11, 0.72)):
        arc = [(dx, -24 * size), (dx + 9 * size, -12 * size), (dx + 12 * size, 0), (dx + 9 * size, 12 * size),
               (dx, 24 * size)]
        pic.line(arc, INK, 7.5)
        pic.line(arc, "#ffffff", 3.8)
    return pic.save("roar_wave.svg")


def draw_dizzy_star():
    pic = Pic()
    pic.shape(star_blob(0, 0, 10, 4.8, 5), "#ffe14a", outline=INK, width=2.4)
    pic.circle(-1.5, -2, 1.8, "#fff8c8")
    return pic.save("dizzy_star.svg")


def draw_dust():
    pic = Pic()
    puffs = [(-14, 3, 11), (13, 2, 12), (0, -8, 14), (-2, 6, 10)]
    for x, y, r in puffs:
        pic.circle(x, y, r + 1.6, INK)
    for x, y, r in puffs:
        pic.circle(x, y, r, "#d9c9a6")
    for x, y, r in puffs:
        pic.circle(x + r * 0.25, y - r * 0.25, r * 0.62, "#efe4cc")
    return pic.save("dust.svg")


# ---------------------------------------------------------------- arms (their clips are centred on the box)

UPPER_ARM = Blob([(-21, -30), (-15, -45), (0, -50.5), (15, -45), (21, -30), (23, -8), (21, 16), (17, 38), (16.5, 50),
                  (10.5, 60.5), (0, 64.5), (-10.5, 60.5), (-16.5, 50), (-18, 26), (-21, 0)])
FOREARM = Blob([(-15, -30), (-10.5, -41), (0, -44.5), (10.5, -41), (15, -30), (19, -8), (21.5, 16), (19, 36),
                (17, 46), (-17, 46), (-19, 36), (-21.5, 16), (-19, -8)])
CUFF = Blob([(-18.5, 38), (18.5, 38), (19.5, 52), (15, 63), (0, 66.5), (-15, 63), (-19.5, 52)])


def draw_upper_arm(skin):
    pic = Pic()
    pic.shape(UPPER_ARM, skin.base, skin.dark, lit_circle(34, -14, 46))
    if skin.robot:
        pic.shape(Blob([(-5, -18, "c"), (5, -18, "c"), (5, 36, "c"), (-5, 36, "c")]), STEEL_SHADE, width=2.0)
        pic.path(poly_d([(-1.5, -14), (1.5, -14), (1.5, 32), (-1.5, 32)]), [], fill=STEEL_LIGHT)
        rivet(pic, 0, -28.8, 4.0)
        rivet(pic, -13, 10, 2.0)
        rivet(pic, 13, 10, 2.0)
    else:
        pic.line([(13, 30), (9, 40), (10, 48)], INK, 2.0)
        for x, y, r in ((-11, -10, 3.8), (-13, 12, 2.8), (-9, 28, 2.2)):
            pic.fill(ellipse_points(x, y, r, r * 0.8, 16), skin.spot)
    return pic.save(f"{skin.key}_upper_arm.svg")


def draw_forearm(skin):
    pic = Pic()
    pic.shape(FOREARM, skin.base, skin.dark, lit_circle(32, -4, 42))
    if skin.robot:
        pic.shape(Blob([(-5, -16, "c"), (5, -16, "c"), (5, 30, "c"), (-5, 30, "c")]), STEEL_SHADE, width=2.0)
        rivet(pic, -12, 22, 2.0)
        rivet(pic, 12, 22, 2.0)
    else:
        pic.line([(-14, 2), (-12, 12)], INK, 2.0)
        pic.fill(ellipse_points(-12, 24, 3.2, 2.6, 16), skin.spot)
    # a steel cuff with studs ties the shared gauntlet to every skin's arm
    for side in (-1, 1):
        pic.shape(spike((side * 18, 51), (side, 0.15), 9, 9), STEEL_LIGHT, STEEL_SHADE,
                  half_plane((side * 18, 51), (side * 26, 47)), width=2.2)
    pic.shape(CUFF, STEEL, STEEL_SHADE, lit_circle(16, 40, 26))
    pic.line([(-19, 47), (0, 49), (19, 47)], INK, 1.8)
    rivet(pic, -9, 56, 1.9)
    rivet(pic, 9, 56, 1.9)
    return pic.save(f"{skin.key}_forearm.svg")


# ---------------------------------------------------------------- the fist and the elbow (every skin)

FINGERS = (-21.0, -7.0, 7.0, 21.0)  # the curled fingers, side by side across the fist


def fist_outline():
    points = [(-26, -27), (-10, -33), (10, -33), (26, -27), (33, -11), (34.5, 8), (32, 26, "c")]
    for x in reversed(FINGERS):
        points += [(x + 6.8, 30), (x + 5.4, 36), (x, 39.5), (x - 5.4, 36), (x - 6.8, 30, "c")]
    points += [(-32, 26, "c"), (-34.5, 8), (-33, -11)]
    return Blob(points)


FIST = fist_outline()
THUMB = Blob([(-34, -10), (-25, -15), (-17, -6), (-15, 12), (-17, 27), (-25, 31), (-32, 25), (-35, 8)])

FIST_LOOKS = {
    # power: body, its shade, knuckle band, its studs
    "none": ("#aab6c5", "#6d7a90", "#5d6880", "#e8edf3"),
    "bomb": ("#3d4152", "#262935", "#ff6a1a", "#ffe07a"),
    "thunder": ("#ffd43a", "#de9118", "#2fb8ff", "#e8fdff"),
    "magnet": ("#e63b36", "#a3201c", "#e6ebf1", "#ffffff"),
}


def draw_fist(power):
    """Side on, the wrist toward -y: four curled fingers lead the punch (+y), the thumb lies along the
    first of them, a studded band crosses the knuckles."""
    body, dark, band_color, stud = FIST_LOOKS[power]
    pic = Pic()
    if power == "thunder":  # crackles around the fist
        for points in (((-40, -16), (-46, -8), (-40, -3), (-47, 5)), ((40, -18), (47, -12), (41, -6), (48, 0)),
                       ((-14, -41), (-8, -47), (-2, -41), (4, -48))):
            pic.line(list(points), INK, 4.6, smooth=False)
            pic.line(list(points), "#8ff3ff", 2.0, smooth=False)
    if power == "bomb":  # a lit fuse on the back of the hand
        fuse = [(24, -25), (32, -33), (34, -43)]
        pic.line(fuse, INK, 5.2)
        pic.line(fuse, "#c98a4a", 2.4)
        pic.glow(34, -45, 13, "#ffffff", "#ffb21f")
        pic.shape(star_blob(34, -45, 8, 3.4, 6, 10), "#fff2a0", outline="#ff6a1a", width=1.6)
    pic.shape(FIST, body, dark, lit_circle(18, -10, 36), outline=None)
    fingers = clip_polygon(FIST.poly, half_plane((-60, 9), (60, 7)))
    pic.fill(clip_polygon(fingers, lit_circle(22, 8, 36)), tint(body, 0.1))
    if power == "magnet":  # the poles of a horseshoe magnet
        pic.fill(clip_polygon(FIST.poly, half_plane((-60, 27), (60, 27))), "#e6ebf1")
        pic.line([(-33, 27), (33, 27)], INK, 2.0, smooth=False)
    if power == "bomb":  # red-hot knuckles
        pic.fill(fingers, "#d2401c")
        pic.fill(clip_polygon(fingers, lit_circle(20, 14, 26)), "#ff7a1a")
        for points in (((-4, -24), (2, -16), (-2, -10)), ((14, -28), (10, -19), (18, -12))):
            pic.line(list(points), "#ff8a2a", 2.6, smooth=False)
    for x in (-14.0, 0.0, 14.0):
        pic.line([(x, 9), (x, 30)], INK, 2.2, smooth=False)
    band = clip_polygon(clip_polygon(FIST.poly, half_plane((-60, -2), (60, -3))), half_plane((60, 9), (-60, 8)))
    pic.fill(band, band_color)
    if power == "bomb":
        pic.fill(clip_polygon(band, half_plane((-60, 2), (60, 1))), "#ffb01f")
    pic.path(poly_d(band), band, stroke=INK, width=2.2)
    for x in FINGERS[1:]:
        pic.circle(x, 3, 3.6, stud, outline=INK, width=1.6)
        pic.circle(x - 1.1, 1.9, 1.2, "#ffffff")
    pic.shape(THUMB, body, dark, lit_circle(-16, -18, 26), width=2.6)
    pic.line([(-30, 22), (-24, 25), (-19, 22)], tint(body, 0.45), 2.0)  # the thumbnail
    if power == "thunder":
        bolt = Blob([(10, -30, "c"), (-2, -14, "c"), (6, -14, "c"), (-1, 0, "c"), (16, -18, "c"), (8, -18, "c"),
                     (17, -30, "c")])
        pic.shape(bolt, "#ffffff", outline=INK, width=2.2)
    elif power == "magnet":
        u = [(2, -26), (2, -16), (10, -9), (18, -16), (18, -26)]
        pic.line(u, INK, 8.6)
        pic.line(u, "#ffffff", 4.4)
        for x in (2, 18):
            pic.line([(x, -26), (x, -22)], "#9aa6b5", 4.4, smooth=False)
    elif power == "none":
        pic.line([(16, -27), (25, -18)], "#f4f7fa", 3.0)
        rivet(pic, 6, -16, 2.2)
        rivet(pic, -6, -22, 2.0)
    else:
        pic.circle(8, -14, 6.5, "#ff5a1f", outline=INK, width=2.0)
        pic.circle(6.5, -15.5, 2.2, "#ffe07a")
    pic.outline(FIST)
    return pic.save(f"fist_{power}.svg")


def draw_magnet_wave():
    pic = Pic()
    arc = [(-22, -4), (-12, 5), (0, 8), (12, 5), (22, -4)]
    pic.line(arc, INK, 6.0)
    pic.line(arc, "#a6ecff", 2.8)
    return pic.save("magnet_wave.svg")


def draw_flash(radius, name):
    pic = Pic()
    pic.glow(0, 0, radius * 1.25, "#ffffff", "#fff3a0")
    pic.shape(star_blob(0, 0, radius, radius * 0.62, 12), "#fff8c4", outline="#ffb21f", width=2.4)
    pic.circle(0, 0, radius * 0.5, "#ffffff")
    return pic.save(name)


def draw_elbow_cap():
    """A steel guard over the elbow joint, so both limbs' ends meet under it at any bend."""
    pic = Pic()
    cap = Blob(ellipse_points(0, 0, 16.5, 16.5, 24))
    pic.shape(cap, STEEL, STEEL_SHADE, lit_circle(7, -7, 17))
    pic.path(poly_d(ellipse_points(0, 0, 11, 11, 24)), [], stroke=tint(STEEL_SHADE, -0.1), width=1.6)
    for a in range(0, 360, 90):
        x, y = rotate((13.6, 0), a + 45)
        pic.circle(x, y, 1.5, STEEL_LIGHT, outline=INK, width=1.0)
    rivet(pic, 0, 0, 4.6)
    pic.circle(-1.4, -1.4, 1.6, "#ffffff")
    return pic.save("elbow_cap.svg")


ELBOW_LOOKS = {
    "none": ("#e4e9ef", "#9aa6b6"),
    "bomb": ("#ff6a1a", "#bf3512"),
    "thunder": ("#ffe03a", "#dc9a18"),
    "magnet": ("#e63b36", "#a3201c"),
}


def draw_elbow_spike(power):
    """The elbow's horn, pointing out of the elbow (+y): the code pushes it further out as the arm reaches."""
    color, dark = ELBOW_LOOKS[power]
    pic = Pic()
    if power == "thunder":
        blob = Blob([(-9, -10, "c"), (9, -10, "c"), (3, 4, "c"), (10, 4, "c"), (-2, 27, "c"), (0, 11, "c"),
                     (-7, 11, "c")])
        pic.shape(blob, color, dark, half_plane((0, -10), (2, 30)))
    else:
        blob = spike((0, -6), (0, 1), 19, 26, bend=-4)
        pic.shape(blob, color, dark, half_plane((0, -6), (-2, 20)))
        if power == "magnet":
            tip = clip_polygon(blob.poly, half_plane((-30, 10), (30, 10)))
            pic.fill(tip, "#e6ebf1")
            pic.outline(blob)
        if power == "bomb":
            pic.glow(-1, 6, 12, "#fff6b0", "#ffb21f")
            pic.outline(blob, width=2.6)
    return pic.save(f"elbow_{power}.svg")


def draw_elbow_back():
    pic = Pic()
    blob = spike((-2, -4), (-0.55, 0.83), 15, 22, bend=3)
    pic.shape(blob, "#c3ccd7", STEEL_SHADE, half_plane((-2, -4), (-14, 16)))
    return pic.save("elbow_back.svg")


# ---------------------------------------------------------------- the body's animations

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


# ---------------------------------------------------------------- the catalogue

def centred(part_track, picture, first, last):
    return animated_layer({"picture": picture.path}, Part((0.0, 0.0), None, part_track), (picture.x, picture.y),
                          first, last)


def body_classes(skin, catalogue, shared):
    rig = Rig(skin)
    stem = skin.body[:-len("Sprite")]
    names = {k: stem + k for k in ("Poses", "Stand", "Roar", "Defeat", "Eye", "Pupil")}

    parts = stand_parts()
    heads = [("head_calm", (1, STAND_FRAMES))]
    check_eye(rig, parts, STAND_FRAMES, lambda f: "head_calm", lambda f: (0.0, 0.0), names["Stand"])
    catalogue[names["Stand"]] = {
        "frames": STAND_FRAMES,
        "layers": body_layers(rig, parts, STAND_FRAMES, heads, [("tongue", (1, STAND_FRAMES))]),
    }

    parts = roar_parts()
    roar_head = lambda f: "head_roar" if 5 <= f <= 31 else "head_calm"
    heads = [("head_calm", (1, 4)), ("head_roar", (5, 31)), ("head_calm", (32, ROAR_FRAMES))]
    check_eye(rig, parts, ROAR_FRAMES, roar_head, roar_eye_offset, names["Roar"])
    catalogue[names["Roar"]] = {
        "frames": ROAR_FRAMES,
        "layers": body_layers(rig, parts, ROAR_FRAMES, heads, [("tongue", (1, ROAR_FRAMES))])
        + roar_waves(shared["roar_wave"]),
        "actions": stops(ROAR_FRAMES),
    }

    parts = defeat_parts()
    heads = [("head_ko", (1, DEFEAT_FRAMES))]
    check_eye(rig, parts, DEFEAT_FRAMES, lambda f: "head_ko", lambda f: (0.0, 0.0), names["Defeat"])
    catalogue[names["Defeat"]] = {
        "frames": DEFEAT_FRAMES,
        "layers": body_layers(rig, parts, DEFEAT_FRAMES, heads,
                              [("tongue", (1, 3)), ("tongue_out", (4, DEFEAT_FRAMES))])
        + dust_puffs(shared["dust"]) + dizzy_stars(shared["dizzy_star"], parts["head"]),
        "actions": stops(DEFEAT_FRAMES),
    }

    catalogue[names["Poses"]] = {
        "// frames": "1 standing (also walking), 2 defeat, 3 roar; each holds its animation in gfxHandle",
        "frames": 3,
        "layers": [{"clip": names["Stand"], "name": "gfxHandle", "frames": 1},
                   {"clip": names["Defeat"], "name": "gfxHandle", "frames": 2},
                   {"clip": names["Roar"], "name": "gfxHandle", "frames": 3}],
        "actions": stops(1, 2, 3),
    }

    white = draw_eye(skin, None)
    half = draw_eye(skin, "half")
    closed = draw_eye(skin, "closed")
    catalogue[names["Eye"]] = {
        "frames": BLINK_FRAMES,
        "layers": [white.layer(),
                   {"clip": names["Pupil"], "name": "eye", "x": PUPIL_X, "y": -1},
                   half.layer(frames=[92, 93]), closed.layer(frames=[94, 95]), half.layer(frames=[96, 97])],
    }
    pupil = draw_pupil(skin)
    catalogue[names["Pupil"]] = {"frames": 1, "layers": [pupil.layer()]}

    catalogue[skin.body] = {
        "// origin": "the trunk's centre; faces right",
        "frames": 1,
        "layers": [{"clip": names["Eye"], "name": "eye", "x": EYE_AT[0], "y": EYE_AT[1]},
                   {"clip": names["Poses"], "name": "gfxHandle"},
                   {"clip": "HeroHitMark", "name": "hit", "x": HIT_AT[0], "y": HIT_AT[1], "visible": False}],
    }

    upper = draw_upper_arm(skin)
    fore = draw_forearm(skin)
    catalogue[f"Arm1{skin.arm}Sprite"] = {
        "// origin": "the upper arm box's centre; shoulder at (0, -28.8), elbow at (0, 48)",
        "frames": 1, "layers": [upper.layer()]}
    catalogue[f"Arm2{skin.arm}Sprite"] = {
        "// origin": "the forearm box's centre; elbow at (0, -28.8), wrist at (0, 57.6)",
        "frames": 1, "layers": [fore.layer()]}


def change_animation(flash):
    """Frames 1 to 10: a flash that swells to hide the fist on 5 (where it holds while the power
    changes), then bursts and fades out by 10 (where it holds); frame 1 shows nothing."""
    def track(f):
        if f <= 5:
            t = (f - 2) / 3
            return {"sx": 0.35 + 0.75 * t, "sy": 0.35 + 0.75 * t, "alpha": 0.7 + 0.3 * t, "rotation": 12 * t}
        t = (f - 5) / 4
        return {"sx": 1.1 + 0.5 * t, "sy": 1.1 + 0.5 * t, "alpha": max(0.0, 1 - t), "rotation": 12 + 14 * t}
    return {"frames": 10, "layers": [centred(track, flash, 2, 9)], "actions": stops(5, 10)}


def shared_classes(catalogue, shared):
    hit = draw_hit()
    catalogue["HeroHitMark"] = {
        "frames": 4,
        "layers": [centred(lambda f: {"rotation": (f - 1) * 21.0, "sx": (1.0, 1.15, 0.92, 1.08)[f - 1],
                                      "sy": (1.0, 1.15, 0.92, 1.08)[f - 1]}, hit, 1, 4)],
    }

    fist = {power: draw_fist(power) for power in FIST_LOOKS}
    catalogue["FistSprite"] = {
        "// frames": "1 no power, 2 bomb, 3 thunder, 4 magnet; origin at the fist's centre, wrist toward -y",
        "frames": 4,
        "layers": [fist[power].layer(frames=n) for n, power in enumerate(FIST_LOOKS, start=1)]
        + [{"clip": "FistMagnetAnim", "name": "magnet", "frames": 4},
           {"clip": "FistChangeAnim", "name": "gfxHandle"}],
        "actions": stops(1, 2, 3, 4),
    }
    catalogue["FistChangeAnim"] = change_animation(draw_flash(40, "fist_flash.svg"))
    magnet = draw_magnet_wave()
    waves = []
    for k in range(3):
        def track(f, k=k):
            t = ((f - 1 + 4 * k) % 12) / 12
            return {"dx": 0.0, "dy": 40 + 34 * t, "sx": 0.7 + 0.8 * t, "sy": 0.7 + 0.8 * t,
                    "alpha": min(1.0, 4 * t) * (1 - t)}
        waves.append(centred(track, magnet, 1, 12))
    catalogue["FistMagnetAnim"] = {"frames": 12, "layers": waves}

    spikes = {power: draw_elbow_spike(power) for power in ELBOW_LOOKS}
    catalogue["ElbowSprite"] = {
        "// origin": "the elbow knob's centre; +x runs from the upper arm toward the forearm, +y is the "
                     "elbow's outer side (the code pushes gfxHandle that way)",
        "frames": 1,
        "layers": [{"clip": "ElbowPowerLooks", "name": "gfxHandle"}, draw_elbow_cap().layer()],
    }
    catalogue["ElbowPowerLooks"] = {
        "// frames": "1 no power, 2 bomb, 3 thunder, 4 magnet",
        "frames": 4,
        "layers": [spikes[power].layer(frames=n) for n, power in enumerate(ELBOW_LOOKS, start=1)]
        + [{"clip": "ElbowChangeAnim", "name": "gfxHandle"}],
        "actions": stops(1, 2, 3, 4),
    }
    catalogue["ElbowChangeAnim"] = change_animation(draw_flash(26, "elbow_flash.svg"))
    catalogue["ElbowBackSprite"] = {"frames": 1, "layers": [{"clip": "ElbowBackLooks", "name": "gfxHandle"}]}
    catalogue["ElbowBackLooks"] = {"frames": 1, "layers": [draw_elbow_back().layer()]}


def main():
    OUT.clear()
    shared = {"roar_wave": draw_roar_wave(), "dust": draw_dust(), "dizzy_star": draw_dizzy_star()}
    catalogue = {"// generated": "by tools/make_monster_art.py: edit the script, not this file"}
    shared_classes(catalogue, shared)
    for skin in SKINS:
        body_classes(skin, catalogue, shared)
    write_catalogue("monster.json", catalogue, compact=True)


if __name__ == "__main__":
    main()
