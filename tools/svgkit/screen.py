"""The hand of the screen art (menus and HUD): one ink, bold 2.5 wide outlines, plates with a lip of
their shade, round buttons, the lock both the level picker and the monster panel show, and the
power-up icons both the HUD's slot and the items enemies drop show."""
from .geometry import star_points
from .palette import INK, RED, RED_SHADE, YELLOW, YELLOW_SHADE
from .shapes import Pen, num

PEN = Pen(INK, 2.5)
rrect, circle, ellipse, poly, path = PEN.rect, PEN.circle, PEN.ellipse, PEN.poly, PEN.path


def plate(x, y, w, h, r, main, shade, sw=2.5, lip=4):
    """A rounded plate: its shade shows as a lip along the bottom, then one bold outline."""
    return (rrect(x, y, w, h, r, shade, None) +
            rrect(x, y, w, h - lip, r, main, None) +
            rrect(x, y, w, h, r, "none", INK, sw))


def round_button(cx, cy, r, main, shade, sw=2.5):
    return (circle(cx, cy, r, shade, None) +
            circle(cx, cy - 1.5, r - 1.5, main, None) +
            circle(cx, cy, r, "none", INK, sw))


def lock_icon(scale=1.0):
    """A padlock centred on 0,0."""
    s = scale
    d = (f"M{num(-7*s)},{num(-2*s)} L{num(-7*s)},{num(-8*s)} C{num(-7*s)},{num(-16*s)} {num(7*s)},{num(-16*s)} "
         f"{num(7*s)},{num(-8*s)} L{num(7*s)},{num(-2*s)}")
    shackle = (f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="{num(4.5*s)}"/>'
               f'<path d="{d}" fill="none" stroke="#b9c2d6" stroke-width="{num(2*s)}"/>')
    body = plate(-11 * s, -3 * s, 22 * s, 18 * s, 3 * s, YELLOW, YELLOW_SHADE, 2.5, 3 * s)
    hole = circle(0, 4 * s, 2.2 * s, INK, None) + rrect(-1 * s, 4 * s, 2 * s, 5 * s, 0.5, INK, None)
    return shackle + body + hole


def bomb_icon():
    """The power-ups, each centred on 0,0: the bomb, the energy heart and the thunder bolt."""
    return (path("M4,-7 C6,-11 10,-11 11,-8", "none", "#8a5a2a", 2.4) +
            poly(star_points(11.5, -8.5, 4.5, 1.8, 6), YELLOW, INK, 1.2) +
            rrect(1, -8, 6, 5, 1, "#6c7488", INK, 1.6) +
            circle(0, 2, 9, "#3a3550", INK, 2.2) + ellipse(-3.5, -1.5, 3, 2, "#7b7596", None))


def energy_icon():
    heart = "M0,10 C-9,3 -12,-1 -12,-5 C-12,-9 -9,-11 -6,-11 C-3,-11 -1,-9 0,-7 C1,-9 3,-11 6,-11 C9,-11 12,-9 12,-5 C12,-1 9,3 0,10 Z"
    return (path(heart, RED_SHADE, None) + path(heart.replace("0,10 Z", "0,8 Z"), RED, None) + path(heart, "none", INK, 2.2) +
            rrect(-1.8, -7, 3.6, 11, 1, "#ffffff", INK, 1.2) + rrect(-5.5, -3.3, 11, 3.6, 1, "#ffffff", INK, 1.2) +
            rrect(-1.8, -7, 3.6, 11, 1, "#ffffff", None) + ellipse(-6, -6, 2.2, 1.6, "#ffb3a8", None))


def thunder_icon():
    bolt = [(3, -12), (-7, 2), (-1, 2), (-4, 12), (8, -3), (1, -3), (5, -12)]
    return poly(bolt, YELLOW, INK, 2.2) + poly([(3, -10), (-4, 0), (-1, 0)], "#fff3b0", None)
