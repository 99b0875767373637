"""The wall bomb: a round charge bolted to the wall under a lamp. Green is safe to hit, red bursts
into cluster bullets; spent, its casing is split open. Each coloured look carries a pulse of its lamp."""
import math

from svgkit.files import Canvas
from svgkit.geometry import star_points
from svgkit.layers import clip, key, stop_on_each, stops
from svgkit.palette import GREEN, GREEN_SHADE, RED, RED_SHADE
from .hand import GUNMETAL, GUNMETAL_LIGHT, GUNMETAL_SHADE, INK, OUT, WHITE, circle, path, poly, rect

SHELL, SHELL_SHADE, SHELL_LIGHT = "#3b3f57", "#262838", "#6d7394"
LAMP = (0.0, -9.6)
LOOKS = {"green": (GREEN, GREEN_SHADE, "#c8ffb8"), "red": (RED, RED_SHADE, "#ffd0c0")}
BLINK_FRAMES = 8


def wall_plate():
    """The plate the bomb is bolted on, showing at both sides below its middle."""
    b = rect(-12, -1, 24, 8, 2, GUNMETAL_SHADE, INK, 1.2) + rect(-12, -1, 24, 3, 1.5, GUNMETAL, None)
    b += rect(-12, -1, 24, 8, 2, "none", INK, 1.2)
    b += circle(-9.8, 3, 1, GUNMETAL_LIGHT, INK, 0.6) + circle(9.8, 3, 1, GUNMETAL_LIGHT, INK, 0.6)
    return b


def casing(color, shade, light):
    """A round black bomb, its lamp on a collar on top, a window of the lamp's colour on its face."""
    b = wall_plate()
    b += circle(0, 1.5, 9, SHELL_SHADE, INK, 1.6) + circle(-1, 0.4, 7.4, SHELL, None)
    b += path("M-6.2,-1.8 C-5.4,-4.6 -3.2,-6.2 -0.6,-6.4", "none", SHELL_LIGHT, 1.6)
    b += circle(-5.6, 1.4, 0.8, SHELL_LIGHT, None)
    b += rect(-4, 4, 8, 3.6, 1.4, shade, INK, 1) + rect(-3.2, 4.5, 4, 1.2, 0.5, light, None)
    b += rect(-3.6, -9.4, 7.2, 3.6, 1, GUNMETAL, INK, 1.1) + rect(-3.6, -7.2, 7.2, 1.2, 0, GUNMETAL_SHADE, None)
    b += rect(-3.6, -9.4, 7.2, 3.6, 1, "none", INK, 1.1)
    b += circle(*LAMP, 2.9, shade, INK, 1.1) + circle(LAMP[0] - 0.3, LAMP[1] - 0.4, 2.1, color, None)
    b += circle(LAMP[0] - 0.9, LAMP[1] - 1, 0.7, light, None)
    return b


def spent():
    """The casing burst open from the top, the lamp gone, a little smoke left."""
    b = wall_plate()
    petals = []
    for i in range(9):
        a = math.radians(200 + i * (140 / 8))
        r = 9 if i % 2 == 0 else 5.2
        petals.append((r * math.cos(a), 1.5 + r * math.sin(a)))
    lower = [(9 * math.cos(math.radians(a)), 1.5 + 9 * math.sin(math.radians(a))) for a in range(-20, 201, 20)]
    b += poly(lower + petals, SHELL_SHADE, INK, 1.6)
    b += poly([(x * 0.72, 1.5 + (y - 1.5) * 0.72) for x, y in lower + petals], "#1a1420", None)
    b += circle(-0.5, 2, 3.2, "#ff8a3d", None, extra=' opacity="0.45"')
    b += path("M-6,6.4 C-3,7.6 2,7.8 6,6", "none", "#4a4e66", 1.1)
    b += circle(-2, -8.5, 3, "#8a837b", None, extra=' opacity="0.7"') + circle(2, -12, 2.2, "#b9b2a8", None,
                                                                                 extra=' opacity="0.6"')
    return b


def blink(name, color, light):
    """The lamp flares and fades over 8 frames, then the clip stops."""
    flare = circle(*LAMP, 6.5, color, None, extra=' opacity="0.35"') + circle(*LAMP, 4.4, light, None,
                                                                             extra=' opacity="0.6"')
    flare += circle(*LAMP, 2.1, WHITE, None)
    flare += poly(star_points(*LAMP, 7.5, 1.2, 4), WHITE, None, extra=' opacity="0.8"')
    pic = Canvas(OUT, f"bomb_flare_{name}.svg", -8, LAMP[1] - 8, 16, 16).save(flare)
    return {"frames": BLINK_FRAMES, "layers": [
        {"picture": pic["picture"], "frames": [1, BLINK_FRAMES - 1], "keys": [
            key(1, x=pic["x"], y=pic["y"], alpha=1.0), key(3, alpha=1.0),
            key(BLINK_FRAMES - 1, tween=False, alpha=0.0)]}],
        "actions": stops(BLINK_FRAMES)}


def bomb(cat):
    looks = []
    for name, (color, shade, light) in LOOKS.items():
        looks.append(Canvas(OUT, f"bomb_{name}.svg", -14, -14, 28, 28).save(casing(color, shade, light)))
        cat[f"BombBlink{name.capitalize()}"] = blink(name, color, light)
    burst = Canvas(OUT, "bomb_spent.svg", -14, -16, 28, 30).save(spent())
    cat["BombDecorationSprite"] = {
        "// frames": "1 green, 2 red, 3 spent, stopped on each; gfxHandle on 1 and 2 is the lamp's pulse",
        "frames": 3,
        "layers": [dict(looks[0], frames=1), dict(looks[1], frames=2), dict(burst, frames=3),
                   clip("BombBlinkGreen", name="gfxHandle", frames=1),
                   clip("BombBlinkRed", name="gfxHandle", frames=2)],
        "actions": stop_on_each(3)}
