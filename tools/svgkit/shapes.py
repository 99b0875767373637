"""SVG written as text: numbers, the document, and shapes outlined by a Pen."""

OWN_INK = object()  # a default outline: the pen's (or the picture's) own ink


def num(v):
    """A number as SVG text: at most two decimals, no trailing zeros, never "-0"."""
    text = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def points_text(points, number=num):
    return " ".join(f"{number(x)},{number(y)}" for x, y in points)


def document(width, height, body):
    """A whole SVG file: a picture of width x height logical units."""
    w, h = num(width), num(height)
    return f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n{body}\n</svg>\n'


def defs(items):
    """The <defs> line in front of a picture's body, or nothing when it has none."""
    return f"<defs>{''.join(items)}</defs>\n" if items else ""


def group(body, tx=0.0, ty=0.0, rotate=0.0, sx=1.0):
    """body moved, then turned (degrees), then stretched horizontally."""
    parts = [f"translate({num(tx)},{num(ty)})"]
    if rotate:
        parts.append(f"rotate({num(rotate)})")
    if sx != 1.0:
        parts.append(f"scale({num(sx)},1)")
    return f'<g transform="{" ".join(parts)}">{body}</g>'


class Pen:
    """Writes shape elements outlined in one ink. A shape takes the pen's ink and width unless the call
    names others (stroke None: no outline). A rounded pen gives every outline round joins and caps;
    otherwise rectangles and polygons get round joins, paths round joins and caps, circles and
    ellipses neither. `number` writes the coordinates."""

    def __init__(self, ink, width, rounded=False, number=num):
        self.ink, self.width, self.rounded, self.number = ink, width, rounded, number

    def _stroke(self, stroke, sw, join, cap):
        stroke = self.ink if stroke is OWN_INK else stroke
        if not stroke:
            return ""
        if self.rounded:
            join = cap = True
        return (f' stroke="{stroke}" stroke-width="{num(self.width if sw is None else sw)}"' +
                (' stroke-linejoin="round"' if join else "") + (' stroke-linecap="round"' if cap else ""))

    def rect(self, x, y, w, h, r, fill, stroke=OWN_INK, sw=None, extra=""):
        n = self.number
        return (f'<rect x="{n(x)}" y="{n(y)}" width="{n(w)}" height="{n(h)}" rx="{n(r)}" fill="{fill}"'
                f'{self._stroke(stroke, sw, True, False)}{extra}/>')

    def box(self, x, y, w, h, fill, stroke=OWN_INK, sw=None):
        """A rectangle with square corners."""
        n = self.number
        return (f'<rect x="{n(x)}" y="{n(y)}" width="{n(w)}" height="{n(h)}" fill="{fill}"'
                f'{self._stroke(stroke, sw, True, False)}/>')

    def circle(self, cx, cy, r, fill, stroke=OWN_INK, sw=None, extra=""):
        n = self.number
        return (f'<circle cx="{n(cx)}" cy="{n(cy)}" r="{n(r)}" fill="{fill}"'
                f'{self._stroke(stroke, sw, False, False)}{extra}/>')

    def ellipse(self, cx, cy, rx, ry, fill, stroke=OWN_INK, sw=None, extra=""):
        n = self.number
        return (f'<ellipse cx="{n(cx)}" cy="{n(cy)}" rx="{n(rx)}" ry="{n(ry)}" fill="{fill}"'
                f'{self._stroke(stroke, sw, False, False)}{extra}/>')

    def poly(self, points, fill, stroke=OWN_INK, sw=None, extra=""):
        return (f'<polygon points="{points_text(points, self.number)}" fill="{fill}"'
                f'{self._stroke(stroke, sw, True, False)}{extra}/>')

    def path(self, d, fill, stroke=OWN_INK, sw=None, extra=""):
        return f'<path d="{d}" fill="{fill}"{self._stroke(stroke, sw, True, True)}{extra}/>'

    def line(self, points, color, width, outline=OWN_INK, outline_width=1.3):
        """A limb or a rod: a round-capped stroke with a dark outline around it."""
        outline = self.ink if outline is OWN_INK else outline
        d = "M" + " L".join(f"{self.number(x)},{self.number(y)}" for x, y in points)
        out = self.path(d, "none", outline, width + 2 * outline_width) if outline else ""
        return out + self.path(d, "none", color, width)
