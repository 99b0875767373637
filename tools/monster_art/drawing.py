"""The monster's hand: its ink and outline widths, the picture that writes them, horns and stars."""
import math

from svgkit.files import Folder
from svgkit.geometry import star_points
from svgkit.outline_pic import Blob, OutlinePic, corners

OUT = Folder("monster")

INK = "#1c1a2e"  # every outline
LINE = 3.2       # outline width in the monster's pixels
THIN = 2.0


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


class Pic(OutlinePic):
    """A picture in the monster's hand: its ink and outline widths, written into its folder."""

    def __init__(self):
        super().__init__(OUT, INK, LINE, THIN)
