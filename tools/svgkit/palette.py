"""The house colours and the colour arithmetic the generators share."""

# Screen art (menus, HUD, props): one outline colour, flat colours each with its one shade.
INK = "#1d1433"
INK_TEXT = 0x1D1433  # INK as a text layer's colour
CREAM, CREAM_SHADE = "#fff4d6", "#f0d79a"
YELLOW, YELLOW_SHADE = "#ffc93c", "#e0961c"
ORANGE, ORANGE_SHADE = "#ff8a3d", "#d9612a"
RED, RED_SHADE = "#ef5a48", "#b93a31"
GREEN, GREEN_SHADE = "#4cc35a", "#2f9545"
BLUE, BLUE_SHADE = "#3f8fe6", "#2a66b8"
PURPLE, PURPLE_SHADE = "#8a63d2", "#6344a8"
KAIJU, KAIJU_SHADE = "#4dbb6e", "#2f8c50"
BELLY, BELLY_SHADE = "#e7f29a", "#c5d46a"
BONE = "#fff1c7"

# The city (bricks, particles) has its own outline colour.
CITY_INK = "#1b1410"

# Fire and smoke: the particles' explosions and the enemies' wrecks.
FIRE_WHITE, FIRE_YELLOW, FIRE_ORANGE, FIRE_RED = "#fffbe6", "#ffe14a", "#ff9a1f", "#e8421c"
SMOKE_DARK, SMOKE_MID, SMOKE_LIGHT = "#5a5450", "#8a837b", "#b9b2a8"

# Chrome: the punch machine's and the robot monster's.
STEEL, STEEL_SHADE, STEEL_LIGHT = "#b2bdca", "#6f7c92", "#e9eef4"


class Pal:
    """A colour with its one shade, a light edge for lit rims and a deep one for joints."""

    def __init__(self, base, shade, light, deep=None):
        self.base, self.shade, self.light = base, shade, light
        self.deep = deep or shade


def channels(colour):
    """The red, green and blue of a #rrggbb colour, 0 to 255."""
    return [int(colour[i:i + 2], 16) for i in (1, 3, 5)]


def mix(colour, other, t, to_int=round):
    """colour moved the share t toward other; to_int turns each channel back into a whole number."""
    return "#" + "".join(f"{to_int(x + (y - x) * t):02x}" for x, y in zip(channels(colour), channels(other)))


def tint(colour, amount):
    """colour mixed toward white (amount > 0) or black (amount < 0) by the share |amount|."""
    return mix(colour, "#ffffff" if amount > 0 else "#000000", abs(amount))


def scaled(colour, factor):
    """colour darkened (factor < 1: every channel times factor) or lightened toward white by factor - 1,
    each channel rounded down."""
    if factor >= 1:
        return mix(colour, "#ffffff", factor - 1, int)
    return "#" + "".join(f"{int(c * factor):02x}" for c in channels(colour))
