"""The catalogue of brick symbols: every symbol's material, size, shape and drawings."""
from svgkit.palette import CITY_INK as INK
from svgkit.polygon_pic import PolygonPic
from .damage import gem_damage, glass_damage, metal_damage, stone_damage, wood_damage
from .diamond import diamond
from .families import FAMILIES, ROCK_FAMILIES, WOOD_FAMILY, draw_role
from .glass import big_glass, draw_glass, round_window, tall_window
from .metal import hurt_block, metal, metal_triangle
from .odds import conditioner, door
from .palette import ASPHALT, ROCK, WOOD, WOOD_DARK
from .textures import tex_planks, tex_rock, tex_shingle, wall
from .tiles import TRI, rng_for, seams, triangle
from .tnt import tnt, tnt_armed


MATERIALS = ("stone", "glass", "wood", "metal", "explosive", "diamond")
SYMBOLS = {}   # name -> dict(material, size, corner, draw, damage, fx, note)


def add(name, material, draw, damage, size=16, corner=None, fx=None, fx_frames=None, note=""):
    assert name not in SYMBOLS, name
    assert material in MATERIALS
    SYMBOLS[name] = dict(material=material, size=size, corner=corner, draw=draw, damage=damage, fx=fx,
                         fx_frames=fx_frames, note=note)


def square(size):
    return [(0, 0), (size, 0), (size, size), (0, size)]


def _register():
    # facade families
    for fam in FAMILIES:
        for i, role in enumerate(fam["roles"]):
            name = f"{fam['prefix']}{i + 1}"
            add(name, "stone",
                lambda pic, f=fam, r=role, n=name: draw_role(pic, f, r, n),
                lambda pic, f=fam, n=name: stone_damage(pic, n, 16, square(16), f["wall"].deep, f["wall"].light),
                note=f"{fam['key']} {role}")
        if "glass" in fam:
            prefix, kinds = fam["glass"]
            for i, kind in enumerate(kinds):
                name = f"{prefix}{i + 1}"
                add(name, "glass",
                    lambda pic, f=fam, kd=kind: draw_glass(pic, f, kd),
                    lambda pic, n=name, kd=kind: glass_damage(pic, n, 16, [(3, 3), (13, 3), (13, 12), (3, 12)]
                                                              if kd not in ("curtain",) else square(16), kd == "lit"),
                    note=f"{fam['key']} window {kind}")
        if "triangles" in fam:
            prefix, corners = fam["triangles"]
            for corner in corners:
                name = prefix + corner
                if fam["key"] == "BrickRoad" and corner.startswith("Top"):
                    edge = (5.0, ASPHALT)
                else:
                    edge = (3.0, fam["trim"])
                add(name, "stone",
                    lambda pic, f=fam, c=corner, e=edge, n=name: triangle(pic, c, lambda q: wall(q, f, 16, 0, n), e),
                    lambda pic, f=fam, c=corner, n=name: stone_damage(pic, n, 16, TRI[c], f["wall"].deep,
                                                                       f["wall"].light),
                    corner=corner, note=f"{fam['key']} slope")
    # stone blocks
    rock_kinds = {"RockSmallBrick": ("Rock", "angle"), "RockSmallBrick2": ("Rock", "angle2"),
                  "RockSmallBrickNoAngle": ("Rock", "flat"),
                  "RockGreenSmallBrick1": ("RockGreen", "angle"), "RockGreenSmallBrick2": ("RockGreen", "angle2"),
                  "RockGreenSmallBrickNoAngle": ("RockGreen", "flat"),
                  "RockWhiteSmallBrick1": ("RockWhite", "angle"), "RockWhiteSmallBrick2": ("RockWhite", "angle2")}
    for name, (key, kind) in rock_kinds.items():
        fam = ROCK_FAMILIES[key]

        def draw(pic, f=fam, kd=kind, n=name):
            tex_rock(pic, f, 16, 0, n, kind=kd)
            seams(pic, 16, INK, 0.5, 0.6)
        add(name, "stone", draw,
            lambda pic, f=fam, n=name: stone_damage(pic, n, 16, square(16), f["wall"].deep, f["wall"].light),
            note=f"{key}: " + {"angle": "one chamfered block", "angle2": "three chamfered blocks",
                               "flat": "rough stone wall, tiles seamlessly"}[kind])

    def big_rock(pic):
        # one heavy dressed block: deep chamfers, a lit rim, a shaded foot, tool marks and pits
        r = ROCK
        pic.box(0, 0, 32, 32, r.deep)
        outer = [(1, 5), (5, 1), (27, 1), (31, 5), (31, 27), (27, 31), (5, 31), (1, 27)]
        pic.poly(outer, INK)
        body = [(2, 5.4), (5.4, 2), (26.6, 2), (30, 5.4), (30, 26.6), (26.6, 30), (5.4, 30), (2, 26.6)]
        pic.poly(body, r.shade)
        pic.poly([(2, 5.4), (5.4, 2), (26.6, 2), (28, 3.4), (28, 24), (24, 28), (3.4, 28), (2, 26.6)], r.light)
        pic.poly([(4.4, 6.2), (6.2, 4.4), (25.8, 4.4), (27.4, 6.0), (27.4, 25.6), (25.6, 27.4), (6.0, 27.4),
                  (4.4, 25.8)], r.base)
        rnd = rng_for("RockBigBrick", "detail")
        for _ in range(6):
            x, y = rnd.uniform(8, 24), rnd.uniform(8, 24)
            pic.ellipse(x, y + 0.5, rnd.uniform(1.4, 2.2), rnd.uniform(0.7, 1.1), r.light, n=12)
            pic.ellipse(x, y, rnd.uniform(1.2, 2.0), rnd.uniform(0.6, 1.0), r.shade, n=12)
        for i in range(5):
            y = 8 + i * 4 + rnd.uniform(-1, 1)
            x = rnd.uniform(7, 12)
            pic.seg(x, y, x + rnd.uniform(3, 6), y + rnd.uniform(-0.6, 0.6), 0.6, r.shade)
        pic.poly([(6.2, 4.4), (25.8, 4.4), (24.6, 5.6), (7.4, 5.6)], "#ffffff", 0.35)

    add("RockBigBrick", "stone", big_rock,
        lambda pic: stone_damage(pic, "RockBigBrick", 32, square(32), ROCK.deep, ROCK.light), size=32,
        note="Rock big block")
    for corner in ("BottomLeft", "BottomRight", "TopLeft", "TopRight"):
        for key, name in (("Rock", f"RockSmallTriangleBrick{corner}"),
                          ("RockGreen", f"RockSmallTriangleBrickGreen{corner}"),
                          ("RockWhite", f"RockSmallTriangleBrickWhite{corner}")):
            if key == "RockGreen" and corner.startswith("Top"):
                continue
            if key == "RockWhite" and corner.startswith("Bottom"):
                continue
            fam = ROCK_FAMILIES[key]
            add(name, "stone",
                lambda pic, f=fam, c=corner, n=name: triangle(pic, c, lambda q: tex_rock(q, f, 16, 0, n, "flat"),
                                                             (2.2, f["wall"])),
                lambda pic, f=fam, c=corner, n=name: stone_damage(pic, n, 16, TRI[c], f["wall"].deep,
                                                                   f["wall"].light),
                corner=corner, note=f"{key} slope")
    add("ConditionerSmallSquare1", "stone", conditioner,
        lambda pic: stone_damage(pic, "ConditionerSmallSquare1", 16, square(16), "#3a3f44", "#f3f5f1"),
        note="air conditioner box")

    # glass odds
    def tall_generic(part):
        def draw(pic):
            tall_window(pic, None, part, 16, generic=True)
            seams(pic, 16, INK, 0.5, 0.7)
        return draw
    add("GlassSmallBrickWindowTop", "glass", tall_generic("top"),
        lambda pic: glass_damage(pic, "GlassSmallBrickWindowTop", 16, [(4, 5), (12, 5), (12, 16), (4, 16)]),
        note="tall window, upper half (any wall)")
    add("GlassSmallBrickWindowBottom", "glass", tall_generic("bottom"),
        lambda pic: glass_damage(pic, "GlassSmallBrickWindowBottom", 16, [(4, 0), (12, 0), (12, 11), (4, 11)]),
        note="tall window, lower half (any wall)")
    add("GlassSmallBrickRoundWindow", "glass", round_window,
        lambda pic: glass_damage(pic, "GlassSmallBrickRoundWindow", 16, [(5, 5), (11, 5), (11, 11), (5, 11)]),
        note="round window (any wall)")
    for i, kind in enumerate(("shop", "curtain", "lit")):
        name = f"GlassBigSquare{i + 1}"
        add(name, "glass", lambda pic, kd=kind: big_glass(pic, kd, 32),
            lambda pic, n=name, kd=kind: glass_damage(pic, n, 32, square(32), kd == "lit"), size=32,
            note=f"big window {kind}")

    # wood
    def roof(pic):
        tex_shingle(pic, WOOD_FAMILY, 16, 0, "roof")
        seams(pic, 16, INK, 0.35, 0.5)
    add("WoodSmallBrickRoof1", "wood", roof, lambda pic: wood_damage(pic, "WoodSmallBrickRoof1", 16, square(16)),
        note="roof shingles")
    add("WoodSmallBrickDoorTop", "wood", lambda pic: door(pic, "top"),
        lambda pic: wood_damage(pic, "WoodSmallBrickDoorTop", 16, [(3, 3), (13, 3), (13, 16), (3, 16)]),
        note="door, upper half")
    add("WoodSmallBrickDoorBottom", "wood", lambda pic: door(pic, "bottom"),
        lambda pic: wood_damage(pic, "WoodSmallBrickDoorBottom", 16, [(3, 0), (13, 0), (13, 13), (3, 13)]),
        note="door, lower half")
    planks_fam = dict(wall=WOOD, tex="planks")
    for corner in ("BottomLeft", "BottomRight", "TopLeft", "TopRight"):
        name = f"WoodSmallTriangleBrickLightBrown{corner}"
        if corner.startswith("Top"):
            fill = (lambda q: tex_shingle(q, WOOD_FAMILY, 16, 0, "roof"))
        else:
            fill = (lambda q, n=name: tex_planks(q, planks_fam, 16, 0, n))
        add(name, "wood", lambda pic, c=corner, fl=fill: triangle(pic, c, fl, (3.2, WOOD_DARK), 0.5),
            lambda pic, c=corner, n=name: wood_damage(pic, n, 16, TRI[c]), corner=corner,
            note="roof slope" if corner.startswith("Top") else "eave underside")

    # metal
    kinds = {"MetalSmallBrick": "plate", "MetalSmallBrick2": "girder_h", "MetalSmallBrick3": "girder_v",
             "MetalSmallBrick4": "xbrace", "MetalSmallBrick5": "grate", "MetalSmallBrick6": "tread",
             "MetalSmallBrick7": "hatch", "MetalSmallBrickNoAngle": "flat"}
    for name, kind in kinds.items():
        add(name, "metal", lambda pic, kd=kind: metal(pic, kd, 16),
            lambda pic, n=name: metal_damage(pic, n, 16, square(16)), note=f"steel {kind}")
    add("MetalBigBrick", "metal", lambda pic: metal(pic, "big", 32),
        lambda pic: metal_damage(pic, "MetalBigBrick", 32, square(32)), size=32, note="steel big plate")
    for corner in ("BottomLeft", "BottomRight", "TopLeft", "TopRight"):
        name = f"MetalSmallTriangleBrick{corner}"
        add(name, "metal", lambda pic, c=corner: metal_triangle(pic, c),
            lambda pic, c=corner, n=name: metal_damage(pic, n, 16, TRI[c]), corner=corner, note="steel gusset")
    add("HurtSmallSquare1", "metal", hurt_block,
        lambda pic: metal_damage(pic, "HurtSmallSquare1", 16, [(4, 4), (12, 4), (12, 12), (4, 12)]),
        fx=("BrickFxHurtArcs", -8, -8), note="live electric block (hurts)")

    # explosive and precious
    add("TntSmallBrick", "explosive", lambda pic: tnt(pic, 16), None,
        fx=("BrickFxFuseSpark", 4, -4), fx_frames=2, note="TNT")
    add("TntBigBrick", "explosive", lambda pic: tnt(pic, 32), None, size=32,
        fx=("BrickFxFuseSpark", 12, -12), fx_frames=2, note="TNT, big")
    add("DiamondSmallBrick1", "diamond", lambda pic: diamond(pic, "cut", 16),
        lambda pic: gem_damage(pic, "DiamondSmallBrick1", 16, square(16)), fx=("BrickFxGlintSmall", 0, 0),
        note="cut diamond")
    add("DiamondSmallBrick2", "diamond", lambda pic: diamond(pic, "ore", 16),
        lambda pic: gem_damage(pic, "DiamondSmallBrick2", 16, square(16)), fx=("BrickFxGlintOre", 0, 0),
        note="diamond ore")
    add("DiamondBigBrick", "diamond", lambda pic: diamond(pic, "cut", 32),
        lambda pic: gem_damage(pic, "DiamondBigBrick", 32, square(32)), fx=("BrickFxGlintBig", 0, 0),
        size=32, note="cut diamond, big")


_register()

# How many symbols of each material have each shape: the game's physics counts on this table.
EXPECTED_COUNTS = {
    "stone": dict(box16=101, box32=1, BottomLeft=5, BottomRight=5, TopLeft=4, TopRight=4),
    "glass": dict(box16=27, box32=3),
    "wood": dict(box16=3, BottomLeft=1, BottomRight=1, TopLeft=1, TopRight=1),
    "metal": dict(box16=9, box32=1, BottomLeft=1, BottomRight=1, TopLeft=1, TopRight=1),
    "explosive": dict(box16=1, box32=1),
    "diamond": dict(box16=2, box32=1),
}


def shape_of(entry):
    if entry["corner"]:
        return entry["corner"]
    return "box32" if entry["size"] == 32 else "box16"


def render(name, frame):
    """The picture of one brick symbol's frame (1 intact, 2 damaged)."""
    e = SYMBOLS[name]
    pic = PolygonPic(e["size"], e["size"])
    if e["material"] == "explosive" and frame == 2:
        tnt_armed(pic, e["size"])
        return pic
    e["draw"](pic)
    if frame == 2:
        if e["corner"]:
            pic.push_clip(TRI[e["corner"]])
        e["damage"](pic)
        if e["corner"]:
            pic.pop_clip()
    return pic
