"""What downed enemies leave behind: the dark smoke they trail and the items they drop."""
from svgkit.files import Canvas
from svgkit.layers import pic, stops
from svgkit.palette import (BLUE, BLUE_SHADE, GREEN, GREEN_SHADE, INK, ORANGE, ORANGE_SHADE, PURPLE,
                            PURPLE_SHADE, RED, RED_SHADE, STEEL)
from svgkit.polygon_pic import puff
from svgkit.screen import bomb_icon, energy_icon, round_button, thunder_icon
from svgkit.shapes import num
from .hand import OUT, WHITE, circle, opacity, path, radial


# ----------------------------------------------------------------------------- dark smoke and items

def dark_smoke(cat):
    looks = []
    for i, seed in enumerate((7, 12)):
        look = puff(24, "#4d4648", "#2f2a2c", "#6f6769", seed=seed, ink_alpha=0.5)
        name = f"dark_smoke_{i + 1}.svg"
        looks.append(pic(OUT.write(name, look.svg()), -12, -12, frames=i + 1, mouse=False))
    cat["DarkSmokeParticleSprite"] = {"frames": 2, "actions": stops(1, 2), "layers": looks}


def magnet_icon():
    u = "M-6.4,-8 L-6.4,0.6 C-6.4,5 -3.6,7.6 0,7.6 C3.6,7.6 6.4,5 6.4,0.6 L6.4,-8"
    tips = "M-6.4,-8 L-6.4,-4.2 M6.4,-8 L6.4,-4.2"
    return (path(u, "none", INK, 9.4) + path(u, "none", RED_SHADE, 6.4) +
            path("M-7.6,-8 L-7.6,0.6 C-7.6,4 -5.4,6.4 -2,6.8", "none", RED, 2.8) +
            path(tips, "none", STEEL, 6.4, extra=' stroke-linecap="butt"') +
            path("M-8,-4.2 L-4.8,-4.2 M4.8,-4.2 L8,-4.2", "none", INK, 1.2) +
            path("M-8,-8.2 L-4.8,-8.2 M4.8,-8.2 L8,-8.2", "none", INK, 1.4) +
            path("M-8.6,-10.8 C-9.6,-12.6 -9.4,-14 -8.4,-15.2 M8.6,-10.8 C9.6,-12.6 9.4,-14 8.4,-15.2", "none", WHITE, 1.4))


ITEMS = [  # frame, icon, its offset to sit centred on the badge, badge colour and shade
    (16, energy_icon, (0, 0.4), GREEN, GREEN_SHADE),
    (17, bomb_icon, (-1.2, 0.6), ORANGE, ORANGE_SHADE),
    (18, thunder_icon, (-0.4, 0), PURPLE, PURPLE_SHADE),
    (19, magnet_icon, (0, 1.6), BLUE, BLUE_SHADE),
]


def items(cat):
    gradients = [radial("halo", [(0, WHITE, 0.9), (60, "#fff6c8", 0.45), (100, "#fff6c8", 0)])]
    layers = []
    for frame, icon, (dx, dy), main, shade in ITEMS:
        body = circle(0, 0, 18, "url(#halo)", None) + round_button(0, 0, 13, main, shade, 2.4)
        body += path("M-9.4,-5.6 C-7.6,-9.4 -3.8,-11 0,-11", "none", WHITE, 1.8, extra=opacity(0.7))
        body += f'<g transform="translate({num(dx)},{num(dy)}) scale(0.7)">{icon()}</g>'
        picture = Canvas(OUT, f"item_{frame}.svg", -18, -18, 36, 36).save(body, gradients)
        layers.append(dict(picture, frames=[1, frame] if frame == 16 else frame))
    cat["ItemSprite"] = {"frames": 19, "actions": stops(1, 16, 17, 18, 19), "layers": layers}
