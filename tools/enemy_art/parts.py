"""Wear and parts every enemy shares: scorch marks, cracks, torn edges, flames, rotors, and the
classes one enemy makes (its clip, its two looks and its broken halves)."""
import math
import random

from svgkit.files import Canvas
from svgkit.layers import clip, stops
from svgkit.palette import (FIRE_ORANGE, FIRE_WHITE, FIRE_YELLOW, INK, RED, SMOKE_LIGHT, SMOKE_MID, STEEL,
                            STEEL_SHADE, YELLOW)
from svgkit.shapes import group, num
from .hand import GLASS_LIGHT, GUN, OUT, SOOT, WHITE, animation, circle, ellipse, line, opacity, path, poly, rect, tone


def blob(cx, cy, r, seed, bumps=7):
    rnd = random.Random(seed)
    points = []
    for i in range(bumps * 2):
        a = 2 * math.pi * i / (bumps * 2) + rnd.uniform(-0.15, 0.15)
        rr = r * (rnd.uniform(0.75, 1.0) if i % 2 == 0 else rnd.uniform(0.45, 0.7))
        points.append((cx + rr * math.cos(a), cy + rr * math.sin(a) * 0.8))
    return points


def scorch(cx, cy, r, seed):
    """A sooty burn with a darker heart."""
    return (poly(blob(cx, cy, r, seed), SOOT, None, extra=opacity(0.55)) +
            poly(blob(cx, cy, r * 0.55, seed + 1), SOOT, None, extra=opacity(0.7)))


def hole(cx, cy, r=1.3):
    """A bullet hole punched through the plating."""
    return circle(cx, cy, r + 0.6, SOOT, None, extra=opacity(0.35)) + circle(cx, cy, r * 0.7, SOOT, None)


def crack(points, width=1.0):
    d = "M" + " L".join(f"{num(x)},{num(y)}" for x, y in points)
    return path(d, "none", WHITE, width + 1.2, extra=opacity(0.7)) + path(d, "none", INK, width)


def smoke_wisp(x, y, s=1.0):
    """Two grey puffs curling up off a wound."""
    return (circle(x, y, 2.6 * s, SMOKE_MID, INK, 1.1, extra=' stroke-opacity="0.5"') +
            circle(x + 2.4 * s, y - 3.6 * s, 3.2 * s, SMOKE_MID, INK, 1.1, extra=' stroke-opacity="0.5"') +
            circle(x + 1.6 * s, y - 4.4 * s, 1.4 * s, SMOKE_LIGHT, None))


def flame(x, y, h, lean, look, w=2.6):
    """A small flame licking up from (x, y); look 0 or 1 flickers it."""
    w = w if look == 0 else w * 0.8
    h = h if look == 0 else h * 1.2
    tip = (x + lean, y - h)
    outer = (f"M{num(x - w)},{num(y)} C{num(x - w)},{num(y - h * 0.5)} {num(tip[0] - 1)},{num(tip[1] + h * 0.3)} "
             f"{num(tip[0])},{num(tip[1])} C{num(tip[0] + 1.2)},{num(tip[1] + h * 0.4)} {num(x + w)},{num(y - h * 0.4)} "
             f"{num(x + w)},{num(y)} Z")
    inner = (f"M{num(x - w * 0.5)},{num(y)} C{num(x - w * 0.5)},{num(y - h * 0.35)} {num(x + lean * 0.5)},{num(y - h * 0.45)} "
             f"{num(x + lean * 0.55)},{num(y - h * 0.6)} C{num(x + w * 0.6)},{num(y - h * 0.3)} {num(x + w * 0.5)},{num(y)} Z")
    return path(outer, FIRE_ORANGE, INK, 1.2) + path(inner, FIRE_YELLOW, None)


def zigzag(x0, y0, x1, y1, teeth, depth, seed):
    """The points of a torn edge from (x0, y0) to (x1, y1), teeth sticking out either side."""
    rnd = random.Random(seed)
    dx, dy = x1 - x0, y1 - y0
    length = math.hypot(dx, dy)
    nx, ny = -dy / length, dx / length
    points = []
    for i in range(1, teeth * 2):
        t = i / (teeth * 2) + rnd.uniform(-0.03, 0.03)
        d = depth * (1 if i % 2 else -1) * rnd.uniform(0.5, 1.0)
        points.append((x0 + dx * t + nx * d, y0 + dy * t + ny * d))
    return points


def torn(points):
    return " ".join(f"L{num(x)},{num(y)}" for x, y in points)


def torn_cap(x0, y0, x1, y1, back, seed, teeth=3, depth=1.4):
    """A burnt patch over a break: torn along (x0, y0)-(x1, y1), straight `back` px further in x."""
    return path(f"M{num(x0 + back)},{num(y0)} L{num(x0)},{num(y0)} {torn(zigzag(x0, y0, x1, y1, teeth, depth, seed))} "
                f"L{num(x1)},{num(y1)} L{num(x1 + back)},{num(y1)} Z", SOOT, INK, 1.2)


def wires(x, y, toward):
    """Cut cables poking out of a torn end, toward -1 (left) or +1 (right)."""
    s = toward
    return (path(f"M{num(x)},{num(y - 2)} C{num(x + 3 * s)},{num(y - 3)} {num(x + 4 * s)},{num(y - 5)} {num(x + 6 * s)},{num(y - 4)}",
                 "none", RED, 1.1) +
            path(f"M{num(x)},{num(y + 1)} C{num(x + 2 * s)},{num(y + 2)} {num(x + 4 * s)},{num(y + 1)} {num(x + 5 * s)},{num(y + 3)}",
                 "none", YELLOW, 1.1) +
            circle(x + 6 * s, y - 4, 0.9, FIRE_YELLOW, None) + circle(x + 5 * s, y + 3, 0.7, FIRE_WHITE, None))


def glass_shine(d):
    return path(d, GLASS_LIGHT, None, extra=opacity(0.85))


def rotor(cx, cy, radius, squash, angle, blade=GUN):
    """A two-blade rotor seen from the side: a faint disc and the blades at the given turn,
    with a ghost of the blades a little behind them for speed."""
    def blades(a, width, extra_op):
        c, s = math.cos(math.radians(a)), math.sin(math.radians(a))
        tip, tail = (cx + radius * c, cy + squash * s), (cx - radius * c, cy - squash * s)
        if extra_op < 1:
            return path(f"M{num(tail[0])},{num(tail[1])} L{num(tip[0])},{num(tip[1])}", "none", blade, width,
                        extra=opacity(extra_op))
        return line([tail, tip], blade, width, INK, 1.0)
    disc = ellipse(cx, cy, radius, squash + 0.6, WHITE, INK, 0.8, extra=' fill-opacity="0.3" stroke-opacity="0.35"')
    return (disc + blades(angle - 30, 3.2, 0.25) + blades(angle, 1.6, 1) +
            rect(cx - 2.4, cy - 1.4, 4.8, 2.8, 1.2, STEEL_SHADE, INK, 1.1))


def side_rotor(cx, cy, radius, angle, blade=GUN):
    """A tail rotor turning in the picture's plane."""
    def blades(a, width, op):
        c, s = math.cos(math.radians(a)), math.sin(math.radians(a))
        d = f"M{num(cx - radius * c)},{num(cy - radius * s)} L{num(cx + radius * c)},{num(cy + radius * s)}"
        if op < 1:
            return path(d, "none", blade, width, extra=opacity(op))
        return path(d, "none", INK, width + 2) + path(d, "none", blade, width)
    disc = circle(cx, cy, radius, WHITE, INK, 0.8, extra=' fill-opacity="0.3" stroke-opacity="0.35"')
    return disc + blades(angle - 35, 2.6, 0.25) + blades(angle, 1.3, 1) + circle(cx, cy, 1.3, STEEL, INK, 0.9)


def bent_rotor(cx, cy, blades):
    """A stopped, wrecked rotor: each blade a bent line of points relative to the hub."""
    b = "".join(line([(cx + x, cy + y) for x, y in blade], GUN, 1.6, INK, 1.0) for blade in blades)
    return b + rect(cx - 2.4, cy - 1.4, 4.8, 2.8, 1.2, STEEL_SHADE, INK, 1.1)


def stuck_tail_rotor(cx, cy, dx, dy):
    d = f"M{num(cx - dx)},{num(cy - dy)} L{num(cx + dx)},{num(cy + dy)}"
    return path(d, "none", INK, 3.2) + path(d, "none", GUN, 1.2) + circle(cx, cy, 1.2, STEEL, INK, 0.9)


def shaded(outline, upper, main, shade, sw=1.8):
    """A part painted in its colour with its shade below, then one bold outline."""
    return path(outline, shade, None) + path(upper, main, None) + path(outline, "none", INK, sw)


def enemy(cat, kind, prefix, box, draw, run, hit, halves, front=None):
    """The enemy's classes: the placed clip, its two looks with their running animations, and its
    broken halves. draw(paint, hurt) draws the body in box; run and hit are (box, draw(step),
    steps) of the running animations, intact and hit; halves: the broken particle's frames 1 and 2;
    front: pictures drawn over the animation."""
    looks = []
    for frame, hurt, (anim_box, step, steps) in ((1, False, run), (2, True, hit)):
        label = "hit_run" if hurt else "run"
        pictures = [Canvas(OUT, f"{prefix}_{label}_{i + 1}.svg", *anim_box).save(step(i)) for i in range(steps)]
        anim = f"{kind}{'Hit' if hurt else 'Run'}Anim"
        cat[anim] = animation(pictures, each=3 if hurt and steps > 1 else 1)   # the wreck sputters slowly
        look = Canvas(OUT, f"{prefix}{'_hit' if hurt else ''}.svg", *box)
        look.save(draw(tone(hurt), hurt))
        looks += [look.layer(frames=frame), clip(anim, name="gfxHandle", frames=frame)]
        if front:
            looks.append(dict(front[frame - 1], frames=frame))
    cat[f"{kind}Poses"] = {"frames": 2, "actions": stops(1, 2), "layers": looks}
    cat[f"{kind}Sprite"] = {"frames": 1, "layers": [clip(f"{kind}Poses", name="gfxHandle")]}
    cat[f"{kind}BrokenParticleSprite"] = {"frames": 2, "actions": stops(1, 2), "layers": [
        dict(halves[0], frames=1, mouse=False), dict(halves[1], frames=2, mouse=False)]}


def split(name, box, body, centre, cut=None):
    """A broken half drawn in the enemy's coordinates, moved so its centre is the registration point.
    cut (x, top, bottom, seed): the half ends at x, where the picture's edge crops the rest of the
    drawing; a burnt, torn rim along that edge, from top to bottom, hides the straight line."""
    cx, cy = centre
    left, top, width, height = box
    if cut:
        x, y0, y1, seed = cut
        side = -1 if abs(left + width - x) < abs(left - x) else 1     # which side of x the half lies on
        inner = x + side * 2.4
        teeth = zigzag(inner, y1, inner, y0, 5, 1.2, seed)
        body += path(f"M{num(x - side)},{num(y0)} L{num(x - side)},{num(y1)} L{num(inner)},{num(y1)} {torn(teeth)} "
                     f"L{num(inner)},{num(y0)} Z", SOOT, None)
        body += path(f"M{num(inner)},{num(y1)} {torn(teeth)} L{num(inner)},{num(y0)}", "none", INK, 1.1)
        body += circle(x + side * 0.9, y0 + (y1 - y0) * 0.4, 0.8, FIRE_YELLOW, None)
        body += circle(x + side * 1.1, y0 + (y1 - y0) * 0.75, 0.6, FIRE_WHITE, None)
    return Canvas(OUT, name, left - cx, top - cy, width, height).save(group(body, -cx, -cy))
