"""Where the code puts the eye and the hit mark, and the rig's outlines in the rest pose."""
from svgkit.geometry import clip_polygon, ellipse_points, half_plane
from svgkit.outline_pic import Blob

# Where the code puts things, in the body clip's space.
EYE_AT = (35.0, -98.0)          # the eye child
EYE_WHITE = (1.0, 3.0, 12.5, 14.0)  # centre and radii of the eye white, relative to the eye child
PUPIL_X = 3.0                    # the code moves the pupil's y only (-1 at rest, down to 7)
HIT_AT = (72.0, -74.0)
ROAR_FRAMES = 35
DEFEAT_FRAMES = 60
STAND_FRAMES = 48
BLINK_FRAMES = 100


# ---------------------------------------------------------------- the rig's outlines (rest pose)

TORSO = Blob([(-6, -70), (-24, -50), (-35, -22), (-41, 8), (-40, 34), (-30, 52), (-10, 60), (16, 62), (38, 57),
              (54, 44), (61, 25), (59, 3), (51, -20), (42, -40), (29, -57), (12, -69)])
HEAD = Blob([(-14, -66), (-22, -88), (-15, -111), (5, -126), (31, -132), (56, -125), (72, -112), (84, -101),
             (99, -95), (110, -86), (115, -73), (112, -61), (103, -55, "c"), (87, -53), (70, -53), (57, -56),
             (47, -63, "c"), (42, -56), (33, -48), (16, -47), (0, -53)])
JAW_HINGE = (32.0, -54.0)
JAW = Blob([(24, -60), (40, -62), (52, -58), (68, -54), (86, -53), (101, -55), (108, -54, "c"), (110, -46),
            (102, -38), (82, -35), (58, -36), (38, -41), (24, -49)])
NECK = (12.0, -52.0)
TAIL = Blob([(-26, 12), (-56, 26), (-88, 41), (-116, 52), (-140, 58, "c"), (-112, 62), (-76, 64), (-44, 62),
             (-24, 52)])
TAIL_PIVOT = (-30.0, 34.0)
FRONT_LEG = Blob([(-8, 14), (14, 6), (34, 14), (44, 32), (40, 46), (46, 52), (58, 55), (62, 61), (56, 66),
                  (2, 66), (-8, 61), (-6, 48), (-14, 32)])
FRONT_FOOT = (22.0, 66.0)
BACK_LEG = Blob([(-38, 12), (-16, 8), (-4, 22), (-4, 44), (2, 52), (8, 58), (4, 66), (-40, 66), (-46, 58),
                 (-40, 44), (-44, 28)])
BACK_FOOT = (-18.0, 66.0)
ROOT_PIVOT = (20.0, 66.0)

# The socket: the eye white's place, under an angry brow that slopes down toward the snout.
SOCKET_CENTRE = (EYE_AT[0] + EYE_WHITE[0], EYE_AT[1] + EYE_WHITE[1])
BROW = ((18.0, -106.0), (56.0, -97.0))
BROW_ROAR = ((18.0, -105.0), (56.0, -93.0))


def socket(brow):
    hole = ellipse_points(SOCKET_CENTRE[0], SOCKET_CENTRE[1], 10.0, 11.5, 40)
    return clip_polygon(hole, half_plane(brow[0], brow[1]))


def lit_circle(cx, cy, r):
    return ellipse_points(cx, cy, r, r, 64)
