"""Glass: the panes, the windows set in a family's wall, and the glass symbols of their own."""
import math

from svgkit.palette import CITY_INK as INK, Pal
from .palette import GLASS_LOW, GLASS_MID, GLASS_TOP, LIT_LOW, LIT_TOP, WHITE, WOOD_DARK
from .textures import wall
from .tiles import seams


def glass_fill(pic, x0, y0, x1, y1, lit=False, tint=None):
    if lit:
        fill = pic.lin(x0, y0, x0, y1, [(0, LIT_TOP), (1, LIT_LOW)])
    else:
        top, mid, low = tint or (GLASS_TOP, GLASS_MID, GLASS_LOW)
        fill = pic.lin(x0, y0, x1, y1, [(0, top), (0.45, mid), (1, low)])
    pic.box(x0, y0, x1, y1, fill)


def glass_shine(pic, x0, y0, x1, y1, strong=True):
    """Two diagonal white streaks: the mark of glass at any size."""
    w, h = x1 - x0, y1 - y0
    pic.push_clip([(x0, y0), (x1, y0), (x1, y1), (x0, y1)])
    a = 0.75 if strong else 0.55
    pic.poly([(x0 + w * 0.18, y1), (x0 + w * 0.42, y1), (x0 + w * 0.92, y0), (x0 + w * 0.68, y0)], "#ffffff", a)
    pic.poly([(x0 + w * 0.50, y1), (x0 + w * 0.58, y1), (x0 + w * 1.08, y0), (x0 + w * 1.00, y0)], "#ffffff", a * 0.8)
    pic.box(x0, y0, x1, y0 + min(0.8, h * 0.1), "#ffffff", 0.6)
    pic.pop_clip()


def window(pic, fam, kind, s=16):
    """A window set in the family's wall: frame in the trim colour, shiny glass, a small sill."""
    t = fam.get("frame", fam["trim"])
    k = s / 16.0
    x0, y0, x1, y1 = 2 * k, 1.5 * k, 14 * k, 13.6 * k
    pic.box(x0 - 0.6, y0 - 0.6, x1 + 0.6, y1, INK)
    pic.box(x0 + 0.3, y0 + 0.3, x1 - 0.3, y1 - 0.2, t.base)
    pic.box(x0 + 0.3, y0 + 0.3, x1 - 0.3, y0 + 1.0, t.light)
    gx0, gy0, gx1, gy1 = x0 + 1.6 * k, y0 + 1.6 * k, x1 - 1.6 * k, y1 - 1.4 * k
    pic.box(gx0 - 0.6, gy0 - 0.6, gx1 + 0.6, gy1 + 0.6, INK)
    lit = kind == "lit"
    glass_fill(pic, gx0, gy0, gx1, gy1, lit=lit, tint=fam.get("tint"))
    if lit:
        # curtains drawn half-way, a warm room behind
        cur = fam.get("curtain", "#c8463a")
        pic.poly([(gx0, gy0), (gx0 + 3 * k, gy0), (gx0 + 1.6 * k, gy1), (gx0, gy1)], cur)
        pic.poly([(gx1, gy0), (gx1 - 3 * k, gy0), (gx1 - 1.6 * k, gy1), (gx1, gy1)], cur)
        pic.box(gx0, gy0, gx1, gy0 + 1.2 * k, INK, 0.35)
    glass_shine(pic, gx0, gy0, gx1, gy1, strong=not lit)
    mid_x = (gx0 + gx1) / 2
    if kind in ("cross", "single", "lit"):
        pic.box(mid_x - 0.55 * k, gy0, mid_x + 0.55 * k, gy1, t.base)
        pic.box(mid_x - 0.55 * k, gy0, mid_x - 0.2 * k, gy1, INK, 0.5)
    if kind == "cross":
        my = (gy0 + gy1) / 2
        pic.box(gx0, my - 0.55 * k, gx1, my + 0.55 * k, t.base)
        pic.box(gx0, my + 0.2 * k, gx1, my + 0.55 * k, INK, 0.5)
    if kind == "single":
        ty = gy0 + (gy1 - gy0) * 0.33
        pic.box(gx0, ty - 0.5 * k, gx1, ty + 0.5 * k, t.base)
    # the sill
    pic.box(x0 - 1.2 * k, y1 - 0.3, x1 + 1.2 * k, y1 + 1.9 * k, INK)
    pic.box(x0 - 0.6 * k, y1 + 0.3, x1 + 0.6 * k, y1 + 1.3 * k, t.light)
    pic.box(x0 - 1.2 * k, y1 + 1.9 * k, x1 + 1.2 * k, y1 + 2.6 * k, INK, 0.3)


def curtain_wall(pic, fam, s=16, lit=False, mullion_mid=False):
    """Edge-to-edge glass: neighbouring tiles join into one large pane wall."""
    t = fam.get("frame", fam["trim"])
    glass_fill(pic, 0, 0, s, s, lit=lit, tint=fam.get("tint"))
    glass_shine(pic, 0, 0, s, s)
    for (a, b, c, d) in ((0, 0, s, 1.2), (0, s - 1.2, s, s), (0, 0, 1.2, s), (s - 1.2, 0, s, s)):
        pic.box(a, b, c, d, t.base)
    pic.box(0, 1.2, s, 1.7, INK, 0.35)
    if mullion_mid:
        m = s / 2
        pic.box(m - 0.7, 0, m + 0.7, s, t.base)
        pic.box(0, m - 0.7, s, m + 0.7, t.base)
        pic.box(m - 1.1, 0, m - 0.7, s, INK, 0.5)
        pic.box(0, m + 0.7, s, m + 1.1, INK, 0.35)
    seams(pic, s)


# ---------------------------------------------------------------------------------------------
# Glass symbols

def tall_window(pic, fam, part, s=16, generic=False):
    t = fam.get("frame", fam["trim"]) if fam else Pal("#f4efe4", "#c9c0ad", "#ffffff", "#6e6450")
    if generic:
        x0, x1 = 0.0, 16.0
    else:
        x0, x1 = 2.0, 14.0
    gx0, gx1 = x0 + 2.0, x1 - 2.0
    if part == "top":
        y0 = 1.5 if not generic else 0.0
        pic.box(x0 - (0 if generic else 0.6), y0, x1 + (0 if generic else 0.6), s, INK)
        pic.box(x0 + 0.7, y0 + 0.7, x1 - 0.7, s, t.base)
        pic.box(x0 + 0.7, y0 + 0.7, x1 - 0.7, y0 + 1.4, t.light)
        if generic:
            pic.box(0, 0, 16, 3.2, INK)            # a head moulding
            pic.box(0, 0.7, 16, 2.5, t.light)
            pic.box(0, 1.8, 16, 2.5, t.shade)
            gy0 = 4.6
        else:
            gy0 = y0 + 2.0
        pic.box(gx0 - 0.6, gy0 - 0.6, gx1 + 0.6, s, INK)
        glass_fill(pic, gx0, gy0, gx1, s + 6, tint=fam.get("tint") if fam else None)
        glass_shine(pic, gx0, gy0, gx1, s)
        pic.box(gx0, gy0 + 3.6, gx1, gy0 + 4.7, t.base)       # transom
        pic.box(gx0, gy0 + 4.7, gx1, gy0 + 5.1, INK, 0.5)
        pic.box(7.45, gy0 + 4.7, 8.55, s, t.base)             # mullion
    else:
        y1 = 13.6 if not generic else 13.0
        pic.box(x0 - (0 if generic else 0.6), 0, x1 + (0 if generic else 0.6), y1, INK)
        pic.box(x0 + 0.7, 0, x1 - 0.7, y1 - 0.7, t.base)
        gy1 = y1 - 2.0
        pic.box(gx0 - 0.6, 0, gx1 + 0.6, gy1 + 0.6, INK)
        glass_fill(pic, gx0, -6, gx1, gy1, tint=fam.get("tint") if fam else None)
        glass_shine(pic, gx0, 0, gx1, gy1, strong=False)
        pic.box(gx0, 5.0, gx1, 6.1, t.base)                   # sash bar
        pic.box(gx0, 6.1, gx1, 6.5, INK, 0.5)
        pic.box(7.45, 0, 8.55, gy1, t.base)
        pic.box(x0 - 1.2 if not generic else 0, y1 - 0.3, x1 + 1.2 if not generic else 16, y1 + 2.0, INK)
        pic.box(x0 - 0.6 if not generic else 0, y1 + 0.3, x1 + 0.6 if not generic else 16, y1 + 1.3, t.light)
        if generic:
            pic.box(0, y1 + 2.0, 16, 16, WHITE.shade)
            pic.box(0, y1 + 2.0, 16, y1 + 2.8, INK, 0.35)


def round_window(pic, s=16):
    t = Pal("#f1ece0", "#c9c0ad", "#ffffff", "#6e6450")
    pic.box(0, 0, s, s, INK)
    pic.box(0.8, 0.8, s - 0.8, s - 0.8, t.shade)
    pic.box(0.8, 0.8, s - 1.5, s - 1.5, t.base)
    pic.box(0.8, 0.8, s - 1.5, 1.5, t.light)
    pic.circle(8, 8, 6.6, INK)
    pic.circle(8, 8, 5.9, WOOD_DARK.base)
    pic.circle(8, 8, 5.1, WOOD_DARK.light)
    pic.circle(8, 8, 4.5, INK)
    g = pic.lin(4, 4, 12, 12, [(0, GLASS_TOP), (0.5, GLASS_MID), (1, GLASS_LOW)])
    pic.circle(8, 8, 3.9, g)
    pic.push_clip([(8 + 3.9 * math.cos(a), 8 + 3.9 * math.sin(a)) for a in [math.pi * i / 12 for i in range(24)]])
    glass_shine(pic, 4, 4, 12, 12)
    pic.pop_clip()
    pic.box(7.5, 4, 8.5, 12, WOOD_DARK.light)
    pic.box(4, 7.5, 12, 8.5, WOOD_DARK.light)
    for x, y in ((2.4, 2.4), (13.6, 2.4), (2.4, 13.6), (13.6, 13.6)):
        pic.circle(x, y, 0.6, t.shade, n=8)


def big_glass(pic, kind, s=32):
    if kind == "curtain":
        curtain_wall(pic, dict(trim=Pal("#3f4a58", "#2c3440", "#5d6b7c")), s, mullion_mid=True)
        return
    f = Pal("#3f4a58", "#2c3440", "#5d6b7c", "#1b2028")
    pic.box(0, 0, s, s, INK)
    pic.box(0.8, 0.8, s - 0.8, s - 0.8, f.base)
    pic.box(0.8, 0.8, s - 0.8, 1.6, f.light)
    lit = kind == "lit"
    for (x0, y0, x1, y1) in ((3, 3, 15.4, 15.4), (16.6, 3, 29, 15.4), (3, 16.6, 15.4, 29), (16.6, 16.6, 29, 29)):
        pic.box(x0 - 0.6, y0 - 0.6, x1 + 0.6, y1 + 0.6, INK)
        glass_fill(pic, x0, y0, x1, y1, lit=lit)
        if lit and y0 < 10:
            for y in range(int(y0) + 1, int(y1), 2):   # blinds half-drawn
                pic.box(x0, y, x1, y + 0.9, "#f7e2a8")
                pic.box(x0, y + 0.9, x1, y + 1.3, "#b9853a")
        if lit and y0 > 10:
            pic.box(x0 + 1.5, y1 - 5, x0 + 4, y1, INK, 0.45)         # shelves in the shop
            pic.box(x0 + 6, y1 - 3.5, x1 - 1.5, y1, INK, 0.35)
        glass_shine(pic, x0, y0, x1, y1, strong=not lit)
    for x, y in ((2, 2), (30, 2), (2, 30), (30, 30), (16, 2), (16, 30), (2, 16), (30, 16)):
        pic.circle(x, y, 0.55, f.light, n=8)


def draw_glass(pic, fam, kind, s=16):
    if kind == "curtain":
        curtain_wall(pic, fam, s)
        return
    if kind in ("tall_top", "tall_bottom"):
        wall(pic, fam, s, 0, "glasswall")
        tall_window(pic, fam, kind.split("_")[1], s)
        seams(pic, s, INK, 0.4, 0.5)
        return
    wall(pic, fam, s, 0, "glasswall")
    window(pic, fam, kind, s)
    seams(pic, s, INK, 0.4, 0.5)
