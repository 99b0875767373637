"""Families of facade tiles. Each family is a kit; the role list gives the symbol numbers in order
(symbol N of a family is role N). The kit is described in bricks.json for level builders."""
from svgkit.palette import CITY_INK as INK, Pal
from .palette import (ASPHALT, BLUE2, BLUE2_TRIM, BLUE_BRICK, BLUE_TRIM, CREAM, GREEN, GREEN_TRIM, LAB, LAB_TRIM,
                      PURPLE_BRICK, PURPLE_TRIM, RED_BRICK, ROAD_CONCRETE, ROCK, ROCK_GREEN, ROCK_WHITE, WHITE,
                      WHITE_TRIM, WOOD, WOOD_DARK, YELLOW_BRICK, YELLOW_TRIM)
from .textures import wall
from .tiles import rng_for
from .trims import arch, chip_wall_variant, column, cornice_profile, downpipe, ledge, lintel, pier, plinth, sill, vent


FAMILIES = [
    dict(key="Brick", prefix="BrickSmallSquare", tex="brick", wall=RED_BRICK, trim=CREAM, pier="brick",
         soldier=True,
         roles=["wall", "wall_b", "vent", "lintel", "cornice", "band", "base", "pier_left", "pier_right",
                "wall_c", "pipe", "arch", "cornice_left", "cornice_right", "sill", "column"],
         glass=("GlassSmallSquare", ["single", "cross", "lit", "curtain"]),
         frame=Pal("#f4ead2", "#c9b68f", "#ffffff", "#8c7a58")),
    dict(key="BrickBlue", prefix="BrickBlueSmallSquare", tex="brick", wall=BLUE_BRICK, trim=BLUE_TRIM,
         soldier=True, roles=["wall", "wall_b", "lintel", "pier_left", "pier_right", "cornice", "band", "base"],
         glass=("GlassBlueSmallSquare", ["single", "curtain"])),
    dict(key="BrickPurple", prefix="BrickPurpleSmallSquare", tex="brick", wall=PURPLE_BRICK, trim=PURPLE_TRIM,
         soldier=True, roles=["wall", "wall_b", "lintel", "pier_left", "pier_right", "cornice", "band", "base"],
         glass=("GlassPurpleSmallSquare", ["single", "curtain"]), curtain="#e0a93a"),
    dict(key="BrickYellow", prefix="BrickYellowSmallSquare", tex="brick", wall=YELLOW_BRICK, trim=YELLOW_TRIM,
         soldier=True, roles=["wall", "wall_b", "lintel", "pier_left", "pier_right", "cornice", "band", "base"],
         glass=("GlassYellowSmallSquare", ["single", "curtain"])),
    dict(key="BrickBlue2", prefix="BrickBlue2SmallSquare", tex="mosaic", wall=BLUE2, trim=BLUE2_TRIM, pier="plain",
         extra="glazed tiles; its windows are glass walls: GlassBlueSmallSquare2, GlassBigSquare2, "
               "GlassSmallBrickWindowTop over GlassSmallBrickWindowBottom",
         roles=["wall", "wall_b", "vent", "pier_left", "pier_right", "cornice", "cornice_left", "cornice_right",
                "band", "base", "sill", "lintel", "column"]),
    dict(key="BrickGreen", prefix="BrickGreenSmallSquare", tex="siding", wall=GREEN, trim=GREEN_TRIM, pier="plain",
         roles=["wall", "wall_b", "vent", "pier_left", "pier_right", "cornice", "cornice_left", "cornice_right",
                "band", "base", "sill", "lintel", "column"],
         glass=("GlassGreenSmallSquare", ["single", "cross", "lit", "curtain"]),
         frame=Pal("#f7f3e6", "#c9c2a8", "#ffffff", "#6a7a55"),
         base=Pal("#9aa38c", "#747c66", "#b8c0a8", "#3e4536"),
         triangles=("GreenSmallTriangleBrick", ["BottomLeft", "BottomRight"])),
    dict(key="BrickWhite", prefix="BrickWhiteSmallSquare", tex="stucco", wall=WHITE, trim=WHITE_TRIM, pier="quoin",
         roles=["wall", "wall_b", "pier_left", "pier_right", "cornice", "cornice_left", "cornice_right", "band",
                "base", "sill", "column"],
         glass=("GlassWhiteSmallSquare", ["single", "cross", "lit", "curtain", "tall_top", "tall_bottom"]),
         frame=Pal("#5f7fa6", "#43607f", "#86a3c6", "#243750"), curtain="#d8c27a"),
    dict(key="BrickLab", prefix="BrickLabSmallSquare", tex="panel", wall=LAB, trim=LAB_TRIM, pier="plain",
         roles=["wall", "wall_b", "pier_left", "pier_right", "cornice", "band", "base", "vent", "sill"],
         glass=("GlassLabSmallSquare", ["single", "curtain", "lit", "cross"]),
         frame=Pal("#c5d1d6", "#93a3aa", "#eef5f7", "#4f5f66"), curtain="#7fe0d6",
         base=Pal("#8d9aa0", "#69767c", "#a9b5ba", "#39444a"),
         triangles=("LabSmallTriangleBrick", ["BottomLeft", "BottomRight", "TopLeft", "TopRight"])),
    dict(key="BrickRoad", prefix="BrickRoadSmallSquare", tex="concrete", wall=ROAD_CONCRETE, trim=ROAD_CONCRETE,
         pier="plain", roles=["road", "fill", "road_b", "fill_b", "edge_left", "edge_right"],
         extra="an embankment: road (asphalt on top, dashed line) or road_b (double yellow line) on the top "
               "row, concrete fill below, RoadSmallTriangleBrickTopLeft/TopRight as its ramps",
         triangles=("RoadSmallTriangleBrick", ["BottomLeft", "BottomRight", "TopLeft", "TopRight"])),
]

ROCK_FAMILIES = {
    "Rock": dict(key="Rock", tex="rock", wall=ROCK, trim=ROCK),
    "RockGreen": dict(key="RockGreen", tex="rock", wall=ROCK_GREEN, trim=ROCK_GREEN, moss="#4f8a2c"),
    "RockWhite": dict(key="RockWhite", tex="rock", wall=ROCK_WHITE, trim=ROCK_WHITE),
}
WOOD_FAMILY = dict(key="Wood", tex="shingle", wall=WOOD, trim=WOOD_DARK, roof=WOOD)


def draw_role(pic, fam, role, name, s=16):
    if role in ("wall", "fill"):
        wall(pic, fam, s, 0, name)
    elif role == "wall_b":
        wall(pic, fam, s, 1, name)
    elif role in ("wall_c", "fill_b"):
        wall(pic, fam, s, 2, name)
        chip_wall_variant(pic, fam, s, name, 2)
        if role == "fill_b":
            pic.circle(8, 8, 3.0, INK)
            pic.circle(8, 8, 2.2, "#2a2a30")
            pic.ellipse(8, 8.6, 1.6, 1.0, "#101014")
            pic.box(7.2, 11, 8.8, 16, "#6f7a5a", 0.55)
    elif role == "vent":
        wall(pic, fam, s, 0, name)
        vent(pic, fam, s)
    elif role == "pipe":
        wall(pic, fam, s, 0, name)
        downpipe(pic, s)
    elif role in ("pier_left", "pier_right", "edge_left", "edge_right"):
        wall(pic, fam, s, 0, name)
        pier(pic, fam, role.split("_")[1], s)
    elif role == "cornice":
        wall(pic, fam, s, 0, name)
        cornice_profile(pic, fam["trim"], s)
    elif role in ("cornice_left", "cornice_right"):
        side = role.split("_")[1]
        wall(pic, fam, s, 0, name)
        pier(pic, fam, side, s)
        cornice_profile(pic, fam["trim"], s)
        x = 0 if side == "left" else s - 1
        pic.box(x, 0, x + 1, 10.2, INK)
    elif role == "band":
        wall(pic, fam, s, 0, name)
        ledge(pic, 6, 10.4, fam["trim"], s)
    elif role == "base":
        plinth(pic, fam, s)
    elif role == "sill":
        wall(pic, fam, s, 0, name)
        sill(pic, fam, s)
    elif role == "lintel":
        wall(pic, fam, s, 0, name)
        lintel(pic, fam, s)
    elif role == "arch":
        wall(pic, fam, s, 0, name)
        arch(pic, fam, s)
    elif role == "column":
        wall(pic, fam, s, 0, name)
        column(pic, fam, s)
    elif role in ("road", "road_b"):
        wall(pic, fam, s, 0, name)
        road_top(pic, s, dashed=(role == "road"))
    else:
        raise ValueError(role)
    # no extra seam: every texture ends on its own half joints, so the pattern runs on unbroken


def road_top(pic, s=16, dashed=True):
    a = ASPHALT
    pic.box(0, 0, s, 7, INK)
    pic.box(0, 1, s, 6.2, a.base)
    pic.box(0, 1, s, 1.7, a.light)
    rnd = rng_for("asphalt", str(dashed))
    for _ in range(5):
        pic.circle(rnd.uniform(1, s - 1), rnd.uniform(2.2, 5.5), 0.35, a.shade, n=8)
    if dashed:
        pic.box(2, 3.2, 10, 4.2, "#f4f1e4")
    else:
        pic.box(0, 2.9, s, 3.6, "#f1c431")
        pic.box(0, 4.0, s, 4.7, "#f1c431")
    pic.box(0, 6.2, s, 7.0, ROAD_CONCRETE.light)   # kerb lip
    pic.box(0, 7.0, s, 8.0, INK, 0.35)
