"""Polygons as lists of (x, y) points: areas, convex clipping, and outlines made of points."""
import math


def signed_area(points):
    """Positive when the points run clockwise on screen (y down)."""
    n = len(points)
    return 0.5 * sum(points[i][0] * points[(i + 1) % n][1] - points[(i + 1) % n][0] * points[i][1] for i in range(n))


def clip_polygon(points, clip):
    """Sutherland-Hodgman: the part of a polygon inside a convex one (any winding)."""
    sign = 1.0 if signed_area(clip) > 0 else -1.0
    out = list(points)
    for i in range(len(clip)):
        if not out:
            break
        ax, ay = clip[i]
        bx, by = clip[(i + 1) % len(clip)]

        def inside(p):
            return sign * ((bx - ax) * (p[1] - ay) - (by - ay) * (p[0] - ax)) >= -1e-9

        def cross(p, q):
            dx1, dy1 = q[0] - p[0], q[1] - p[1]
            dx2, dy2 = bx - ax, by - ay
            den = dx1 * dy2 - dy1 * dx2
            if abs(den) < 1e-12:
                return q
            t = ((ax - p[0]) * dy2 - (ay - p[1]) * dx2) / den
            return (p[0] + dx1 * t, p[1] + dy1 * t)

        src, out = out, []
        for j in range(len(src)):
            p, q = src[j - 1], src[j]
            if inside(q):
                if not inside(p):
                    out.append(cross(p, q))
                out.append(q)
            elif inside(p):
                out.append(cross(p, q))
    return out


def half_plane(a, b, size=1000.0):
    """A big convex polygon: everything on the right of the line a->b as seen on screen (y down)."""
    dx, dy = b[0] - a[0], b[1] - a[1]
    length = math.hypot(dx, dy)
    dx, dy = dx / length, dy / length
    nx, ny = -dy, dx  # points to the right of a->b on screen
    p0 = (a[0] - dx * size, a[1] - dy * size)
    p1 = (a[0] + dx * size, a[1] + dy * size)
    return [p0, p1, (p1[0] + nx * size, p1[1] + ny * size), (p0[0] + nx * size, p0[1] + ny * size)]


def inside(poly, p):
    """Whether p lies inside the polygon (even-odd)."""
    x, y = p
    hit = False
    for i in range(len(poly)):
        (x1, y1), (x2, y2) = poly[i - 1], poly[i]
        if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
            hit = not hit
    return hit


def span(poly, y):
    """Leftmost and rightmost x of a polygon on a horizontal line."""
    xs = []
    for i in range(len(poly)):
        (x1, y1), (x2, y2) = poly[i - 1], poly[i]
        if (y1 > y) != (y2 > y):
            xs.append(x1 + (y - y1) * (x2 - x1) / (y2 - y1))
    return (min(xs), max(xs)) if xs else None


def rotate(point, degrees, about=(0.0, 0.0)):
    r = math.radians(degrees)
    x, y = point[0] - about[0], point[1] - about[1]
    return (about[0] + x * math.cos(r) - y * math.sin(r), about[1] + x * math.sin(r) + y * math.cos(r))


def ellipse_points(cx, cy, rx, ry, n, start=0.0, rot=0.0):
    """n points round an ellipse from the angle start (radians), the ellipse turned by rot."""
    c, s = math.cos(rot), math.sin(rot)
    points = []
    for i in range(n):
        a = start + 2 * math.pi * i / n
        x, y = rx * math.cos(a), ry * math.sin(a)
        points.append((cx + x * c - y * s, cy + x * s + y * c))
    return points


def star_points(cx, cy, outer, inner, spikes, turn=0.0):
    """A star's outline, tips and notches in turn; at turn 0 (radians) the first tip points up."""
    points = []
    for i in range(spikes * 2):
        r = outer if i % 2 == 0 else inner
        a = turn + math.pi * i / spikes - math.pi / 2
        points.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return points


def scallop(cx, cy, r, bumps, phase=0.0, depth=0.13, n=72):
    """A cartoon cloud or fireball outline: a circle with rounded bumps."""
    points = []
    for i in range(n):
        a = 2 * math.pi * i / n
        rr = r * (1 - depth + depth * abs(math.sin(bumps * (a + phase) / 2)) ** 0.5)
        points.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return points
