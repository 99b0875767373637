"""The missile a helicopter drops, nose to the left, its punch-me marker, and the two halves it
breaks into. The missile is drawn in flat polygons so that each half can be cut from it."""
import math

from svgkit.files import Canvas
from svgkit.geometry import clip_polygon, half_plane
from svgkit.layers import key, stop_on_each
from svgkit.palette import RED, RED_SHADE, YELLOW
from .hand import GUNMETAL, GUNMETAL_SHADE, INK, OUT, WHITE, line, poly

BODY, BODY_SHADE, BODY_LIGHT = "#eef1f5", "#bcc5d3", "#ffffff"
NOSE_X, TAIL_X, R = -57.0, 50.0, 4.6     # the body's 112 x 8 box, drawn a little fuller
OGIVE = 15.0                              # how long the nose cone is


def outline_points():
    """The hull from the nose tip round to the nozzle: an ogive nose on a cylinder."""
    top = []
    for i in range(9):
        t = i / 8
        top.append((NOSE_X + OGIVE * t, -R * math.sin(t * math.pi / 2) ** 0.8))
    top += [(TAIL_X, -R), (TAIL_X + 2, -R + 1.2)]
    bottom = [(x, -y) for x, y in reversed(top)]
    return top + bottom


def parts():
    """(points, fill, outlined) back to front, in the missile's own coordinates."""
    hull = outline_points()
    items = []
    for side in (-1, 1):   # the tail fins above and below, and the small canards near the nose
        items.append(([(28, side * R), (45, side * R), (52, side * 11.5), (44, side * 11.5)], RED_SHADE, True))
        items.append(([(-33, side * R), (-27, side * R), (-25, side * 7.5), (-29, side * 7.5)], GUNMETAL_SHADE, True))
    items.append(([(TAIL_X, -3.4), (TAIL_X + 5, -4), (TAIL_X + 5, 4), (TAIL_X, 3.4)], GUNMETAL, True))   # the nozzle
    items.append((hull, BODY_SHADE, False))
    items.append((clip_polygon(hull, half_plane((100, 0.8), (-100, 0.8))), BODY, False))
    items.append((clip_polygon(hull, half_plane((100, -2.2), (-100, -2.2))), BODY_LIGHT, False))
    nose = clip_polygon(hull, half_plane((NOSE_X + OGIVE, -50), (NOSE_X + OGIVE, 50)))
    items.append((nose, RED, False))
    items.append((clip_polygon(nose, half_plane((100, 1), (-100, 1))), RED_SHADE, False))
    for x0 in (-40, -34.5):    # the hazard band behind the nose
        items.append(([(x0, -R), (x0 + 2.7, -R), (x0 + 2.7, R), (x0, R)], YELLOW, False))
        items.append(([(x0 + 2.7, -R), (x0 + 5.5, -R), (x0 + 5.5, R), (x0 + 2.7, R)], INK, False))
    items.append(([(22, -R), (26, -R), (26, R), (22, R)], RED, False))
    items.append((hull, "none", True))
    return items


def draw(cut=None):
    """The whole missile, or with cut -1 or +1 the half left or right of x 0 with a torn, burnt end."""
    b = ""
    keep = None if cut is None else half_plane((0, -50), (0, 50)) if cut < 0 else half_plane((0, 50), (0, -50))
    for points, fill, outlined in parts():
        if keep:
            points = clip_polygon(points, keep)
            if len(points) < 3:
                continue
        b += poly(points, fill, INK if outlined else None, 1.4)
    if cut is not None:
        jag = [(0, -R - 0.6), (1.6 * -cut, -2.6), (-0.4 * -cut, -1.2), (2.2 * -cut, 0.4), (0.2 * -cut, 1.8),
               (1.8 * -cut, R + 0.6)]
        edge = jag + [(cut * 3.2, R + 0.6), (cut * 3.2, -R - 0.6)]
        b += poly(edge, "#3a3030", INK, 1.2)
        b += line([(x * 0.5 + cut * 1.2, y * 0.75) for x, y in jag[1:-1]], "#ff8a3d", 0.9, None)
    return b


def target_ring():
    """A yellow ring with four ticks, to turn: the marker's centre."""
    b = ""
    for width, color in ((4.6, INK), (2.2, YELLOW)):
        b += f'<circle cx="0" cy="0" r="11" fill="none" stroke="{color}" stroke-width="{width}"/>'
        for a in range(0, 360, 90):
            c, s = math.cos(math.radians(a)), math.sin(math.radians(a))
            b += line([(c * 7.5, s * 7.5), (c * 14.5, s * 14.5)], color, width - 0.6, None)
    b += '<circle cx="0" cy="0" r="2" fill="#ef5a48" stroke="#1b1410" stroke-width="1"/>'
    return Canvas(OUT, "missile_target_ring.svg", -17, -17, 34, 34).save(b)


def chevron(angle):
    """An arrow head pointing at the centre from the side the angle names (0: from the right)."""
    points = [(4, -4.5), (0, 0), (4, 4.5), (6.5, 4.5), (3, 0), (6.5, -4.5)]
    c, s = math.cos(math.radians(angle)), math.sin(math.radians(angle))
    turned = [(x * c - y * s, x * s + y * c) for x, y in points]
    return Canvas(OUT, f"missile_target_arrow_{angle}.svg", -8, -8, 16, 16).save(poly(turned, WHITE, INK, 1.3))


TARGET_FRAMES = 12


def target(cat):
    """The marker: the ring turns a quarter and pulses; four arrows close in on it and back, 12 frames a loop."""
    ring = target_ring()
    layers = [{"picture": ring["picture"], "keys": turning_keys(17, TARGET_FRAMES)}]
    for angle in (0, 90, 180, 270):
        arrow = chevron(angle)
        c, s = math.cos(math.radians(angle)), math.sin(math.radians(angle))
        near, far = 17, 22
        layers.append({"picture": arrow["picture"], "keys": [
            key(1, x=c * far - 8, y=s * far - 8),
            key(TARGET_FRAMES // 2 + 1, x=c * near - 8, y=s * near - 8),
            key(TARGET_FRAMES, tween=False, x=c * (far - 0.8) - 8, y=s * (far - 0.8) - 8)]})
    cat["WeaponTargetSprite"] = {"frames": TARGET_FRAMES, "layers": layers}


def turning_keys(half, frames):
    """Keys that turn a picture of size 2 * half about its own middle by a quarter over the loop,
    its alpha pulsing: the display turns a picture about its top-left corner."""
    keys = []
    for f in range(1, frames + 1):
        turn = 90.0 * (f - 1) / frames
        a = math.radians(turn)
        # the corner (-half, -half) turned about the centre
        x = -half * math.cos(a) + half * math.sin(a)
        y = -half * math.sin(a) - half * math.cos(a)
        alpha = 0.8 + 0.2 * math.cos(2 * math.pi * (f - 1) / frames)
        keys.append({"frame": f, "x": round(x, 2), "y": round(y, 2), "rotation": round(turn, 2),
                     "alpha": round(alpha, 2)})
    return keys


def missile(cat):
    whole = Canvas(OUT, "missile.svg", -60, -14, 120, 28).save(draw())
    cat["MissileWeaponSprite"] = {"frames": 1, "layers": [whole]}
    target(cat)
    nose = Canvas(OUT, "missile_nose_half.svg", -60, -14, 64, 28).save(draw(-1))
    tail = Canvas(OUT, "missile_tail_half.svg", -4, -14, 64, 28).save(draw(1))
    # each half centred on its own middle
    cat["MissileWeaponBrokenParticleSprite"] = {
        "frames": 2,
        "layers": [dict(nose, frames=1, x=nose["x"] + 28.5), dict(tail, frames=2, x=tail["x"] - 27)],
        "actions": stop_on_each(2)}
