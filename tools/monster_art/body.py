"""The body's pictures, one set per skin, and the eye, the hit mark and the effects."""
import math

from svgkit.geometry import clip_polygon, ellipse_points, half_plane, rotate, span
from svgkit.outline_pic import Blob, poly_d
from svgkit.palette import STEEL, STEEL_LIGHT, STEEL_SHADE, tint
from .drawing import INK, Pic, THIN, lerp, spike, star_blob
from .rig import (BACK_LEG, BROW, BROW_ROAR, EYE_WHITE, FRONT_LEG, HEAD, JAW, JAW_HINGE, SOCKET_CENTRE, TAIL, TORSO,
                  lit_circle, socket)
from .skins import rivet


def spine_row(pic, skin, rows):
    for base, normal, width, height in rows:
        blob = spike(base, normal, width, height, bend=-2.0)
        tip = (base[0] + normal[0] * 10, base[1] + normal[1] * 10)
        pic.shape(blob, skin.spine, skin.spine_dark, half_plane(base, tip))
        if skin.robot:  # a hazard stripe across each fin
            n = math.hypot(*normal)
            nx, ny = normal[0] / n, normal[1] / n
            mid = (base[0] + nx * height * 0.45, base[1] + ny * height * 0.45)
            pic.line([(mid[0] + ny * width * 0.32, mid[1] - nx * width * 0.32),
                      (mid[0] - ny * width * 0.32, mid[1] + nx * width * 0.32)], INK, 2.6, smooth=False)


TORSO_SPINES = [((-20, -54), (-0.75, -0.66), 19, 17), ((-31, -30), (-0.93, -0.37), 19, 17),
                ((-38, -4), (-1.0, -0.1), 18, 15), ((-40, 21), (-1.0, 0.12), 15, 12)]
HEAD_SPINES = [((-19, -96), (-0.95, -0.3), 17, 15), ((-7, -117), (-0.62, -0.8), 17, 16),
               ((12, -128), (-0.25, -1.0), 14, 12)]
TAIL_SPINES = [((-58, 27), (-0.32, -1.0), 14, 12), ((-86, 40), (-0.32, -1.0), 13, 10),
               ((-111, 51), (-0.25, -1.0), 10, 8)]


def draw_spines(skin, which):
    pic = Pic()
    if which == "head":
        if skin.robot:  # an aerial instead of a crest
            pic.line([(14, -126), (10, -140), (4, -150)], INK, 5.5)
            pic.line([(14, -126), (10, -140), (4, -150)], STEEL, 2.4)
            pic.circle(4, -152, 5.5, "#ff3b3b", outline=INK, width=2.4)
            pic.circle(2.6, -153.6, 1.8, "#ffd0d0")
        spine_row(pic, skin, HEAD_SPINES)
    else:
        spine_row(pic, skin, TORSO_SPINES)
    return pic.save(f"{skin.key}_{which}_spines.svg")


def draw_torso(skin):
    pic = Pic()
    lit = lit_circle(34, -20, 66)
    pic.shape(TORSO, skin.base, skin.dark, lit, outline=None)
    plate = clip_polygon(TORSO.poly, lit_circle(106, 6, 80))
    pic.fill(plate, skin.belly_dark)
    pic.fill(clip_polygon(plate, lit_circle(78, -14, 64)), skin.belly)
    pic.path(poly_d(plate), plate, stroke=tint(skin.belly_dark, -0.3), width=THIN)
    if skin.robot:
        for y in (-34, -8, 18, 44):
            left, right = span(plate, y)
            pic.line([(left + 1, y), (right - 1, y)], tint(skin.belly_dark, -0.3), 1.6, smooth=False)
            rivet(pic, left + 6, y - 6, 1.8)
        pic.circle(36, 26, 9.5, STEEL_SHADE, outline=INK, width=2.2)   # the reactor behind the chest plate
        pic.glow(36, 26, 9, "#ffffff", "#45e0ff")
        pic.circle(36, 26, 4.5, "#bff6ff")
        for x, y in ((-24, -40), (-33, -10), (-35, 22), (-20, 46)):
            rivet(pic, x + 6, y, 2.0)
        pic.line([(-14, -62), (-4, -20), (-6, 30), (-14, 56)], tint(skin.dark, -0.2), 1.6)
    else:
        for y in (-36, -22, -8, 6, 20, 34, 47):
            found = span(plate, y)
            if not found:
                continue
            left, right = found
            if right - left < 8:
                continue
            pic.line([(left + 2, y - 1), ((left + right) / 2, y + 2.2), (right - 1.5, y)],
                     tint(skin.belly_dark, -0.18), 1.8)
        for x, y, rx, ry in ((-24, -30, 5, 4), (-31, -8, 4, 3), (-27, 14, 5, 4), (-14, -48, 4, 3)):
            pic.fill(ellipse_points(x, y, rx, ry, 20), skin.spot)
    pic.outline(TORSO)
    return pic.save(f"{skin.key}_torso.svg")


def draw_head(skin, mood):
    """mood: "calm" (standing), "roar" (angry brow, wrinkled snout) or "ko" (no socket, crossed-out eye)."""
    pic = Pic()
    brow = BROW_ROAR if mood == "roar" else BROW
    holes = [] if mood == "ko" else [socket(brow)]
    lit = lit_circle(54, -106, 66)
    pic.shape(HEAD, skin.base, skin.dark, lit, outline=None, holes=holes)
    if skin.robot:
        seam = tint(skin.dark, -0.25)
        pic.line([(-16, -100), (10, -112), (40, -114), (66, -110)], seam, 1.6)
        pic.line([(60, -72), (84, -72), (110, -78)], seam, 1.6)
        for x, y in ((0, -106), (-12, -80), (22, -120), (70, -84), (94, -88)):
            rivet(pic, x, y, 2.0)
        for i in range(3):  # cheek vent
            pic.line([(8 + i * 6, -72), (12 + i * 6, -60)], INK, 2.0, smooth=False)
    else:
        for x, y, rx, ry in ((4, -110, 6, 5), (17, -121, 4.5, 3.5), (-8, -96, 4.5, 4), (-4, -82, 3, 2.5),
                             (56, -118, 3.5, 2.5)):
            pic.fill(ellipse_points(x, y, rx, ry, 20), skin.spot)
    # nostril and the grin's crease at the corner of the mouth
    pic.fill([rotate(p, -25, (104, -84)) for p in ellipse_points(104, -84, 3.6, 2.2, 16)], INK)
    pic.line([(41, -71), (44.5, -66), (44, -60)], INK, 2.2)
    if mood == "roar":
        for x in (86, 93):
            pic.line([(x - 2, -103 + (x - 86) * 0.6), (x + 1, -97 + (x - 86) * 0.6), (x - 1, -92 + (x - 86) * 0.6)],
                     INK, 2.0)
    # the upper teeth hang over the lower jaw: a toothy grin even with the mouth shut
    for x, y, w, h in ((58, -56.5, 8, 7), (71, -54, 10, 12), (85, -53.5, 8, 7), (98, -55, 7, 10)):
        if skin.robot:
            tooth = Blob([(x - w / 2, y - 3, "c"), (x + w / 2, y - 3, "c"), (x + w / 2, y + h * 0.7, "c"),
                          (x - w / 2, y + h * 0.7, "c")])
        else:
            tooth = Blob([(x - w / 2, y - 3), (x + w / 2, y - 3), (x + w * 0.15, y + h * 0.6), (x + 0.8, y + h, "c"),
                          (x - w * 0.3, y + h * 0.55)])
        pic.shape(tooth, skin.tooth, outline=INK, width=2.2)
    if mood == "ko":
        cx, cy = SOCKET_CENTRE
        pic.line([(cx - 7.5, cy - 7), (cx + 7.5, cy + 7.5)], INK, 4.2, smooth=False)
        pic.line([(cx + 7.5, cy - 7), (cx - 7.5, cy + 7.5)], INK, 4.2, smooth=False)
        ridge = [(18, -104), (36, -112), (56, -108)]  # a limp, raised brow
        pic.line(ridge, INK, 3.6)
    else:
        (x0, y0), (x1, y1) = brow
        ridge = Blob([(x0 - 5, y0 + 1.5), (x0 + 4, y0 - 6), ((x0 + x1) / 2, (y0 + y1) / 2 - 8.5),
                      (x1 - 1, y1 - 6.5), (x1 + 4, y1 + 1, "c"), ((x0 + x1) / 2, (y0 + y1) / 2 + 0.6)])
        pic.shape(ridge, skin.base if mood == "calm" else tint(skin.base, -0.06), outline=None)
        pic.line([(x0 - 5, y0 + 1.5), (x0 + 4, y0 - 6), ((x0 + x1) / 2, (y0 + y1) / 2 - 8.5), (x1 - 1, y1 - 6.5),
                  (x1 + 4, y1 + 1)], INK, 2.2)
        pic.line([(x0 - 3, y0 + 0.6), (x1 + 3, y1 + 0.7)], INK, 4.2, smooth=False)
    pic.outline(HEAD, holes=holes)
    return pic.save(f"{skin.key}_head_{mood}.svg")


def draw_jaw(skin):
    pic = Pic()
    for x, y, w, h in ((63, -56, 7, 8), (78, -54, 8, 9), (93, -55, 7, 8)):
        if skin.robot:
            tooth = Blob([(x - w / 2, y + 3, "c"), (x + w / 2, y + 3, "c"), (x + w / 2, y - h * 0.7, "c"),
                          (x - w / 2, y - h * 0.7, "c")])
        else:
            tooth = Blob([(x - w / 2, y + 3), (x + w / 2, y + 3), (x + w * 0.2, y - h * 0.55), (x - 0.5, y - h, "c"),
                          (x - w * 0.35, y - h * 0.5)])
        pic.shape(tooth, skin.tooth, outline=INK, width=2.2)
    pic.shape(JAW, skin.base, skin.dark, lit_circle(72, -70, 30))
    if skin.robot:
        for i in range(4):
            pic.line([(52 + i * 10, -45), (56 + i * 10, -39)], INK, 1.8, smooth=False)
    else:
        pic.fill(ellipse_points(84, -41, 4, 2.5, 16), skin.spot)
    return pic.save(f"{skin.key}_jaw.svg")


MOUTH_OPEN_MAX = 36.0  # the roar's widest jaw
MOUTH_FOLLOW = 0.64     # how far the mouth's inside turns with the jaw


def draw_mouth(skin):
    """The inside of the mouth: a fan about the jaw hinge, hidden by head and jaw until the jaw opens."""
    low = -1.0 - MOUTH_FOLLOW * MOUTH_OPEN_MAX - 1.5
    high = (1.0 - MOUTH_FOLLOW) * MOUTH_OPEN_MAX - 1.0 + 1.5
    hx, hy = JAW_HINGE
    fan = [(hx - 4, hy)]
    for i in range(17):
        a = math.radians(lerp(low, high, i / 16))
        fan.append((hx + 70 * math.cos(a), hy + 70 * math.sin(a)))
    pic = Pic()
    pic.fill(fan, skin.mouth)
    if skin.robot:  # a furnace glowing in the throat
        for radius, color in ((44, "#b8431c"), (30, "#ff8a1f"), (16, "#ffe27a")):
            pic.fill([(hx + (x - hx) * radius / 70, hy + (y - hy) * radius / 70) for x, y in fan], color)
    else:
        pic.fill(ellipse_points(hx + 8, hy + 1, 14, 12, 24), tint(skin.mouth, -0.45))
    return pic.save(f"{skin.key}_mouth.svg")


def draw_tongue(skin, out):
    pic = Pic()
    if skin.robot:
        if out:  # a sprung coil hanging from the mouth of a knocked-out robot
            coil = [(96, -52)]
            for i in range(7):
                coil.append((104 + (6 if i % 2 else -2), -50 + i * 4))
            pic.line(coil, INK, 5.0)
            pic.line(coil, STEEL_LIGHT, 2.2)
        else:  # molten metal on the jaw
            blob = Blob([(40, -57), (56, -62), (76, -62), (92, -60), (97, -55), (80, -52), (56, -53), (42, -54)])
            pic.shape(blob, "#ff9a2a", "#e0601a", lit_circle(70, -72, 14), width=2.4)
            pic.line([(56, -58), (72, -59), (86, -57)], "#ffe27a", 1.8)
        return pic.save(f"{skin.key}_tongue{'_out' if out else ''}.svg")
    if out:
        blob = Blob([(90, -58), (104, -59), (114, -54), (120, -44), (121, -32), (117, -24), (110, -26), (108, -36),
                     (103, -46), (92, -50)])
        pic.shape(blob, skin.tongue, tint(skin.tongue, -0.2), lit_circle(122, -52, 22))
        pic.line([(104, -52), (112, -42), (114, -32)], tint(skin.tongue, -0.35), 1.8)
    else:
        blob = Blob([(40, -57), (56, -63), (76, -63), (92, -60), (97, -55), (80, -52), (56, -53), (42, -54)])
        pic.shape(blob, skin.tongue, tint(skin.tongue, -0.2), lit_circle(70, -72, 14), width=2.4)
        pic.line([(56, -58), (72, -59), (86, -57)], tint(skin.tongue, -0.35), 1.6)
    return pic.save(f"{skin.key}_tongue{'_out' if out else ''}.svg")


def draw_front_leg(skin):
    pic = Pic()
    for base, normal in (((57, 57), (1, 0.25)), ((58, 63.5), (1, 0.05))):
        pic.shape(spike(base, normal, 7, 9, 1.5), skin.claw, tint(skin.claw, -0.25),
                  half_plane(base, (base[0] + 5, base[1] - 1)), width=2.2)
    pic.shape(FRONT_LEG, skin.base, skin.dark, lit_circle(30, 10, 40))
    if skin.robot:
        rivet(pic, 30, 30, 4.5, STEEL_LIGHT)
        pic.line([(6, 52), (48, 54)], INK, 1.8)
    else:
        pic.line([(34, 40), (40, 46)], INK, 2.0)
        pic.line([(48, 58), (50, 64)], INK, 1.8)
        pic.fill(ellipse_points(8, 26, 4, 3, 16), skin.spot)
    return pic.save(f"{skin.key}_front_leg.svg")


def draw_back_leg(skin):
    pic = Pic()
    pic.shape(BACK_LEG, skin.dark, tint(skin.dark, -0.18), lit_circle(-14, 14, 36))
    return pic.save(f"{skin.key}_back_leg.svg")


def draw_tail(skin):
    pic = Pic()
    spine_row(pic, skin, TAIL_SPINES)
    pic.shape(TAIL, skin.base, skin.dark, lit_circle(-60, 10, 50))
    if skin.robot:
        for x in (-50, -76, -100):
            pic.line([(x, 28 + (x + 50) * -0.45), (x - 3, 62)], tint(skin.dark, -0.25), 1.6, smooth=False)
    else:
        for x, y, r in ((-60, 40, 3.5), (-84, 48, 3), (-104, 55, 2.5)):
            pic.fill(ellipse_points(x, y, r, r * 0.8, 16), skin.spot)
    return pic.save(f"{skin.key}_tail.svg")


# ---------------------------------------------------------------- eye, hit mark and effects

def white_of_eye():
    cx, cy, rx, ry = EYE_WHITE
    return ellipse_points(cx, cy, rx, ry, 40)


def draw_eye(skin, lid):
    """The eye child's pictures, in its own space: the white, or the lid half or fully closed."""
    cx, cy, rx, ry = EYE_WHITE
    pic = Pic()
    white = white_of_eye()
    if lid is None:
        if skin.robot:
            pic.fill(white, "#2b2036")
            pic.fill(clip_polygon(white, half_plane((cx + 20, cy - 4), (cx - 20, cy - 4))), "#3d3050")
        else:
            pic.fill(white, "#ffffff")
            pic.fill(clip_polygon(white, half_plane((cx - 20, cy + 6), (cx + 20, cy + 2))), "#dfe6ef")
        return pic.save(f"{skin.key}_eye.svg")
    cut = cy - ry - 2 + (ry * 2 + 4) * (0.55 if lid == "half" else 1.05)
    part = clip_polygon(white, half_plane((cx + 30, cut), (cx - 30, cut)))
    pic.fill(part, skin.base)
    if lid == "half":
        edge = span(part, cut - 0.6)
        pic.line([(edge[0], cut - 0.6), (edge[1], cut - 0.6)], INK, 2.6, smooth=False)
    else:  # shut: the lashes' line curves across the middle
        pic.line([(cx - rx + 1, cy - 1), (cx, cy + 3), (cx + rx - 1, cy - 1)], INK, 2.6)
    return pic.save(f"{skin.key}_eye_{lid}.svg")


def draw_pupil(skin):
    pic = Pic()
    if skin.robot:
        pic.glow(0, 0, 10, "#ffe0e0", "#ff2020")
        pic.circle(0, 0, 4.6, skin.iris, outline="#7a0c0c", width=1.2)
        pic.circle(-1.2, -1.4, 1.6, "#ffe8e8")
    else:
        pic.circle(0, 0, 6.6, skin.iris, outline=INK, width=1.6)
        pic.circle(0.8, 0.2, 3.9, INK)
        pic.circle(2.6, -2.6, 1.7, "#ffffff")
    return pic.save(f"{skin.key}_pupil.svg")


def draw_hit():
    pic = Pic()
    pic.shape(star_blob(0, 0, 25, 12, 9), "#fff05a", outline="#d8321e", width=3.0)
    pic.shape(star_blob(0, 0, 13, 6.5, 9, 20), "#ffffff", outline=None)
    return pic.save("hit_mark.svg")


def draw_roar_wave():
    pic = Pic()
    for dx, size in ((0, 1.0), (-11, 0.72)):
        arc = [(dx, -24 * size), (dx + 9 * size, -12 * size), (dx + 12 * size, 0), (dx + 9 * size, 12 * size),
               (dx, 24 * size)]
        pic.line(arc, INK, 7.5)
        pic.line(arc, "#ffffff", 3.8)
    return pic.save("roar_wave.svg")


def draw_dizzy_star():
    pic = Pic()
    pic.shape(star_blob(0, 0, 10, 4.8, 5), "#ffe14a", outline=INK, width=2.4)
    pic.circle(-1.5, -2, 1.8, "#fff8c8")
    return pic.save("dizzy_star.svg")


def draw_dust():
    pic = Pic()
    puffs = [(-14, 3, 11), (13, 2, 12), (0, -8, 14), (-2, 6, 10)]
    for x, y, r in puffs:
        pic.circle(x, y, r + 1.6, INK)
    for x, y, r in puffs:
        pic.circle(x, y, r, "#d9c9a6")
    for x, y, r in puffs:
        pic.circle(x + r * 0.25, y - r * 0.25, r * 0.62, "#efe4cc")
    return pic.save("dust.svg")
