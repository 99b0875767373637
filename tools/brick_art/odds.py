"""Odds and ends of the city: the air conditioner, the door, the missing-texture placeholder."""
import math

from svgkit.palette import CITY_INK as INK, Pal
from .glass import glass_fill, glass_shine
from .palette import GOLD, WOOD, WOOD_DARK


def conditioner(pic, s=16):
    c = Pal("#d9ddd8", "#aeb3ad", "#f3f5f1", "#6c706a")
    pic.box(0, 0, s, s, INK)
    pic.box(0.8, 0.8, s - 0.8, s - 0.8, c.shade)
    pic.box(0.8, 0.8, s - 1.6, s - 1.8, c.base)
    pic.box(0.8, 0.8, s - 1.6, 1.6, c.light)
    for x in (2.2, 3.6, 5.0):   # side louvres
        pic.box(x, 3, x + 0.7, 13, c.deep)
    pic.circle(10.2, 8, 4.7, INK)
    pic.circle(10.2, 8, 4.0, "#3a3f44")
    for i in range(3):
        a = i * 2 * math.pi / 3 + 0.4
        pic.ellipse(10.2 + 2.0 * math.cos(a), 8 + 2.0 * math.sin(a), 2.1, 0.95, "#9aa3aa", rot=a + 0.5, n=12)
    pic.circle(10.2, 8, 1.0, c.light)
    for y in (4.9, 8.0, 11.1):  # guard bars
        pic.box(5.7, y - 0.22, 14.7, y + 0.22, c.base, 0.8)
    pic.box(1.5, s - 1.8, 4, s - 0.8, "#6f7a5a", 0.6)


def door(pic, part, s=16):
    w, d = WOOD, WOOD_DARK
    pic.box(0, 0, s, s, d.base)
    pic.box(0, 0, 2.2, s, d.shade)
    pic.box(s - 2.2, 0, s, s, d.shade)
    pic.box(2.2, 0, 2.9, s, INK)
    pic.box(s - 2.9, 0, s - 2.2, s, INK)
    pic.box(0, 0, 0.8, s, INK)
    pic.box(s - 0.8, 0, s, s, INK)
    leaf = pic.lin(2.9, 0, s - 2.9, 0, [(0, w.light), (0.3, w.base), (1, w.shade)])
    if part == "top":
        pic.box(0, 0, s, 3.0, INK)
        pic.box(0, 0.8, s, 2.3, d.light)
        pic.box(2.9, 3.0, s - 2.9, s, leaf)
        pic.box(4.2, 4.4, s - 4.2, 8.8, INK)           # a small pane in the door
        glass_fill(pic, 4.9, 5.1, s - 4.9, 8.1)
        glass_shine(pic, 4.9, 5.1, s - 4.9, 8.1)
        pic.box(7.7, 5.1, 8.3, 8.1, w.base)
        pic.box(4.2, 10.2, s - 4.2, s + 1, INK)
        pic.box(4.9, 10.9, s - 4.9, s + 1, w.shade)
        pic.box(4.9, 10.9, s - 5.6, s + 1, w.base)
    else:
        pic.box(2.9, 0, s - 2.9, s - 2.2, leaf)
        pic.box(4.2, -1, s - 4.2, 5.6, INK)
        pic.box(4.9, -1, s - 4.9, 4.9, w.shade)
        pic.box(4.9, -1, s - 5.6, 4.2, w.base)
        pic.box(4.2, 7.0, s - 4.2, 12.4, INK)
        pic.box(4.9, 7.7, s - 4.9, 11.7, w.shade)
        pic.box(4.9, 7.7, s - 5.6, 11.0, w.base)
        pic.circle(11.4, 6.3, 1.05, INK)
        pic.circle(11.3, 6.2, 0.65, GOLD.light)
        pic.box(0, s - 2.4, s, s, INK)                  # the step
        pic.box(0, s - 1.7, s, s, "#b9b3a4")
        pic.box(0, s - 1.7, s, s - 1.1, "#d9d4c7")


def wrong_texture(pic, frame):
    pic.box(0, 0, 16, 16, "#000000")
    for y in range(4):
        for x in range(4):
            if (x + y + frame) % 2 == 0:
                pic.box(x * 4, y * 4, x * 4 + 4, y * 4 + 4, "#ff00ff")
    pic.box(0, 0, 16, 1, "#00ff00")
    pic.box(0, 15, 16, 16, "#00ff00")
    pic.box(0, 0, 1, 16, "#00ff00")
    pic.box(15, 0, 16, 16, "#00ff00")
