"""Fixed-size pictures built from flat filled polygons, clipped here in Python: the game's SVG reader
draws no clip paths, so triangles and cut-outs are made by cutting the polygons themselves."""
import math
import random

from .geometry import clip_polygon, ellipse_points, scallop, signed_area, star_points
from .palette import CITY_INK, SMOKE_DARK, SMOKE_LIGHT, SMOKE_MID
from .shapes import defs, document, num


class PolygonPic:
    """One SVG picture of width x height; an optional stack of convex clips applies to everything drawn."""

    def __init__(self, width, height):
        self.w = width
        self.h = height
        self.defs = []
        self.body = []
        # nothing may spill outside the picture's box: its size is what the game measures
        self.clips = [[(0, 0), (width, 0), (width, height), (0, height)]]
        self._ids = 0

    # clipping
    def push_clip(self, poly):
        self.clips.append(poly)

    def pop_clip(self):
        self.clips.pop()

    def _clipped(self, points):
        for c in self.clips:
            points = clip_polygon(points, c)
            if len(points) < 3:
                return []
        return points

    # paint
    def lin(self, x1, y1, x2, y2, stops):
        gid = f"%P%g{self._ids}"
        self._ids += 1
        s = "".join(f'<stop offset="{num(o)}" stop-color="{c}"/>' for o, c in stops)
        self.defs.append(f'<linearGradient id="{gid}" gradientUnits="userSpaceOnUse" x1="{num(x1)}" '
                         f'y1="{num(y1)}" x2="{num(x2)}" y2="{num(y2)}">{s}</linearGradient>')
        return f"url(#{gid})"

    def rad(self, cx, cy, r, stops):
        """A radial gradient; a stop's colour may be a (colour, opacity) pair."""
        gid = f"%P%g{self._ids}"
        self._ids += 1
        s = "".join(
            f'<stop offset="{num(o)}" stop-color="{c[0]}" stop-opacity="{num(c[1])}"/>' if isinstance(c, tuple)
            else f'<stop offset="{num(o)}" stop-color="{c}"/>' for o, c in stops)
        self.defs.append(f'<radialGradient id="{gid}" gradientUnits="userSpaceOnUse" cx="{num(cx)}" '
                         f'cy="{num(cy)}" r="{num(r)}">{s}</radialGradient>')
        return f"url(#{gid})"

    # shapes
    def poly(self, points, fill, opacity=1.0):
        points = self._clipped([(float(x), float(y)) for x, y in points])
        if len(points) < 3 or abs(signed_area(points)) < 1e-4:
            return
        d = "M" + " ".join(f"{num(x)} {num(y)}" for x, y in points) + "Z"
        op = "" if opacity >= 1.0 else f' fill-opacity="{num(opacity)}"'
        self.body.append(f'<path d="{d}" fill="{fill}"{op}/>')

    def rect(self, x, y, w, h, fill, opacity=1.0):
        if w <= 0 or h <= 0:
            return
        self.poly([(x, y), (x + w, y), (x + w, y + h), (x, y + h)], fill, opacity)

    def box(self, x0, y0, x1, y1, fill, opacity=1.0):
        self.rect(x0, y0, x1 - x0, y1 - y0, fill, opacity)

    def seg(self, x1, y1, x2, y2, width, fill, opacity=1.0, ext=0.0):
        """A straight stroke of the given width as a quad, lengthened by ext at both ends."""
        dx, dy = x2 - x1, y2 - y1
        length = math.hypot(dx, dy)
        if length < 1e-9:
            return
        ux, uy = dx / length, dy / length
        nx, ny = -uy * width / 2, ux * width / 2
        x1, y1, x2, y2 = x1 - ux * ext, y1 - uy * ext, x2 + ux * ext, y2 + uy * ext
        self.poly([(x1 + nx, y1 + ny), (x2 + nx, y2 + ny), (x2 - nx, y2 - ny), (x1 - nx, y1 - ny)], fill, opacity)

    def polyline(self, points, width, fill, opacity=1.0):
        for i in range(len(points) - 1):
            self.seg(points[i][0], points[i][1], points[i + 1][0], points[i + 1][1], width, fill, opacity,
                     ext=width * 0.35)

    def ellipse(self, cx, cy, rx, ry, fill, opacity=1.0, n=24, rot=0.0):
        self.poly(ellipse_points(cx, cy, rx, ry, n, rot=rot), fill, opacity)

    def circle(self, cx, cy, r, fill, opacity=1.0, n=None):
        self.ellipse(cx, cy, r, r, fill, opacity, n or max(12, int(r * 6)))

    def star(self, cx, cy, r_out, r_in, points, fill, rot=0.0, opacity=1.0):
        self.poly(star_points(cx, cy, r_out, r_in, points, rot), fill, opacity)

    def text(self, prefix="p"):
        """The picture's defs and body; gradient ids start with prefix."""
        return (defs(self.defs) + "\n".join(self.body)).replace("%P%", prefix)

    def svg(self, prefix="p"):
        return document(self.w, self.h, self.text(prefix))


def puff(size, shade=SMOKE_MID, dark=SMOKE_DARK, light=SMOKE_LIGHT, seed=0, outline=True, ink_alpha=0.55):
    """A rounded smoke puff filling its square: lit at the top-left, shaded below."""
    pic = PolygonPic(size, size)
    c = size / 2
    r = size / 2 - max(0.6, size * 0.03)
    rnd = random.Random(seed)
    ph = rnd.uniform(0, 3)
    if outline:
        pic.poly(scallop(c, c, r + max(0.5, size * 0.025), 7, ph, 0.16), CITY_INK, ink_alpha)
    pic.poly(scallop(c, c, r, 7, ph, 0.16), dark)
    pic.poly(scallop(c - r * 0.08, c - r * 0.12, r * 0.84, 7, ph + 0.3, 0.16), shade)
    pic.poly(scallop(c - r * 0.3, c - r * 0.34, r * 0.42, 5, ph + 1.0, 0.2), light)
    return pic
