"""Words drawn as strokes: a single-line alphabet, laid out and written as SVG paths (the game's SVG
reader draws no <text>). A glyph is a centre line on a grid 6 high, y down, its baseline at y 6;
stroke it wide in ink, then narrower in a colour, and overlapping letters merge into one word."""
import re

from .shapes import num

HEIGHT = 6.0

# letter: (width, centre line) in grid units; commands M, L, C and Z, absolute
GLYPHS = {
    "A": (4, "M0 6L2 0L4 6M0.8 3.9L3.2 3.9"),
    "B": (4, "M0 6L0 0L2.3 0C4 0 4 3 2.3 3L0 3M2.3 3C4.3 3 4.3 6 2.3 6L0 6"),
    "C": (4, "M4 1C3.4 0.3 2.8 0 2.1 0C0.7 0 0 1.5 0 3C0 4.5 0.7 6 2.1 6C2.8 6 3.4 5.7 4 5"),
    "D": (4, "M0 0L0 6L1.7 6C3.5 6 4 4.5 4 3C4 1.5 3.5 0 1.7 0Z"),
    "E": (3.6, "M3.6 0L0 0L0 6L3.6 6M0 3L2.8 3"),
    "F": (3.6, "M3.6 0L0 0L0 6M0 3L2.8 3"),
    "G": (4.2, "M4 1C3.4 0.3 2.8 0 2.1 0C0.7 0 0 1.5 0 3C0 4.5 0.7 6 2.1 6C3.5 6 4.2 5 4.2 3.3L2.3 3.3"),
    "H": (4, "M0 0L0 6M4 0L4 6M0 3L4 3"),
    "I": (0, "M0 0L0 6"),
    "J": (3, "M3 0L3 4.4C3 5.6 2.4 6 1.5 6C0.6 6 0 5.5 0 4.6"),
    "K": (4, "M0 0L0 6M4 0L0 3.7M1.5 2.7L4 6"),
    "L": (3.4, "M0 0L0 6L3.4 6"),
    "M": (5, "M0 6L0 0L2.5 3.7L5 0L5 6"),
    "N": (4, "M0 6L0 0L4 6L4 0"),
    "O": (4.4, "M2.2 0C0.5 0 0 1.6 0 3C0 4.4 0.5 6 2.2 6C3.9 6 4.4 4.4 4.4 3C4.4 1.6 3.9 0 2.2 0Z"),
    "P": (4, "M0 6L0 0L2.3 0C4.3 0 4.3 3.4 2.3 3.4L0 3.4"),
    "Q": (4.4, "M2.2 0C0.5 0 0 1.6 0 3C0 4.4 0.5 6 2.2 6C3.9 6 4.4 4.4 4.4 3C4.4 1.6 3.9 0 2.2 0ZM2.9 4.5L4.4 6.2"),
    "R": (4, "M0 6L0 0L2.3 0C4.3 0 4.3 3.4 2.3 3.4L0 3.4M2 3.4L4 6"),
    "S": (4, "M3.8 0.9C3.3 0.3 2.7 0 2 0C0.9 0 0.2 0.6 0.2 1.6C0.2 3.6 4 2.4 4 4.4C4 5.4 3.2 6 2 6"
             "C1.2 6 0.5 5.7 0 5.1"),
    "T": (4, "M0 0L4 0M2 0L2 6"),
    "U": (4, "M0 0L0 4C0 5.3 0.8 6 2 6C3.2 6 4 5.3 4 4L4 0"),
    "V": (4, "M0 0L2 6L4 0"),
    "W": (5.6, "M0 0L1.3 6L2.8 2L4.3 6L5.6 0"),
    "X": (4, "M0 0L4 6M4 0L0 6"),
    "Y": (4, "M0 0L2 3L4 0M2 3L2 6"),
    "Z": (4, "M0 0L4 0L0 6L4 6"),
    "0": (3.8, "M1.9 0C0.4 0 0 1.6 0 3C0 4.4 0.4 6 1.9 6C3.4 6 3.8 4.4 3.8 3C3.8 1.6 3.4 0 1.9 0Z"),
    "1": (1.6, "M0 1.2L1.6 0L1.6 6"),
    "2": (3.8, "M0.2 1.2C0.6 0.4 1.2 0 2 0C3.1 0 3.8 0.7 3.8 1.7C3.8 3.4 0 4.3 0 6L3.8 6"),
    "3": (3.8, "M0.2 0L3.6 0L1.6 2.5C3 2.5 3.8 3.3 3.8 4.3C3.8 5.4 3 6 1.9 6C1.1 6 0.4 5.6 0 5"),
    "4": (4, "M3 6L3 0L0 4.2L4 4.2"),
    "5": (3.8, "M3.6 0L0.4 0L0.1 2.7C0.7 2.4 1.3 2.3 1.9 2.3C3.1 2.3 3.8 3.1 3.8 4.2C3.8 5.3 3 6 1.9 6"
               "C1.1 6 0.5 5.7 0 5.1"),
    "6": (3.8, "M3.4 0.5C3 0.2 2.5 0 2 0C0.6 0 0 1.6 0 3.4C0 5 0.6 6 1.9 6C3.1 6 3.8 5.2 3.8 4.1C3.8 3 3.1 2.3 2 2.3"
               "C1 2.3 0.3 2.9 0 3.6"),
    "7": (3.8, "M0 0L3.8 0L1.4 6"),
    "8": (3.8, "M1.9 0C0.9 0 0.2 0.6 0.2 1.5C0.2 2.4 0.9 2.9 1.9 2.9C2.9 2.9 3.6 2.4 3.6 1.5C3.6 0.6 2.9 0 1.9 0Z"
               "M1.9 2.9C0.7 2.9 0 3.5 0 4.45C0 5.4 0.7 6 1.9 6C3.1 6 3.8 5.4 3.8 4.45C3.8 3.5 3.1 2.9 1.9 2.9Z"),
    "9": (3.8, "M0.4 5.5C0.8 5.8 1.3 6 1.8 6C3.2 6 3.8 4.4 3.8 2.6C3.8 1 3.2 0 1.9 0C0.7 0 0 0.8 0 1.9"
               "C0 3 0.7 3.7 1.8 3.7C2.8 3.7 3.5 3.1 3.8 2.4"),
    "!": (0, "M0 0L0 3.8M0 5.9L0 6"),
    "-": (2.4, "M0 3.2L2.4 3.2"),
    " ": (2.0, ""),
}


def _commands(d):
    """A glyph's centre line as (command, [(x, y), ...]) pairs."""
    out = []
    for command, numbers in re.findall(r"([MLCZ])([^MLCZ]*)", d):
        values = [float(v) for v in numbers.replace(",", " ").split()]
        out.append((command, list(zip(values[0::2], values[1::2]))))
    return out


class Word:
    """A line of letters laid out from (x, y), its top-left, `height` tall; `gap` is the space between
    letters and `slant` the share of the height the top leans right (italics)."""

    def __init__(self, words, x, y, height, gap=1.5, slant=0.0):
        self.scale = height / HEIGHT
        self.x, self.y, self.height, self.slant = x, y, height, slant
        self.glyphs = []  # (left in grid units, glyph commands)
        left = 0.0
        for letter in words.upper():
            width, d = GLYPHS[letter]
            self.glyphs.append((left, _commands(d)))
            left += width + gap
        self.width = (left - gap) * self.scale if self.glyphs else 0.0

    def at(self, left, gx, gy):
        return (self.x + (left + gx) * self.scale + (HEIGHT - gy) * self.slant * self.scale, self.y + gy * self.scale)

    @property
    def d(self):
        parts = []
        for left, commands in self.glyphs:
            for command, points in commands:
                placed = [self.at(left, gx, gy) for gx, gy in points]
                parts.append(command + " ".join(f"{num(x)} {num(y)}" for x, y in placed))
        return "".join(parts)

    def lines(self, samples=8):
        """The centre lines as polylines, curves flattened."""
        out = []
        for left, commands in self.glyphs:
            current, start = None, None
            for command, points in commands:
                placed = [self.at(left, gx, gy) for gx, gy in points]
                if command == "M":
                    current = [placed[0]]
                    start = placed[0]
                    out.append(current)
                elif command == "L":
                    current.extend(placed)
                elif command == "C":
                    a = current[-1]
                    b, c, e = placed
                    for k in range(1, samples + 1):
                        t = k / samples
                        u = 1 - t
                        current.append((u ** 3 * a[0] + 3 * u * u * t * b[0] + 3 * u * t * t * c[0] + t ** 3 * e[0],
                                        u ** 3 * a[1] + 3 * u * u * t * b[1] + 3 * u * t * t * c[1] + t ** 3 * e[1]))
                elif command == "Z":
                    current.append(start)
        return out


def centred(words, cx, cy, height, gap=1.5, slant=0.0):
    """A Word whose box is centred on (cx, cy)."""
    probe = Word(words, 0, 0, height, gap, slant)
    return Word(words, cx - probe.width / 2 - height * slant / 2, cy - height / 2, height, gap, slant)


def stroked(d, color, width, ink, outline):
    """A centre line drawn as a bold stroke with a dark edge `outline` wide: the ink first, then the colour."""
    style = 'fill="none" stroke-linecap="round" stroke-linejoin="round"'
    return (f'<path d="{d}" {style} stroke="{ink}" stroke-width="{num(width + 2 * outline)}"/>'
            f'<path d="{d}" {style} stroke="{color}" stroke-width="{num(width)}"/>')
