"""Smooth outlines (Blob) and pictures drawn in their clip's own coordinates, each written just as
big as what is drawn on it (OutlinePic)."""
import math

from .geometry import clip_polygon, ellipse_points
from .layers import pic
from .shapes import OWN_INK, defs, document


class Blob:
    """A closed outline through points, smooth (Catmull-Rom) except at points marked with a "c"."""

    def __init__(self, points, closed=True, samples=10):
        self.points = [(p[0], p[1]) for p in points]
        corners = [len(p) > 2 and p[2] == "c" for p in points]
        n = len(self.points)
        count = n if closed else n - 1
        self.segments = []
        for i in range(count):
            p0 = self.points[i - 1] if (closed or i > 0) else self.points[i]
            p1 = self.points[i]
            p2 = self.points[(i + 1) % n]
            p3 = self.points[(i + 2) % n] if (closed or i + 2 < n) else p2
            t1 = (0.0, 0.0) if corners[i] else ((p2[0] - p0[0]) / 6.0, (p2[1] - p0[1]) / 6.0)
            t2 = (0.0, 0.0) if corners[(i + 1) % n] else ((p3[0] - p1[0]) / 6.0, (p3[1] - p1[1]) / 6.0)
            self.segments.append((p1, (p1[0] + t1[0], p1[1] + t1[1]), (p2[0] - t2[0], p2[1] - t2[1]), p2))
        self.closed = closed
        self.poly = []
        for a, b, c, d in self.segments:
            for k in range(samples):
                t = k / samples
                u = 1 - t
                self.poly.append((u * u * u * a[0] + 3 * u * u * t * b[0] + 3 * u * t * t * c[0] + t * t * t * d[0],
                                  u * u * u * a[1] + 3 * u * u * t * b[1] + 3 * u * t * t * c[1] + t * t * t * d[1]))
        if not closed:
            self.poly.append(self.segments[-1][3])

    @property
    def d(self):
        first = self.segments[0][0]
        parts = [f"M{first[0]:.2f} {first[1]:.2f}"]
        for _, b, c, d in self.segments:
            parts.append(f"C{b[0]:.2f} {b[1]:.2f} {c[0]:.2f} {c[1]:.2f} {d[0]:.2f} {d[1]:.2f}")
        if self.closed:
            parts.append("Z")
        return "".join(parts)


def corners(points):
    """The points marked as corners of a Blob."""
    return [(x, y, "c") for x, y in points]


def poly_d(poly, closed=True):
    if not poly:
        return ""
    text = "M" + " L".join(f"{x:.2f} {y:.2f}" for x, y in poly)
    return text + ("Z" if closed else "")


class Placed:
    """A written picture: its catalogue path and the top-left corner it is drawn from."""

    def __init__(self, path, x, y, width, height):
        self.path, self.x, self.y, self.width, self.height = path, x, y, width, height

    def layer(self, **extra):
        return pic(self.path, self.x, self.y, **extra)


class OutlinePic:
    """One SVG picture, drawn in the coordinates of the clip that shows it, for the given folder.
    Outlines are in `ink`, `line` wide for shapes and `thin` for lines and circles unless a call says."""

    def __init__(self, folder, ink, line, thin):
        self.folder, self.ink, self.line_width, self.thin = folder, ink, line, thin
        self.defs = []
        self.elements = []
        self.extent = []

    def path(self, d, points, fill="none", stroke=None, width=None, opacity=None, rule=None, cap="round"):
        width = self.line_width if width is None else width
        attributes = [f'd="{d}"', f'fill="{fill}"']
        if rule:
            attributes.append(f'fill-rule="{rule}"')
        if stroke:
            attributes.append(f'stroke="{stroke}" stroke-width="{width:.2f}" stroke-linejoin="round" '
                              f'stroke-linecap="{cap}"')
        if opacity is not None:
            attributes.append(f'opacity="{opacity:.3f}"')
        self.elements.append("<path " + " ".join(attributes) + "/>")
        margin = width / 2 if stroke else 0.0
        for x, y in points:
            self.extent.append((x - margin, y - margin))
            self.extent.append((x + margin, y + margin))

    def fill(self, poly, color, opacity=None):
        if len(poly) >= 3:
            self.path(poly_d(poly), poly, fill=color, opacity=opacity)

    def shape(self, blob, color, dark=None, lit=None, outline=OWN_INK, width=None, holes=()):
        """A filled outline; with dark and lit, the part outside the convex lit area takes the dark colour."""
        outline = self.ink if outline is OWN_INK else outline
        d = blob.d + "".join(poly_d(h) for h in holes)
        rule = "evenodd" if holes else None
        if dark and lit:
            self.path(d, blob.poly, fill=dark, rule=rule)
            part = clip_polygon(blob.poly, lit)
            if holes:
                self.path(poly_d(part) + "".join(poly_d(h) for h in holes), part, fill=color, rule="evenodd")
            else:
                self.fill(part, color)
        else:
            self.path(d, blob.poly, fill=color, rule=rule)
        if outline:
            self.path(d, blob.poly, stroke=outline, width=width)

    def outline(self, blob, color=OWN_INK, width=None, holes=()):
        color = self.ink if color is OWN_INK else color
        self.path(blob.d + "".join(poly_d(h) for h in holes), blob.poly, stroke=color, width=width)

    def line(self, points, color=OWN_INK, width=None, smooth=True):
        color = self.ink if color is OWN_INK else color
        width = self.thin if width is None else width
        if smooth and len(points) > 2:
            blob = Blob(points, closed=False)
            self.path(blob.d, blob.poly, stroke=color, width=width)
        else:
            self.path(poly_d(points, closed=False), points, stroke=color, width=width)

    def circle(self, cx, cy, r, color, outline=None, width=None, opacity=None):
        width = self.thin if width is None else width
        self.path(poly_d(ellipse_points(cx, cy, r, r, 32)), ellipse_points(cx, cy, r, r, 32), fill=color,
                  stroke=outline, width=width, opacity=opacity)

    def glow(self, cx, cy, r, inner, outer, opacity=1.0):
        """A round glow fading to transparent (a radial gradient over its own box)."""
        gid = f"g{len(self.defs)}"
        self.defs.append(f'<radialGradient id="{gid}" cx="50%" cy="50%" r="50%">'
                         f'<stop offset="0" stop-color="{inner}" stop-opacity="{opacity:.2f}"/>'
                         f'<stop offset="0.55" stop-color="{outer}" stop-opacity="{opacity * 0.6:.2f}"/>'
                         f'<stop offset="1" stop-color="{outer}" stop-opacity="0"/></radialGradient>')
        self.elements.append(f'<circle cx="{cx:.2f}" cy="{cy:.2f}" r="{r:.2f}" fill="url(#{gid})"/>')
        self.extent += [(cx - r, cy - r), (cx + r, cy + r)]

    def save(self, name, margin=1.0):
        """Writes the SVG into the folder; returns where it is placed."""
        xs = [p[0] for p in self.extent]
        ys = [p[1] for p in self.extent]
        x0 = math.floor(min(xs) - margin)
        y0 = math.floor(min(ys) - margin)
        width = math.ceil(max(xs) + margin) - x0
        height = math.ceil(max(ys) + margin) - y0
        body = defs(self.defs) + f'<g transform="translate({-x0} {-y0})">\n' + "\n".join(self.elements) + "\n</g>"
        return Placed(self.folder.write(name, document(width, height, body)), x0, y0, width, height)
