"""The enemies' hand: the folder, the pen, each kind's paint and the small clip helpers."""
from svgkit.files import Folder
from svgkit.layers import sequence
from svgkit.palette import INK, mix
from svgkit.shapes import Pen, num


OUT = Folder("enemies")

# The props' hand: the menus' ink with every join and end rounded.
PEN = Pen(INK, 2.0, rounded=True)
rect, circle, ellipse, poly, path, line = PEN.rect, PEN.circle, PEN.ellipse, PEN.poly, PEN.path, PEN.line

# Enemy paint: one colour and its shade per kind, so each reads at a glance.
OLIVE, OLIVE_SHADE = "#a4b04e", "#76812f"          # helicopter
SAND, SAND_SHADE = "#e0bb68", "#b38b3c"            # tank
GREY, GREY_SHADE = "#8f9ab2", "#66708c"            # heavy helicopter
FLY, FLY_SHADE = "#9a7ad8", "#6c4fae"              # robot fly
GUN, GUN_SHADE = "#5d6479", "#3d4254"              # gun metal, tracks, blades
# The glass is the colour of the bits it shatters into (RedGlass/GreenGlassParticleSprite).
GLASS, GLASS_SHADE, GLASS_LIGHT = "#ff7a6a", "#c8281e", "#ffd0c8"
EYE, EYE_SHADE, EYE_LIGHT = "#8cf08a", "#2e9e3a", "#dcffd8"
WHITE = "#ffffff"
SOOT = "#2a1f24"


def burnt(color):
    """The hit look's paint: every colour scorched a little darker."""
    return mix(color, "#3a2a2e", 0.3)


def tone(hurt):
    return burnt if hurt else (lambda color: color)


def animation(pictures, each=1):
    """A looping clip showing each picture for `each` frames; the pictures share one box."""
    first = pictures[0]
    return {"frames": len(pictures) * each, "layers": [
        sequence([p["picture"] for p in pictures], each=each, x=first["x"], y=first["y"], mouse=False)]}


def opacity(a):
    return f' opacity="{num(a)}"'


def radial(gid, stops_):
    """A round gradient, `stops_` as (offset %, colour, opacity), for glows and halos."""
    s = "".join(f'<stop offset="{o}%" stop-color="{c}" stop-opacity="{num(a)}"/>' for o, c, a in stops_)
    return f'<radialGradient id="{gid}" cx="50%" cy="50%" r="50%">{s}</radialGradient>'
