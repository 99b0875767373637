"""The seagull, resting or flapping away."""
import math

from svgkit.files import Canvas
from svgkit.layers import clip, sequence
from svgkit.palette import INK, RED
from svgkit.shapes import group, num
from .bystanders import rad
from .hand import OUT, circle, ellipse, line, path, poly


GULL_WHITE, GULL_WHITE_SHADE = "#ffffff", "#d8dfea"
GULL_GREY, GULL_GREY_SHADE = "#a9b6cc", "#7d8ba6"
GULL_TIP = "#2b2340"
BEAK, BEAK_SHADE = "#ffc93c", "#e0961c"
GULL_LEGS = "#ff8a3d"
GULL_LEFT, GULL_TOP, GULL_W, GULL_H = -26, -30, 52, 50
GULL_SCALE = 1.3  # drawn in small units, scaled about the feet


def gull_head(cx, cy, tilt, face="calm", beak_open=False):
    h = circle(cx, cy, 3.5, GULL_WHITE, INK, 1.6)
    ca, sa = math.cos(rad(tilt)), math.sin(rad(tilt))

    def at(x, y):
        return (cx + x * ca - y * sa, cy + x * sa + y * ca)
    if beak_open:
        h += poly([at(-3.2, -1), at(-9.8, -2.6), at(-3.4, 0.4)], BEAK, INK, 1.2)
        h += poly([at(-3.2, 1), at(-8.6, 2.8), at(-3.2, 2.2)], BEAK_SHADE, INK, 1.2)
    else:
        h += poly([at(-3.2, -0.8), at(-10, 0.4), at(-8.6, 1.6), at(-3.2, 2)], BEAK, INK, 1.2)
        h += circle(*at(-8.2, 1.2), 0.75, RED, None)
    if face == "blink":
        h += path("M{0},{1} L{2},{3}".format(*[num(v) for v in (*at(-2.2, -1), *at(0, -1))]), "none", INK, 1)
    else:
        h += circle(*at(-1.4, -1.1), 0.85, INK, None)
    return h


def resting_gull(head=(-6, 2.5), tilt=0.0, face="calm", beak_open=False):
    g = ""
    g += line([(0.5, 11.5), (0, 16)], GULL_LEGS, 1.3, INK, 0.9) + line([(3.5, 11.5), (4, 16)], GULL_LEGS, 1.3, INK, 0.9)
    g += line([(-1.5, 16), (1.2, 16)], GULL_LEGS, 1.3, INK, 0.9) + line([(2.8, 16), (5.5, 16)], GULL_LEGS, 1.3, INK, 0.9)
    g += poly([(5, 6.5), (11.5, 9), (11, 11), (5, 11)], GULL_WHITE_SHADE, INK, 1.5)     # tail
    g += group(ellipse(0, 0, 8.2, 4.0, GULL_WHITE, INK, 1.7) + ellipse(0.5, 1.9, 7, 1.9, GULL_WHITE_SHADE, None),
               1.2, 8.6, 8)
    g += line([head, (-2.8, 6.8)], GULL_WHITE, 4.4, INK, 1.4)                          # neck
    g += path("M-2.6,6.6 C0.5,4.6 7,5.6 10.4,9.6 C7,11.6 1.2,11.8 -2.4,9.2 Z", GULL_GREY, INK, 1.5)  # folded wing
    g += path("M6.4,8.4 C8,8.8 9.4,9.4 10.4,9.6 C9.2,10.6 7.6,11 6.6,11 Z", GULL_TIP, None)
    g += path("M-0.8,8.4 C2,7.4 5,7.6 7.4,8.8", "none", GULL_GREY_SHADE, 1.1)
    g += gull_head(head[0], head[1], tilt, face, beak_open)
    return g


def flying_gull(wing):
    g = ""
    # The far wing shows above the body on the up-beat.
    far = {"up": [(1.5, 2.5), (5, -7), (11, -12), (9, -5), (5, 2.5)],
           "mid": [(1.5, 2.5), (6, -1.5), (13, -3), (8, 2.5)],
           "down": [(1.5, 3), (6, 5), (10, 9), (6, 4.5)]}[wing]
    g += poly(far, GULL_GREY_SHADE, INK, 1.4)
    g += poly([(6, 3), (12.5, 1.4), (12.5, 5.6), (6, 6)], GULL_WHITE_SHADE, INK, 1.4)     # tail
    g += line([(5, 6), (9, 7.6)], GULL_LEGS, 1.2, INK, 0.8)
    g += ellipse(0.5, 4.2, 7.8, 3.6, GULL_WHITE, INK, 1.7)
    g += ellipse(1, 5.6, 6.6, 1.6, GULL_WHITE_SHADE, None)
    near = {"up": [(-2.5, 3), (-1, -6), (3, -14.5), (5, -6), (4, 3)],
            "mid": [(-2.5, 3), (3, -0.5), (12, -1.5), (7, 3.5), (4, 4.4)],
            "down": [(-2.5, 4), (0, 9.5), (3, 16), (5, 9), (4, 4.6)]}[wing]
    tip = {"up": [(1.8, -11.5), (3, -14.5), (4.4, -10)],
           "mid": [(9, -1.2), (12, -1.5), (9.6, 1.6)],
           "down": [(1.6, 13), (3, 16), (4, 12)]}[wing]
    g += poly(near, GULL_GREY, INK, 1.5)
    g += poly(tip, GULL_TIP, INK, 1.1)
    g += gull_head(-7, 2.4, -6)
    return g


def seagull(cat):
    def picture(label, body):
        scaled = f'<g transform="translate(0,16) scale({GULL_SCALE}) translate(0,-16)">{body}</g>'
        return Canvas(OUT, f"seagull_{label}.svg", GULL_LEFT, GULL_TOP, GULL_W, GULL_H).save(scaled)["picture"]
    stand = picture("rest", resting_gull())
    blink = picture("rest_blink", resting_gull(face="blink"))
    peck = picture("rest_peck", resting_gull(head=(-7.6, 7.4), tilt=28))
    call = picture("rest_call", resting_gull(head=(-5.4, 1.2), tilt=-18, beak_open=True))
    rest = [stand] * 10 + [blink] + [stand] * 5 + [peck] * 4 + [stand] * 6 + [call] * 3 + [stand] * 1
    cat["SeagullRestAnim"] = {"frames": len(rest) * 2, "layers": [sequence(rest, each=2, x=GULL_LEFT, y=GULL_TOP)]}
    up, mid, down = picture("fly_up", flying_gull("up")), picture("fly_mid", flying_gull("mid")), \
        picture("fly_down", flying_gull("down"))
    cat["SeagullFlapAnim"] = {"frames": 8, "layers": [sequence([up, mid, down, mid], each=2, x=GULL_LEFT, y=GULL_TOP)]}
    cat["SeagullPoses"] = {"frames": 2, "actions": {"1": "stop", "2": "stop"}, "layers": [
        clip("SeagullRestAnim", name="gfxHandle", frames=1),
        clip("SeagullFlapAnim", name="gfxHandle", frames=2),
    ]}
    cat["SeagullCollisionSprite"] = {"frames": 1, "layers": [clip("SeagullPoses", name="gfxHandle")]}
