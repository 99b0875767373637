"""The decorations' hand: the city's ink (they sit on its bricks), outlines 1.6 wide with every join
and end rounded, the house colours and the iron and gunmetal the fixtures are made of."""
from svgkit.files import Folder
from svgkit.palette import CITY_INK as INK
from svgkit.shapes import Pen

OUT = Folder("decorations")

PEN = Pen(INK, 1.6, rounded=True)
rect, box, circle, ellipse, poly, path, line = PEN.rect, PEN.box, PEN.circle, PEN.ellipse, PEN.poly, PEN.path, PEN.line

WHITE = "#ffffff"
IRON, IRON_SHADE, IRON_LIGHT = "#4f6170", "#36434f", "#7f94a4"          # fire escapes and ladders
GUNMETAL, GUNMETAL_SHADE, GUNMETAL_LIGHT = "#6a7789", "#47515f", "#a3afbf"  # the enemies' hardware
BULB, BULB_GLOW = "#fff6c4", "#ffe27a"

