"""The backdrops' shared measures, pen and panorama element."""
from svgkit.shapes import Pen

TILE = 512          # tile pitch in logical units
OVERLAP = 8         # each tile reaches this far into the next, hiding seams
TILES = 9
WIDTH_COVERED = TILE * TILES
HEIGHT = 400
GROUND = 288        # the ground line of every layout
OUTLINE = "#24160c"

# Coordinates to a tenth; a shape has no outline unless it names one.
PEN = Pen(None, 3, number=lambda v: f"{v:.1f}")
rect, polygon, circle = PEN.box, PEN.poly, PEN.circle


class Shape:
    """One drawn element of the panorama with its horizontal extent; a near building also keeps the
    span and top of its walls (`walls`: left, right, top), which hide what stands behind."""

    def __init__(self, left, right, svg, walls=None):
        self.left = left
        self.right = right
        self.svg = svg
        self.walls = walls
