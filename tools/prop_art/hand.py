"""The props' hand: the menus' palette, thinner outlines with every join and end rounded."""
from svgkit.files import Folder
from svgkit.palette import INK
from svgkit.shapes import Pen

OUT = Folder("props")

PEN = Pen(INK, 2.0, rounded=True)
rect, circle, ellipse, poly, path, line = PEN.rect, PEN.circle, PEN.ellipse, PEN.poly, PEN.path, PEN.line

NIGHT = "#2b2147"
WHITE = "#ffffff"
