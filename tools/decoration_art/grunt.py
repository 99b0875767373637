"""The pistol soldier on his ledge, facing left: waiting with his pistol raised, turning to fire, and
knocked off his ledge, tumbling until he lies dazed."""
import math

from svgkit.files import Canvas
from svgkit.geometry import star_points
from svgkit.layers import clip, sequence, stop_on_each, stops
from svgkit.palette import YELLOW
from svgkit.shapes import group
from .hand import INK, OUT, WHITE, circle, ellipse, line, path, poly, rect

SKIN, SKIN_SHADE = "#f7c99a", "#d9a070"
DRAB, DRAB_SHADE = "#7d9046", "#5a6a2e"          # the uniform
HELMET, HELMET_SHADE = "#66793a", "#485726"
BOOT = "#3a302c"
PISTOL, PISTOL_LIGHT = "#3c4250", "#7c8698"
FLASH_CORE, FLASH_EDGE = "#fffbe6", "#ffb01f"

LEFT, TOP, WIDTH, HEIGHT = -24, -24, 48, 46      # every picture's box in the clip's coordinates
SHOULDER = (-0.2, -4.2)
HIP = (0.4, 4.6)
HEAD = (-0.6, -9.8)


def chain(start, first, second, l1, l2):
    """Joint points from start: angles in degrees from straight down, positive toward +x (behind him)."""
    x1 = start[0] + l1 * math.sin(math.radians(first))
    y1 = start[1] + l1 * math.cos(math.radians(first))
    return [start, (x1, y1), (x1 + l2 * math.sin(math.radians(second)), y1 + l2 * math.cos(math.radians(second)))]


class Pose:
    """Limb angles (upper, lower) for the near and far arm and leg, the face, and the pistol's angle in
    degrees (0 pointing left, positive turning the muzzle up)."""

    def __init__(self, near_arm=(-20, -170), far_arm=(12, -20), near_leg=(-8, 4), far_leg=(10, 2),
                 face="calm", gun=90.0, bob=0.0, helmet=(0.0, 0.0, 0.0)):
        self.near_arm, self.far_arm, self.near_leg, self.far_leg = near_arm, far_arm, near_leg, far_leg
        self.face, self.gun, self.bob, self.helmet = face, gun, bob, helmet


def pistol(hand, angle):
    """A pistol in the hand, its barrel along angle (0: pointing left)."""
    g = rect(-4.6, -2.2, 5.6, 2.2, 0.5, PISTOL, INK, 0.8) + rect(-0.6, -0.6, 1.8, 3.2, 0.5, PISTOL, INK, 0.8)
    g += line([(-4, -1.7), (-0.4, -1.7)], PISTOL_LIGHT, 0.5, None)
    return group(g, hand[0], hand[1], angle)


def leg(start, angles, color):
    points = chain(start, angles[0], angles[1], 5.2, 5.2)
    b = line(points, color, 3.2, INK, 1.1)
    fx, fy = points[-1]
    b += line([(fx + 1.0, fy + 0.3), (fx - 2.2, fy + 0.3)], BOOT, 2.6, INK, 1.0)
    return b


def arm(angles, color):
    points = chain(SHOULDER, angles[0], angles[1], 4.4, 4.2)
    return line(points, color, 2.6, INK, 1.0) + circle(*points[-1], 1.5, SKIN, INK, 0.9), points[-1]


def head(pose):
    hx, hy = HEAD
    b = circle(hx, hy, 4.3, SKIN, INK, 1.4)
    b += circle(hx - 4.1, hy + 1.1, 1.2, SKIN, INK, 1)  # the nose
    b += circle(hx - 3.8, hy + 1.1, 1.1, SKIN, None)
    ex, ey = hx - 2.2, hy - 0.2

    def ink(points, width=0.8):
        return line(points, INK, width, None)
    if pose.face == "calm":
        b += circle(ex, ey, 0.8, INK, None) + ink([(ex - 1.3, ey - 1.9), (ex + 1.1, ey - 1.3)])
    elif pose.face == "glance":
        b += circle(ex + 0.9, ey, 0.8, INK, None) + ink([(ex - 1.1, ey - 1.7), (ex + 1.3, ey - 1.6)])
    elif pose.face == "blink":
        b += ink([(ex - 0.9, ey), (ex + 0.9, ey)])
    elif pose.face == "aim":   # squinting down the barrel
        b += ink([(ex - 1, ey), (ex + 1, ey + 0.2)], 0.9) + ink([(ex - 1.5, ey - 1.7), (ex + 1.2, ey - 0.9)], 0.9)
    elif pose.face == "shock":
        b += circle(ex, ey, 1.4, WHITE, INK, 0.7) + circle(ex - 0.2, ey, 0.55, INK, None)
        b += ellipse(hx - 2.4, hy + 2.8, 0.9, 1.1, "#7a1f2a", INK, 0.6)
    elif pose.face == "out":   # out cold: eye shut, mouth open
        b += ink([(ex - 1, ey + 0.3), (ex, ey + 0.9), (ex + 1, ey + 0.3)])
        b += ellipse(hx - 2.6, hy + 2.9, 0.8, 0.6, "#7a1f2a", INK, 0.5)
    elif pose.face == "ko":
        b += ink([(ex - 0.9, ey - 0.9), (ex + 0.9, ey + 0.9)]) + ink([(ex - 0.9, ey + 0.9), (ex + 0.9, ey - 0.9)])
        b += ink([(hx - 3, hy + 2.8), (hx - 2, hy + 2.2), (hx - 1, hy + 3.2), (hx, hy + 2.6)], 0.7)
    if pose.face != "shock":
        b += line([(hx + 1.6, hy - 1.2), (hx + 0.4, hy + 3.8)], "#4b3a2c", 0.6, None)   # the chin strap
    dx, dy, tilt = pose.helmet
    # the helmet, drawn about the head's centre, knocked by (dx, dy) and tilted when he is hit
    helmet = path("M-5.6,-0.6 C-5.6,-8 5.4,-8 5.4,-0.6 Z", HELMET, INK, 1.3)
    helmet += path("M1,-5.6 C3.4,-4.6 4.4,-3 4.4,-1.4", "none", HELMET_SHADE, 1.2)
    helmet += line([(-6.6, -0.6), (5.8, -0.6)], HELMET_SHADE, 1.4, INK, 0.8)
    helmet += line([(-3.4, -5.6), (-1.4, -6.6)], "#93a85a", 0.9, None)
    return b + group(helmet, hx + dx, hy + dy, tilt)


def figure(pose):
    """The soldier standing, his feet at y 16."""
    b = leg(HIP, pose.far_leg, DRAB_SHADE)
    far, _ = arm(pose.far_arm, DRAB_SHADE)
    b += far
    b += rect(-3.8, -5.6, 8.2, 11.4, 3, DRAB_SHADE, None) + rect(-3.8, -5.6, 7, 10, 3, DRAB, None)
    b += rect(-3.8, -5.6, 8.2, 11.4, 3, "none", INK, 1.3)
    b += rect(-3.8, 2.8, 8.2, 1.8, 0.4, BOOT, None) + rect(-1.6, 2.6, 2, 2.2, 0.4, YELLOW, INK, 0.5)
    b += line([(2.6, -5.2), (-2.6, 2.6)], "#4b3a2c", 0.9, None)   # the holster strap
    b += leg(HIP, pose.near_leg, DRAB)
    b += head(pose)
    near, hand = arm(pose.near_arm, DRAB)
    b += pistol(hand, pose.gun) + near
    return group(b, 0, pose.bob)


def muzzle_flash(pose, size):
    """A flash just beyond the pistol's mouth, along its barrel."""
    hand = chain(SHOULDER, *pose.near_arm, 4.4, 4.2)[-1]
    a = math.radians(pose.gun)
    along = (-math.cos(a), -math.sin(a))   # the barrel points left at angle 0, up for positive angles
    x = hand[0] + 4.6 * along[0] + 1.1 * math.sin(a) + along[0] * size * 0.6
    y = hand[1] + 4.6 * along[1] - 1.1 * math.cos(a) + along[1] * size * 0.6
    b = poly(star_points(x, y, size, size * 0.45, 7, math.radians(8)), FLASH_EDGE, INK, 0.8)
    b += poly(star_points(x, y, size * 0.6, size * 0.3, 7), FLASH_CORE, None)
    return b


def save(name, body):
    return Canvas(OUT, f"grunt_{name}.svg", LEFT, TOP, WIDTH, HEIGHT).save(body)["picture"]


READY = Pose()
AIM = Pose(near_arm=(-64, -78), far_arm=(-28, -66), face="aim", gun=0.0, near_leg=(-12, 0), far_leg=(12, 4))


def waiting(cat, ready):
    breath = save("breath", figure(Pose(bob=0.5, near_arm=(-22, -168))))
    blink = save("blink", figure(Pose(face="blink")))
    glance = save("glance", figure(Pose(face="glance", gun=80)))
    loop = [ready] * 6 + [breath] * 3 + [ready] * 3 + [blink] + [ready] * 4 + [glance] * 4 + [ready] * 2 + [breath] * 3
    cat["GruntPistolWaitAnim"] = {"frames": len(loop) * 2, "layers": [sequence(loop, each=2, x=LEFT, y=TOP)]}


def shooting(cat, ready):
    """Played from its frame 2 when a shot begins: the bullet leaves on the 11th update, when frame 13 shows."""
    raise_ = save("raise", figure(Pose(near_arm=(-55, -120), far_arm=(-10, -60), face="aim", gun=45.0)))
    aim = save("aim", figure(AIM))
    recoil = Pose(near_arm=(-72, -94), far_arm=(-28, -66), face="aim", gun=16.0, near_leg=(-12, 0), far_leg=(12, 4),
                  bob=-0.3)
    fire = save("fire", figure(AIM) + muzzle_flash(AIM, 4.6))
    kick = save("kick", figure(recoil) + muzzle_flash(recoil, 2.4))
    frames = [ready, ready, raise_, raise_] + [aim] * 8 + [fire, kick, aim]
    cat["GruntPistolShotAnim"] = {"frames": len(frames), "layers": [sequence(frames, x=LEFT, y=TOP)],
                                  "actions": stops(len(frames))}


def tumbling(angle, dx, dy, pose):
    """The figure turned by angle about its middle and moved by (dx, dy)."""
    return group(figure(pose), dx, dy, angle)


def knocked(cat):
    """Knocked off the ledge: a start, a tumble, flat on his back at rest on frame 11; played on, stars
    circle his head until he passes out, at rest on frame 26."""
    shock = Pose(near_arm=(-108, -140), far_arm=(150, 175), near_leg=(-25, 10), far_leg=(20, 30), face="shock",
                 gun=110.0, helmet=(0.0, -2.5, -12.0))
    flail_a = Pose(near_arm=(-120, -80), far_arm=(130, 160), near_leg=(-40, 20), far_leg=(35, -10), face="shock",
                   gun=60.0, helmet=(0.5, -1.5, 10.0))
    flail_b = Pose(near_arm=(-160, -120), far_arm=(100, 60), near_leg=(-10, -40), far_leg=(50, 20), face="shock",
                   gun=150.0, helmet=(-0.5, -2.0, -8.0))
    ko = Pose(near_arm=(-35, -70), far_arm=(30, 20), near_leg=(-20, -10), far_leg=(20, 10), face="ko", gun=200.0,
              helmet=(1.0, -0.8, 22.0))
    # lying on his back: turned a quarter clockwise (head to the right), resting on y 8, the bottom
    # of his 16 x 16 body
    start = [save("shock_1", tumbling(0, 0, -1.5, shock)), save("shock_2", tumbling(-6, 0, -3, shock))]
    spins = [(40, 1, -5, flail_a), (105, 2, -4, flail_b), (170, 2, -2, flail_a), (235, 1, 0, flail_b),
             (300, 0, 1.5, flail_a), (380, 0, 3, flail_b)]
    tumble = [save(f"tumble_{i + 1}", tumbling(a, x, y, p)) for i, (a, x, y, p) in enumerate(spins)]
    bounce = save("bounce", tumbling(95, 0, 1.6, ko))
    back = save("on_back", tumbling(90, 0, 3.4, ko))
    out_cold = save("out_cold", tumbling(90, 0, 3.4, Pose(**dict(vars(ko), face="out"))))
    bodies = start + [start[1]] + tumble + [bounce] + [back] * 15 + [out_cold]   # at rest on 11 and 26
    stars = [save(f"dazed_{i + 1}", dizzy(i)) for i in range(6)]
    stars = [p for p in stars for _ in (0, 1)]
    stars += [save(f"dazed_{7 + i}", dizzy(6 + i, 0.6 - 0.25 * i)) for i in range(2)]   # fading
    cat["GruntPistolKnockedAnim"] = {"frames": len(bodies), "layers": [
        sequence(bodies, x=LEFT, y=TOP), sequence(stars, start=12, x=LEFT, y=TOP)],
        "actions": stops(11, len(bodies))}


def dizzy(step, size=1.0):
    """Three stars circling over his head as he lies on his back (head at the right)."""
    b = ""
    for k in range(3):
        a = math.radians(step * 20 + k * 120)
        x, y = 10.5 + 5.5 * math.cos(a), -6.5 + 1.6 * math.sin(a)
        b += poly(star_points(x, y, 2.2 * size, 0.9 * size, 5), YELLOW, INK, 0.6)
    return b


def grunt(cat):
    ready = save("ready", figure(READY))
    waiting(cat, ready)
    shooting(cat, ready)
    knocked(cat)
    cat["GruntPistolPoses"] = {
        "// frames": "1 waiting, 2 shooting, 3 knocked off, stopped on each; each holds its animation as gfxHandle",
        "frames": 3,
        "layers": [clip("GruntPistolWaitAnim", name="gfxHandle", frames=1),
                   clip("GruntPistolShotAnim", name="gfxHandle", frames=2),
                   clip("GruntPistolKnockedAnim", name="gfxHandle", frames=3)],
        "actions": stop_on_each(3)}
    cat["GruntPistolEnemySprite"] = {"frames": 1, "layers": [clip("GruntPistolPoses", name="gfxHandle")]}
