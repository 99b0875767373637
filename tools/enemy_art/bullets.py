"""The enemy bullets: small, spinning, plasma, the rockets and shells, the cluster and the boss's."""
import math

from svgkit.files import Canvas
from svgkit.palette import (FIRE_ORANGE, FIRE_WHITE, FIRE_YELLOW, INK, RED, RED_SHADE, STEEL, STEEL_LIGHT,
                            STEEL_SHADE, YELLOW)
from svgkit.shapes import num
from .hand import (GUN, GUN_SHADE, OLIVE, OLIVE_SHADE, OUT, WHITE, animation, circle, ellipse, opacity, path, poly,
                    radial, rect)


# ----------------------------------------------------------------------------- bullets

GLOW = radial("glow", [(0, FIRE_YELLOW, 1), (50, FIRE_ORANGE, 0.7), (100, FIRE_ORANGE, 0)])


def small_bullet(cat):
    looks = []
    for i, r in enumerate((6.4, 5.4)):
        body = circle(0, 0, r, "url(#glow)", None)
        body += circle(0, 0, 3.1, FIRE_YELLOW, INK, 1.3) + circle(-0.7, -0.7, 1.3, FIRE_WHITE, None)
        looks.append(Canvas(OUT, f"bullet_small_{i + 1}.svg", -7, -7, 14, 14).save(body, [GLOW]))
    cat["SmallBulletSprite"] = animation(looks, each=2)


def spinning_bullet(cat):
    # A three-bladed whirl, each blade hooked back: every 22.5 degree turn shows.
    def at(r, degrees):
        a = math.radians(degrees)
        return (r * math.cos(a), r * math.sin(a))
    blades = []
    for i in range(3):
        a = -90 + i * 120
        blades += [at(7.2, a), at(4.4, a + 40), at(2.6, a + 84)]
    body = circle(0, 0, 7.8, "url(#glow)", None) + poly(blades, RED, INK, 1.1)
    for i in range(3):
        a = -90 + i * 120
        (x0, y0), (x1, y1) = at(2.6, a + 24), at(5.6, a + 7)
        body += path(f"M{num(x0)},{num(y0)} L{num(x1)},{num(y1)}", "none", "#ffb0a0", 1.3)
    body += circle(0, 0, 1.9, FIRE_YELLOW, INK, 1)
    look = Canvas(OUT, "bullet_spinning.svg", -8.5, -8.5, 17, 17).save(body, [GLOW])
    cat["SpinningBulletSprite"] = {"frames": 1, "layers": [dict(look, mouse=False)]}


def plasma_bullet(cat):
    gradients = [radial("halo", [(0, "#9dffd8", 0.7), (55, "#34e0b0", 0.35), (100, "#1fc8a0", 0)]),
                 radial("ball", [(0, WHITE, 1), (35, "#c8fff0", 1), (75, "#5cf0b8", 1), (100, "#1fb58a", 1)])]
    looks = []
    for i in range(4):
        pulse = [1.0, 0.9, 0.82, 0.9][i]
        body = circle(0, 0, 10 * pulse, "url(#halo)", None)
        body += circle(0, 0, 5.6, "url(#ball)", INK, 1.4)
        for j in range(2):    # two sparks running round the ball
            a = math.radians(i * 50 + j * 180)
            x, y = 7 * math.cos(a), 7 * math.sin(a)
            body += path(f"M{num(x * 0.78)},{num(y * 0.78)} L{num(x + 1.4 * math.sin(a))},{num(y - 1.4 * math.cos(a))}",
                         "none", "#e0fff4", 1.2)
        body += ellipse(-1.8, -2, 1.8, 1.2, WHITE, None)
        looks.append(Canvas(OUT, f"bullet_plasma_{i + 1}.svg", -11, -11, 22, 22).save(body, gradients))
    cat["PlasmaBulletSprite"] = animation(looks, each=2)


def rocket(cat, name, kind):
    """A rocket flying left with its flame behind; kind 'missile' (white, red nose) or 'shell' (olive)."""
    looks = []
    for i in range(2):
        b = ""
        fl = 6.4 if i == 0 else 4.8
        b += path(f"M8,-2.4 L{num(8 + fl)},0 L8,2.4 Z", FIRE_ORANGE, INK, 1)
        b += path(f"M8,-1.2 L{num(8 + fl * 0.6)},0 L8,1.2 Z", FIRE_YELLOW, None)
        if kind == "missile":
            b += poly([(3.6, -2.2), (7.8, -5.2), (8.8, -5.2), (8.4, -2)], RED, INK, 1.1)
            b += poly([(3.6, 2.2), (7.8, 5.2), (8.8, 5.2), (8.4, 2)], RED, INK, 1.1)
            b += rect(-7.6, -2.6, 16, 5.2, 1.2, STEEL_SHADE, None) + rect(-7.6, -2.6, 16, 3.2, 1.2, STEEL_LIGHT, None)
            b += rect(-7.6, -2.6, 16, 5.2, 1.2, "none", INK, 1.3)
            b += rect(-1, -2.6, 1.8, 5.2, 0, YELLOW, INK, 0.8)
            b += path("M-7.4,-2.6 C-10,-2.4 -12.4,-1.2 -13,0 C-12.4,1.2 -10,2.4 -7.4,2.6 Z", RED, INK, 1.3)
        else:
            b += poly([(4, -2.8), (7.6, -5.8), (9, -5.6), (8.4, -2.4)], OLIVE_SHADE, INK, 1.1)
            b += poly([(4, 2.8), (7.6, 5.8), (9, 5.6), (8.4, 2.4)], OLIVE_SHADE, INK, 1.1)
            b += rect(-6, -3.2, 14.6, 6.4, 1.6, OLIVE_SHADE, None) + rect(-6, -3.2, 14.6, 3.8, 1.6, OLIVE, None)
            b += rect(-6, -3.2, 14.6, 6.4, 1.6, "none", INK, 1.4)
            b += rect(2.4, -3.2, 2.2, 6.4, 0, YELLOW, INK, 0.8)
            b += path("M-5.8,-3.2 C-9,-3 -11.6,-1.4 -12.4,0 C-11.6,1.4 -9,3 -5.8,3.2 Z", STEEL, INK, 1.4)
            b += path("M-8,-2 C-9.6,-1.4 -10.6,-0.6 -11,0", "none", STEEL_LIGHT, 0.9)
        looks.append(Canvas(OUT, f"bullet_{kind}_{i + 1}.svg", -14, -7, 30, 14).save(b))
    cat[name] = animation(looks, each=2)


def cluster_bullet(cat):
    looks = []
    for lit in (True, False):
        b = rect(-2.2, -7.4, 4.4, 3, 0.8, STEEL_SHADE, INK, 1.1)
        if lit:
            b += circle(0, -8.2, 3.6, "url(#glow)", None)
        b += circle(0, 0.6, 5.2, GUN_SHADE, None) + circle(-0.5, 0, 4.4, GUN, None)
        b += path("M-5,0 C-3,1.6 3,1.6 5,0", "none", YELLOW, 1.4)
        b += circle(0, 0.6, 5.2, "none", INK, 1.5)
        b += circle(-2, -1.8, 1, STEEL_LIGHT, None)
        b += circle(0, -8.2, 1.5, FIRE_YELLOW if lit else RED_SHADE, INK, 0.9)
        looks.append(Canvas(OUT, f"bullet_cluster_{'lit' if lit else 'dark'}.svg", -7, -12, 14, 19).save(b, [GLOW]))
    cat["ClusterBulletSprite"] = animation(looks, each=3)


def boss_bullet(cat):
    gradients = [radial("halo", [(0, "#ff9ef0", 0.75), (60, "#d35cff", 0.35), (100, "#a040ff", 0)]),
                 radial("ball", [(0, WHITE, 1), (30, "#ffd6f6", 1), (70, "#f070e0", 1), (100, "#a63ce0", 1)])]
    looks = []
    for i in range(2):
        body = circle(0, 0, 13, "url(#halo)", None)
        body += circle(0, 0, 10, "none", "#ffd6f6", 1.4, extra=opacity(0.8))
        body += circle(0, 0, 7.6, "url(#ball)", INK, 1.6)
        for j in range(3):    # a swirl inside, turned each look
            a = math.radians(i * 60 + j * 120)
            body += path(f"M{num(1.2 * math.cos(a))},{num(1.2 * math.sin(a))} "
                         f"Q{num(4.6 * math.cos(a + 0.5))},{num(4.6 * math.sin(a + 0.5))} "
                         f"{num(5.4 * math.cos(a + 1.4))},{num(5.4 * math.sin(a + 1.4))}", "none", WHITE, 1.1,
                         extra=opacity(0.8))
        body += ellipse(-2.6, -3, 2.2, 1.4, WHITE, None)
        looks.append(Canvas(OUT, f"bullet_boss_{i + 1}.svg", -14, -14, 28, 28).save(body, gradients))
    cat["BossBulletSprite"] = animation(looks, each=3)
