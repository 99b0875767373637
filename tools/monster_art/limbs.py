"""The arms of each skin (their clips are centred on the box), and the fist and the elbow every
skin shares."""
from svgkit.geometry import clip_polygon, ellipse_points, half_plane, rotate
from svgkit.outline_pic import Blob, poly_d
from svgkit.palette import STEEL, STEEL_LIGHT, STEEL_SHADE, tint
from .drawing import INK, Pic, spike, star_blob
from .rig import lit_circle
from .skins import rivet


UPPER_ARM = Blob([(-21, -30), (-15, -45), (0, -50.5), (15, -45), (21, -30), (23, -8), (21, 16), (17, 38), (16.5, 50),
                  (10.5, 60.5), (0, 64.5), (-10.5, 60.5), (-16.5, 50), (-18, 26), (-21, 0)])
FOREARM = Blob([(-15, -30), (-10.5, -41), (0, -44.5), (10.5, -41), (15, -30), (19, -8), (21.5, 16), (19, 36),
                (17, 46), (-17, 46), (-19, 36), (-21.5, 16), (-19, -8)])
CUFF = Blob([(-18.5, 38), (18.5, 38), (19.5, 52), (15, 63), (0, 66.5), (-15, 63), (-19.5, 52)])


def draw_upper_arm(skin):
    pic = Pic()
    pic.shape(UPPER_ARM, skin.base, skin.dark, lit_circle(34, -14, 46))
    if skin.robot:
        pic.shape(Blob([(-5, -18, "c"), (5, -18, "c"), (5, 36, "c"), (-5, 36, "c")]), STEEL_SHADE, width=2.0)
        pic.path(poly_d([(-1.5, -14), (1.5, -14), (1.5, 32), (-1.5, 32)]), [], fill=STEEL_LIGHT)
        rivet(pic, 0, -28.8, 4.0)
        rivet(pic, -13, 10, 2.0)
        rivet(pic, 13, 10, 2.0)
    else:
        pic.line([(13, 30), (9, 40), (10, 48)], INK, 2.0)
        for x, y, r in ((-11, -10, 3.8), (-13, 12, 2.8), (-9, 28, 2.2)):
            pic.fill(ellipse_points(x, y, r, r * 0.8, 16), skin.spot)
    return pic.save(f"{skin.key}_upper_arm.svg")


def draw_forearm(skin):
    pic = Pic()
    pic.shape(FOREARM, skin.base, skin.dark, lit_circle(32, -4, 42))
    if skin.robot:
        pic.shape(Blob([(-5, -16, "c"), (5, -16, "c"), (5, 30, "c"), (-5, 30, "c")]), STEEL_SHADE, width=2.0)
        rivet(pic, -12, 22, 2.0)
        rivet(pic, 12, 22, 2.0)
    else:
        pic.line([(-14, 2), (-12, 12)], INK, 2.0)
        pic.fill(ellipse_points(-12, 24, 3.2, 2.6, 16), skin.spot)
    # a steel cuff with studs ties the shared gauntlet to every skin's arm
    for side in (-1, 1):
        pic.shape(spike((side * 18, 51), (side, 0.15), 9, 9), STEEL_LIGHT, STEEL_SHADE,
                  half_plane((side * 18, 51), (side * 26, 47)), width=2.2)
    pic.shape(CUFF, STEEL, STEEL_SHADE, lit_circle(16, 40, 26))
    pic.line([(-19, 47), (0, 49), (19, 47)], INK, 1.8)
    rivet(pic, -9, 56, 1.9)
    rivet(pic, 9, 56, 1.9)
    return pic.save(f"{skin.key}_forearm.svg")


# ---------------------------------------------------------------- the fist and the elbow (every skin)

FINGERS = (-21.0, -7.0, 7.0, 21.0)  # the curled fingers, side by side across the fist


def fist_outline():
    points = [(-26, -27), (-10, -33), (10, -33), (26, -27), (33, -11), (34.5, 8), (32, 26, "c")]
    for x in reversed(FINGERS):
        points += [(x + 6.8, 30), (x + 5.4, 36), (x, 39.5), (x - 5.4, 36), (x - 6.8, 30, "c")]
    points += [(-32, 26, "c"), (-34.5, 8), (-33, -11)]
    return Blob(points)


FIST = fist_outline()
THUMB = Blob([(-34, -10), (-25, -15), (-17, -6), (-15, 12), (-17, 27), (-25, 31), (-32, 25), (-35, 8)])

FIST_LOOKS = {
    # power: body, its shade, knuckle band, its studs
    "none": ("#aab6c5", "#6d7a90", "#5d6880", "#e8edf3"),
    "bomb": ("#3d4152", "#262935", "#ff6a1a", "#ffe07a"),
    "thunder": ("#ffd43a", "#de9118", "#2fb8ff", "#e8fdff"),
    "magnet": ("#e63b36", "#a3201c", "#e6ebf1", "#ffffff"),
}


def draw_fist(power):
    """Side on, the wrist toward -y: four curled fingers lead the punch (+y), the thumb lies along the
    first of them, a studded band crosses the knuckles."""
    body, dark, band_color, stud = FIST_LOOKS[power]
    pic = Pic()
    if power == "thunder":  # crackles around the fist
        for points in (((-40, -16), (-46, -8), (-40, -3), (-47, 5)), ((40, -18), (47, -12), (41, -6), (48, 0)),
                       ((-14, -41), (-8, -47), (-2, -41), (4, -48))):
            pic.line(list(points), INK, 4.6, smooth=False)
            pic.line(list(points), "#8ff3ff", 2.0, smooth=False)
    if power == "bomb":  # a lit fuse on the back of the hand
        fuse = [(24, -25), (32, -33), (34, -43)]
        pic.line(fuse, INK, 5.2)
        pic.line(fuse, "#c98a4a", 2.4)
        pic.glow(34, -45, 13, "#ffffff", "#ffb21f")
        pic.shape(star_blob(34, -45, 8, 3.4, 6, 10), "#fff2a0", outline="#ff6a1a", width=1.6)
    pic.shape(FIST, body, dark, lit_circle(18, -10, 36), outline=None)
    fingers = clip_polygon(FIST.poly, half_plane((-60, 9), (60, 7)))
    pic.fill(clip_polygon(fingers, lit_circle(22, 8, 36)), tint(body, 0.1))
    if power == "magnet":  # the poles of a horseshoe magnet
        pic.fill(clip_polygon(FIST.poly, half_plane((-60, 27), (60, 27))), "#e6ebf1")
        pic.line([(-33, 27), (33, 27)], INK, 2.0, smooth=False)
    if power == "bomb":  # red-hot knuckles
        pic.fill(fingers, "#d2401c")
        pic.fill(clip_polygon(fingers, lit_circle(20, 14, 26)), "#ff7a1a")
        for points in (((-4, -24), (2, -16), (-2, -10)), ((14, -28), (10, -19), (18, -12))):
            pic.line(list(points), "#ff8a2a", 2.6, smooth=False)
    for x in (-14.0, 0.0, 14.0):
        pic.line([(x, 9), (x, 30)], INK, 2.2, smooth=False)
    band = clip_polygon(clip_polygon(FIST.poly, half_plane((-60, -2), (60, -3))), half_plane((60, 9), (-60, 8)))
    pic.fill(band, band_color)
    if power == "bomb":
        pic.fill(clip_polygon(band, half_plane((-60, 2), (60, 1))), "#ffb01f")
    pic.path(poly_d(band), band, stroke=INK, width=2.2)
    for x in FINGERS[1:]:
        pic.circle(x, 3, 3.6, stud, outline=INK, width=1.6)
        pic.circle(x - 1.1, 1.9, 1.2, "#ffffff")
    pic.shape(THUMB, body, dark, lit_circle(-16, -18, 26), width=2.6)
    pic.line([(-30, 22), (-24, 25), (-19, 22)], tint(body, 0.45), 2.0)  # the thumbnail
    if power == "thunder":
        bolt = Blob([(10, -30, "c"), (-2, -14, "c"), (6, -14, "c"), (-1, 0, "c"), (16, -18, "c"), (8, -18, "c"),
                     (17, -30, "c")])
        pic.shape(bolt, "#ffffff", outline=INK, width=2.2)
    elif power == "magnet":
        u = [(2, -26), (2, -16), (10, -9), (18, -16), (18, -26)]
        pic.line(u, INK, 8.6)
        pic.line(u, "#ffffff", 4.4)
        for x in (2, 18):
            pic.line([(x, -26), (x, -22)], "#9aa6b5", 4.4, smooth=False)
    elif power == "none":
        pic.line([(16, -27), (25, -18)], "#f4f7fa", 3.0)
        rivet(pic, 6, -16, 2.2)
        rivet(pic, -6, -22, 2.0)
    else:
        pic.circle(8, -14, 6.5, "#ff5a1f", outline=INK, width=2.0)
        pic.circle(6.5, -15.5, 2.2, "#ffe07a")
    pic.outline(FIST)
    return pic.save(f"fist_{power}.svg")


def draw_magnet_wave():
    pic = Pic()
    arc = [(-22, -4), (-12, 5), (0, 8), (12, 5), (22, -4)]
    pic.line(arc, INK, 6.0)
    pic.line(arc, "#a6ecff", 2.8)
    return pic.save("magnet_wave.svg")


def draw_flash(radius, name):
    pic = Pic()
    pic.glow(0, 0, radius * 1.25, "#ffffff", "#fff3a0")
    pic.shape(star_blob(0, 0, radius, radius * 0.62, 12), "#fff8c4", outline="#ffb21f", width=2.4)
    pic.circle(0, 0, radius * 0.5, "#ffffff")
    return pic.save(name)


def draw_elbow_cap():
    """A steel guard over the elbow joint, so both limbs' ends meet under it at any bend."""
    pic = Pic()
    cap = Blob(ellipse_points(0, 0, 16.5, 16.5, 24))
    pic.shape(cap, STEEL, STEEL_SHADE, lit_circle(7, -7, 17))
    pic.path(poly_d(ellipse_points(0, 0, 11, 11, 24)), [], stroke=tint(STEEL_SHADE, -0.1), width=1.6)
    for a in range(0, 360, 90):
        x, y = rotate((13.6, 0), a + 45)
        pic.circle(x, y, 1.5, STEEL_LIGHT, outline=INK, width=1.0)
    rivet(pic, 0, 0, 4.6)
    pic.circle(-1.4, -1.4, 1.6, "#ffffff")
    return pic.save("elbow_cap.svg")


ELBOW_LOOKS = {
    "none": ("#e4e9ef", "#9aa6b6"),
    "bomb": ("#ff6a1a", "#bf3512"),
    "thunder": ("#ffe03a", "#dc9a18"),
    "magnet": ("#e63b36", "#a3201c"),
}


def draw_elbow_spike(power):
    """The elbow's horn, pointing out of the elbow (+y): the code pushes it further out as the arm reaches."""
    color, dark = ELBOW_LOOKS[power]
    pic = Pic()
    if power == "thunder":
        blob = Blob([(-9, -10, "c"), (9, -10, "c"), (3, 4, "c"), (10, 4, "c"), (-2, 27, "c"), (0, 11, "c"),
                     (-7, 11, "c")])
        pic.shape(blob, color, dark, half_plane((0, -10), (2, 30)))
    else:
        blob = spike((0, -6), (0, 1), 19, 26, bend=-4)
        pic.shape(blob, color, dark, half_plane((0, -6), (-2, 20)))
        if power == "magnet":
            tip = clip_polygon(blob.poly, half_plane((-30, 10), (30, 10)))
            pic.fill(tip, "#e6ebf1")
            pic.outline(blob)
        if power == "bomb":
            pic.glow(-1, 6, 12, "#fff6b0", "#ffb21f")
            pic.outline(blob, width=2.6)
    return pic.save(f"elbow_{power}.svg")


def draw_elbow_back():
    pic = Pic()
    blob = spike((-2, -4), (-0.55, 0.83), 15, 22, bend=3)
    pic.shape(blob, "#c3ccd7", STEEL_SHADE, half_plane((-2, -4), (-14, 16)))
    return pic.save("elbow_back.svg")
