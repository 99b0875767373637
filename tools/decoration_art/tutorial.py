"""The two tutorial boards of the first level, read in turn without a word: 1, a finger taps a brick
marked with a target; 2, the monster's fist smashes that brick."""
from svgkit.files import Canvas
from svgkit.geometry import star_points
from svgkit.lettering import centred, stroked
from svgkit.palette import BLUE, BLUE_SHADE, CREAM, CREAM_SHADE, RED, YELLOW, YELLOW_SHADE
from svgkit.shapes import group
from .hand import INK, OUT, WHITE, circle, line, path, poly, rect

SKIN, SKIN_SHADE = "#f7c99a", "#d9a070"
BRICK, BRICK_SHADE, MORTAR = "#c8553c", "#96392a", "#e9d9bf"
FIST, FIST_SHADE, FIST_BAND, FIST_STUD = "#aab6c5", "#6d7a90", "#5d6880", "#e8edf3"  # the monster's bare fist
TARGET = (1.0, -7.0)  # the tapped brick's centre, the same on both boards


def board(number, picture):
    """A blue-framed cream board 34 x 42 with its number in a yellow badge at the top left."""
    b = rect(-17, -21, 34, 42, 3.5, BLUE_SHADE, None) + rect(-17, -21, 34, 39.5, 3.5, BLUE, None)
    b += rect(-14.5, -18.5, 29, 34.5, 2, CREAM, INK, 1.1)
    b += rect(-14.5, 11, 29, 5, 0, CREAM_SHADE, None) + rect(-14.5, -18.5, 29, 34.5, 2, "none", INK, 1.1)
    b += picture
    b += rect(-17, -21, 34, 42, 3.5, "none")
    b += circle(-13, -17, 5, YELLOW, INK, 1.3) + circle(-13, -16, 3.6, YELLOW_SHADE, None)
    b += circle(-13, -17.4, 3.6, YELLOW, None)
    digit = centred(str(number), -13, -17, 5.4, slant=0.0)
    b += stroked(digit.d, INK, 1.5, INK, 0)
    return b


def wall(broken=False):
    """Three courses of brick across the board's top; the middle brick of the middle course is the target."""
    b = rect(-14.5, -15, 29, 16, 0, MORTAR, None)
    tx, ty = TARGET
    for row, y in enumerate((-14.5, -9.5, -4.5)):
        shift = 0 if row % 2 else -5
        for x in range(-20 + shift, 16, 10):
            x0, x1 = max(x, -14.5), min(x + 9, 14.5)
            if x1 - x0 < 1:
                continue
            if broken and row == 1 and abs((x0 + x1) / 2 - tx) < 3:
                continue
            b += rect(x0, y, x1 - x0, 4, 0.4, BRICK_SHADE, None) + rect(x0, y, x1 - x0, 2.8, 0.4, BRICK, None)
    b += path("M-14.5,-15 L14.5,-15 M-14.5,0.5 L14.5,0.5", "none", INK, 1)
    return b


def target_mark():
    tx, ty = TARGET
    b = circle(tx, ty, 5.6, "none", INK, 2.8) + circle(tx, ty, 5.6, "none", YELLOW, 1.5)
    b += circle(tx, ty, 2, RED, INK, 0.9)
    for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
        seg = [(tx + dx * 4.2, ty + dy * 4.2), (tx + dx * 7.6, ty + dy * 7.6)]
        b += line(seg, YELLOW, 1.3, INK, 0.7)
    return b


def tapping_finger():
    """A hand from below, its index finger pressed on the target, with the ripples of the tap."""
    tx, ty = TARGET
    # drawn with x measured from the finger, which stands just right of the target's centre
    b = path("M-7.5,-11 C-9.5,-7 -9.5,-4 -7.5,-1 M7.5,-11 C9.5,-7 9.5,-4 7.5,-1", "none", WHITE, 1.3)
    # the sleeve, the back of the hand with folded fingers, the raised index finger and its nail
    b += rect(-2, 10.5, 11, 7, 1.5, BLUE, INK, 1.2)
    b += rect(-3.5, 1.5, 12, 10.5, 4, SKIN, INK, 1.3) + rect(2.5, 6.5, 6, 5, 2, SKIN_SHADE, None)
    b += rect(-3.5, 1.5, 12, 10.5, 4, "none", INK, 1.3)
    b += path("M4,4 L8,4 M4,7 L8,7", "none", INK, 0.7)
    b += line([(0, ty + 2.8), (0, 3.5)], SKIN, 4.4, INK, 1.2)
    b += line([(-1, ty + 2.8), (1, ty + 2.8)], WHITE, 1.2, None)
    return group(b, tx + 0.6, 0)


def smashing_fist():
    """The monster's fist driven up into the target brick: a burst, flying chunks and speed lines."""
    tx, ty = TARGET
    b = poly(star_points(tx, ty, 9.5, 4.5, 9), YELLOW, INK, 1.1)
    b += poly(star_points(tx, ty, 5.5, 2.8, 9, 0.3), WHITE, None)
    for (x, y), turn in (((-9, -17), 20), ((11, -17.5), -30), ((12, -1), 50), ((-10, -2), 10)):
        b += group(rect(-1.8, -1.2, 3.6, 2.4, 0.4, BRICK, INK, 0.8), x, y, turn)
    for x0, y0 in ((-12, 14), (-7.5, 15.5), (-12.5, 9)):
        b += line([(x0, y0), (x0 + 4.5, y0 - 4.5)], INK, 0.9, None)
    # the fist, knuckles first, turned to punch up and to the right: its parts outlined as one
    parts = [("rect", -13, -4.2, 8, 8.4, 1.5), ("rect", -7, -6.5, 11, 13, 4)]
    knuckles = [(4.2, y) for y in (-4.6, -1.55, 1.55, 4.6)]
    fist = "".join(rect(x, y, w, h, r, "none", INK, 3) for _, x, y, w, h, r in parts)
    fist += "".join(circle(x, y, 1.9, "none", INK, 3) for x, y in knuckles)
    fist += rect(-13, -4.2, 8, 8.4, 1.5, FIST_SHADE, None) + rect(-7, -6.5, 11, 13, 4, FIST_SHADE, None)
    fist += rect(-7, -6.5, 10, 10.5, 4, FIST, None)
    fist += "".join(circle(x, y, 1.9, FIST if y < 3 else FIST_SHADE, None) for x, y in knuckles)
    fist += path("M1.5,-3.1 L4.6,-3.1 M1.5,0 L4.6,0 M1.5,3.1 L4.6,3.1", "none", INK, 0.7)
    fist += rect(-2.6, -6.3, 2.6, 12.6, 0.5, FIST_BAND, INK, 0.7)
    fist += circle(-1.3, -2.6, 0.85, FIST_STUD, None) + circle(-1.3, 2.6, 0.85, FIST_STUD, None)
    fist += path("M-5.5,3.2 C-3.5,5.6 0.5,5.6 2.6,5", "none", INK, 0.7)   # the thumb
    fist += path("M-5.5,-4.6 C-4.4,-5.4 -3.6,-5.6 -3,-5.6", "none", WHITE, 0.9)
    b += group(fist, tx - 4.5, ty + 8, -55)
    return b


def tutorial(cat):
    first = Canvas(OUT, "tutorial_1.svg", -20, -24, 40, 47).save(board(1, wall() + target_mark() + tapping_finger()))
    second = Canvas(OUT, "tutorial_2.svg", -20, -24, 40, 47).save(board(2, wall(broken=True) + smashing_fist()))
    cat["Tutorial1Decoration1Sprite"] = {"frames": 1, "layers": [first]}
    cat["Tutorial1Decoration2Sprite"] = {"frames": 1, "layers": [second]}
