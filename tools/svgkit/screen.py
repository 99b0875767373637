"""The hand of the screen art (menus and HUD): one ink, bold 2.5 wide outlines, plates with a lip of
their shade, round buttons, and the lock both the level picker and the monster panel show."""
from .palette import INK, YELLOW, YELLOW_SHADE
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
