"""The signs: the rooftop ARCADE letters lit with bulbs, the channel 7 set, the two shop boards and the
building-site board. Each is one picture centred on its clip's registration point."""
from svgkit.files import Canvas
from svgkit.geometry import arc_points, clip_polygon, evenly_along
from svgkit.lettering import centred, stroked
from svgkit.outline_pic import poly_d
from svgkit.palette import (BLUE, BLUE_SHADE, CREAM, CREAM_SHADE, GREEN, GREEN_SHADE, ORANGE, PURPLE, PURPLE_SHADE,
                            RED, RED_SHADE, YELLOW, YELLOW_SHADE)
from svgkit.shapes import group
from .hand import BULB, BULB_GLOW, INK, OUT, WHITE, circle, line, path, poly, rect

# The marquee letters: a face stroke this wide, edged in ink, pushed out toward the bottom right.
FACE, EDGE, DEPTH = 5.6, 1.3, (1.1, 1.4)

# Each letter's centre lines in px, the clip's origin at the letter's centre (box half 11 x 11; the C a
# circle of radius 16).
LETTER_LINES = {
    "A": [[(-8.3, 9.5), (0, -9.5), (8.3, 9.5)], [(-4.3, 3.2), (4.3, 3.2)]],
    "R": [[(-6.5, 9.5), (-6.5, -9.5), (0.5, -9.5)] + arc_points(0.5, -4.5, 5.2, 5, -90, 90, 10)[1:] +
          [(-6.5, 0.5)], [(-0.5, 0.5), (6.8, 9.5)]],
    "C": [arc_points(0, 0, 11.5, 11.5, 42, 318, 22)],
    "D": [[(-1.5, 9.5), (-6.5, 9.5), (-6.5, -9.5), (-1.5, -9.5)] + arc_points(-1.5, 0, 8, 9.5, -90, 90, 14)[1:]],
    "E": [[(6.3, -9.5), (-6, -9.5), (-6, 9.5), (6.3, 9.5)], [(-6, 0), (4.3, 0)]],
}
# ARCADE in five colours, the two A's alike.
LETTER_COLORS = {"A": (RED, RED_SHADE), "R": (BLUE, BLUE_SHADE), "C": (YELLOW, YELLOW_SHADE),
                 "D": (GREEN, GREEN_SHADE), "E": (PURPLE, PURPLE_SHADE)}
BULB_STEP = 4.6


def marquee_letter(letter):
    lines = LETTER_LINES[letter]
    main, shade = LETTER_COLORS[letter]
    d = "".join(poly_d(points, closed=False) for points in lines)
    body = group(path(d, "none", INK, FACE + 2 * EDGE), *DEPTH)
    body += path(d, "none", INK, FACE + 2 * EDGE) + path(d, "none", shade, FACE)
    body += group(path(d, "none", main, FACE - 1.2), -0.45, -0.55)   # the lit face, its shade below right
    for points in lines:
        for x, y in evenly_along(points, BULB_STEP):
            body += circle(x, y, 2.1, BULB_GLOW, None, extra=' opacity="0.45"')
            body += circle(x, y, 1.25, BULB, INK, 0.55) + circle(x - 0.4, y - 0.45, 0.42, WHITE, None)
    size = 38 if letter == "C" else 34
    return Canvas(OUT, f"letter_{letter.lower()}.svg", -size / 2, -size / 2, size, size).save(body)


def channel7():
    """A chunky TV set with rabbit ears, a big 7 on its screen."""
    b = line([(-1, -8), (-7, -15.5)], INK, 1.1, None) + line([(1, -8), (6.5, -16)], INK, 1.1, None)
    b += circle(-7, -15.5, 1.6, RED, INK, 1) + circle(6.5, -16, 1.6, RED, INK, 1)
    b += rect(-4, -10, 8, 3.5, 1.5, RED_SHADE, INK, 1.3)
    b += rect(-10, 11, 4, 2.6, 1, YELLOW_SHADE, INK, 1.2) + rect(6, 11, 4, 2.6, 1, YELLOW_SHADE, INK, 1.2)
    b += rect(-12.5, -8, 25, 20.5, 4, YELLOW_SHADE, None) + rect(-12.5, -8, 25, 18, 4, YELLOW, None)
    b += rect(-12.5, -8, 25, 20.5, 4, "none")
    b += rect(-10, -5.5, 20, 14, 3, BLUE, INK, 1.4)
    b += path("M-8.6,-3.8 C-6,-5 -1,-5 2,-4.6", "none", "#8ec2ff", 1.3)
    seven = centred("7", 0, 1.6, 10.5)
    b += stroked(seven.d, WHITE, 2.6, INK, 1.2)
    b += circle(10.2, 8.6, 0.9, RED, None)
    return Canvas(OUT, "channel7.svg", -15, -19, 30, 34).save(b)


def shop_board(file_name, words, color, shade, trim, lettering, slant, icon, over=""):
    """A 72 x 18 shop fascia: its colour with a lip of its shade, a trim line, the name and an icon."""
    b = rect(-36, -9, 72, 18, 3.5, shade, None) + rect(-36, -9, 72, 15.5, 3.5, color, None)
    b += rect(-34, -7, 68, 12, 2, "none", trim, 0.8)
    b += rect(-36, -9, 72, 18, 3.5, "none")
    b += icon
    word = centred(words, 5, -1, 8, gap=1.35, slant=slant)
    b += group(stroked(word.d, INK, 2.1, INK, 1.05), 0.6, 0.9)
    b += stroked(word.d, lettering, 2.1, INK, 1.05) + over
    return Canvas(OUT, file_name, -38, -16, 76, 28).save(b)


def plinkert():
    """A department store: cream letters on red, a striped shopping bag."""
    bag = line([(-30.5, -4), (-30.5, -6.4), (-27.5, -6.4), (-27.5, -4)], INK, 1.0, None)
    bag += rect(-33, -4, 8, 8.5, 1, CREAM, INK, 1.2) + rect(-33, -1.2, 8, 2, 0, YELLOW, None)
    bag += rect(-33, -4, 8, 8.5, 1, "none", INK, 1.2)
    return shop_board("plinkert.svg", "Plinkert", RED, RED_SHADE, "#ff9c8a", CREAM, 0.0, bag)


def gumbrosia():
    """A bubble-gum ad: white letters on pink, a bubble blowing out of the top-right corner."""
    stick = rect(-33, -3.5, 9, 6, 1, "#8fe0ff", INK, 1.1) + rect(-33, -1, 9, 1.4, 0, WHITE, None)
    stick += rect(-33, -3.5, 9, 6, 1, "none", INK, 1.1)
    bubble = (circle(31, -9, 5.2, "#ff9fcc", INK, 1.3) + circle(29.2, -10.8, 1.5, WHITE, None) +
              path("M33.6,-6.6 C34.4,-7.6 34.8,-8.6 34.8,-9.6", "none", "#e0559a", 1))
    return shop_board("gumbrosia.svg", "Gumbrosia", "#ff6fae", "#d94489", "#ffb3d6", WHITE, 0.12, stick, bubble)


def hazard_band(x0, y0, x1, y1, pitch=6.0):
    """Black stripes leaning right across a yellow band."""
    b = rect(x0, y0, x1 - x0, y1 - y0, 0, YELLOW, None)
    band = [(x0, y0), (x1, y0), (x1, y1), (x0, y1)]
    h = y1 - y0
    x = x0 - h
    while x < x1:
        stripe = clip_polygon([(x, y1), (x + h, y0), (x + h + pitch / 2, y0), (x + pitch / 2, y1)], band)
        if len(stripe) >= 3:
            b += poly(stripe, INK, None)
        x += pitch
    return b


def building_site():
    """A site board: hazard bands above and below a tower crane lifting a load."""
    b = rect(-25, -17, 50, 34, 2.5, CREAM_SHADE, None) + rect(-25, -17, 50, 32, 2.5, CREAM, None)
    b += hazard_band(-25, -17, 25, -11.5) + hazard_band(-25, 11.5, 25, 17)
    b += path("M-25,-11.5 L25,-11.5 M-25,11.5 L25,11.5", "none", INK, 1.2)
    crane = ""
    # mast, jib and counter-jib, the cab, the cable and a load of girders
    crane += path("M-12,10 L-12,-8.5 M-9,10 L-9,-8.5", "none", INK, 1.4)
    crane += path("M-12,8 L-9,4 L-12,0 L-9,-4 L-12,-8", "none", INK, 0.8)
    crane += path("M-19,-8.5 L17,-8.5", "none", INK, 1.8)
    crane += path("M-10.5,-10.5 L-18,-8.5 M-10.5,-10.5 L8,-8.5", "none", INK, 0.7)
    crane += rect(-20, -8.5, 4.5, 4, 0.5, INK, None)
    crane += rect(-9, -7.5, 4, 3.4, 0.6, ORANGE, INK, 0.9)
    crane += path("M10,-8.5 L10,0.5", "none", INK, 0.8) + path("M8.6,0.5 L10,2 L11.4,0.5", "none", INK, 0.9)
    crane += rect(5, 2.5, 10, 3.2, 0.6, ORANGE, INK, 1)
    crane += path("M7.5,2.5 L7.5,5.7 M12.5,2.5 L12.5,5.7", "none", INK, 0.6)
    crane += path("M-16,10 L-5,10", "none", INK, 1.6)
    b += crane
    b += rect(17.5, 3, 5, 7, 1, RED, INK, 1) + path("M18,6 L22,6", "none", WHITE, 1.2)  # a cone's stripe
    b += rect(-25, -17, 50, 34, 2.5, "none")
    return Canvas(OUT, "building_site.svg", -27, -19, 54, 38).save(b)


def signs(cat):
    for letter in "ARCDE":
        cat[f"{letter}LetterDecorationSprite"] = {"frames": 1, "layers": [marquee_letter(letter)]}
    cat["Channel7DecorationSprite"] = {"frames": 1, "layers": [channel7()]}
    cat["PlinkertDecorationSprite"] = {"frames": 1, "layers": [plinkert()]}
    cat["GumbrosiaDecorationSprite"] = {"frames": 1, "layers": [gumbrosia()]}
    cat["BuildingSiteDecorationSprite"] = {"frames": 1, "layers": [building_site()]}
