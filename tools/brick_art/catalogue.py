"""Writing the bricks' pictures and assets/art/bricks.json."""
from svgkit.files import Folder, write_catalogue
from svgkit.layers import stop_on_each
from svgkit.polygon_pic import PolygonPic
from .basements import BASEMENT_NAMES, basement
from .diamond import sparkle_pic
from .families import FAMILIES
from .metal import hurt_arcs
from .odds import wrong_texture
from .symbols import EXPECTED_COUNTS, SYMBOLS, render, shape_of
from .tnt import fuse_spark

OUT = Folder("bricks")


def glint(frames, spots):
    layers = []
    for (x, y, start, size) in spots:
        keys = [{"frame": start, "scaleX": 0.1, "scaleY": 0.1, "alpha": 0, "rotation": 0, "tween": True},
                {"frame": start + 4, "scaleX": size, "scaleY": size, "alpha": 1, "rotation": 45, "tween": True},
                {"frame": start + 9, "scaleX": 0.1, "scaleY": 0.1, "alpha": 0, "rotation": 90}]
        layers.append({"clip": "BrickFxSparkle", "x": x, "y": y, "alpha": 0, "scaleX": 0.1, "scaleY": 0.1,
                       "keys": keys, "mouse": False})
    return {"frames": frames, "layers": layers}


def family_notes():
    notes = {
        "// about": "Brick symbols: frame 1 intact, frame 2 damaged; each stops on its frame. Pictures are "
                    "centred on the registration point. Symbol N of a facade family is role N below. Roles: "
                    "wall/wall_b/wall_c plain walls (tile freely); vent, pipe: wall with a vent or downpipe; "
                    "pier_left/pier_right: the building's corner columns; cornice (+ _left/_right ends): the top "
                    "row; band: a floor ledge; base: the plinth row on the ground; sill: under a window; lintel, "
                    "arch: over a window; column: a pilaster, stacks vertically. Windows: single, cross, lit sit "
                    "inside a wall; curtain tiles edge to edge into large glass walls; tall_top over tall_bottom "
                    "makes one tall window.",
        "// basements": "Basement pieces are 16 wide and 48 tall, registration at the top-left corner: place "
                        "them at y = ground - 16 on the 16 px lattice, piece 1 at the left end, piece 2 under "
                        "every column between, piece 3 at the right end (ends may stand one column outside the "
                        "bricks). The top 16 px stand behind the lowest brick row.",
    }
    for fam in FAMILIES:
        text = ", ".join(f"{i + 1} {r}" for i, r in enumerate(fam["roles"]))
        if "glass" in fam:
            prefix, kinds = fam["glass"]
            text += f"; windows {prefix}: " + ", ".join(f"{i + 1} {k}" for i, k in enumerate(kinds))
        if "extra" in fam:
            text += "; " + fam["extra"]
        notes[f"// {fam['prefix']}"] = text
    family_names = {f"{fam['prefix']}{i + 1}" for fam in FAMILIES for i in range(len(fam["roles"]))}
    family_names |= {f"{fam['glass'][0]}{i + 1}" for fam in FAMILIES if "glass" in fam
                     for i in range(len(fam["glass"][1]))}
    notes["// other bricks"] = "; ".join(f"{n}: {e['note']}" for n, e in SYMBOLS.items() if n not in family_names)
    notes["// triangles"] = ("a triangle symbol is named after the corner of its cell that it leaves empty: TopLeft "
                             "and TopRight fill below their slope (roof sides, ramps), BottomLeft and BottomRight "
                             "fill above it (eaves, overhangs)")
    return notes


def check_counts():
    counts = {}
    for e in SYMBOLS.values():
        shapes = counts.setdefault(e["material"], {})
        shapes[shape_of(e)] = shapes.get(shape_of(e), 0) + 1
    if counts != EXPECTED_COUNTS or len(SYMBOLS) != 176:
        raise SystemExit(f"brick symbols do not match the catalogue's table: {counts}")


def main():
    check_counts()
    OUT.clear()
    catalogue = family_notes()

    def write(file_name, pic):
        return OUT.write(file_name, pic.svg())

    for name in SYMBOLS:
        e = SYMBOLS[name]
        s = e["size"]
        pictures = [write(f"{name}_intact.svg", render(name, 1)), write(f"{name}_damaged.svg", render(name, 2))]
        layers = [{"sequence": {"pictures": pictures, "x": -s // 2, "y": -s // 2}}]
        if e["fx"]:
            fx_name, fx_x, fx_y = e["fx"]
            layer = {"clip": fx_name, "x": fx_x, "y": fx_y, "mouse": False}
            if e["fx_frames"]:
                layer["frames"] = e["fx_frames"]
            layers.append(layer)
        catalogue[name] = {"frames": 2, "layers": layers, "actions": stop_on_each(2)}

    wrong = [write(f"WrongTexture_{i}.svg", _wrong(i)) for i in (1, 2)]
    catalogue["WrongTexture"] = {"frames": 2, "layers": [{"sequence": {"pictures": wrong, "x": -8, "y": -8}}],
                                 "actions": stop_on_each(2)}

    # the little animations that live inside some bricks
    catalogue["BrickFxSparkle"] = {"frames": 1, "layers": [{"picture": write("fx_sparkle.svg", sparkle_pic()),
                                                            "x": -3, "y": -3, "mouse": False}]}
    catalogue["BrickFxGlintSmall"] = glint(48, [(-3.5, -3.5, 1, 0.9), (3.5, 2.5, 17, 0.7), (-1, 4, 33, 0.6)])
    catalogue["BrickFxGlintOre"] = glint(48, [(-2.8, -2.6, 1, 0.8), (3.2, 1.6, 21, 0.8), (-3.4, 4.0, 35, 0.5)])
    catalogue["BrickFxGlintBig"] = glint(40, [(-8, -8, 1, 1.4), (7, 5, 12, 1.1), (-4, 9, 25, 0.9), (9, -9, 31, 0.8)])
    arcs = [write(f"fx_hurt_arcs_{i}.svg", hurt_arcs(i)) for i in range(1, 5)]
    catalogue["BrickFxHurtArcs"] = {"frames": 8, "layers": [{"sequence": {"pictures": arcs, "each": 2,
                                                                          "mouse": False}}]}
    sparks = [write(f"fx_fuse_spark_{i}.svg", fuse_spark(i)) for i in range(1, 5)]
    catalogue["BrickFxFuseSpark"] = {"frames": 4, "layers": [{"sequence": {"pictures": sparks, "x": -4, "y": -4,
                                                                           "mouse": False}}]}

    for name, key, part in BASEMENT_NAMES:
        pic = write(f"basement_{key.lower()}_{part}.svg", basement(key, part))
        catalogue[name] = {"frames": 1, "layers": [{"picture": pic}]}

    write_catalogue("bricks.json", catalogue)


def _wrong(frame):
    pic = PolygonPic(16, 16)
    wrong_texture(pic, frame)
    return pic


if __name__ == "__main__":
    main()
