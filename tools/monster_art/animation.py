"""Parts of the rig turning about their pivots, and the timeline keys that follow them."""
import math

from .drawing import lerp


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
