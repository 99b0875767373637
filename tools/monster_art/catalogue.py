"""The monster's clip classes, and writing them into assets/art/monster.json."""
from svgkit.files import write_catalogue
from svgkit.layers import stops
from .animation import Part, animated_layer
from .body import draw_dizzy_star, draw_dust, draw_eye, draw_hit, draw_pupil, draw_roar_wave
from .drawing import OUT
from .limbs import (ELBOW_LOOKS, FIST_LOOKS, draw_elbow_back, draw_elbow_cap, draw_elbow_spike, draw_fist, draw_flash,
                    draw_forearm, draw_magnet_wave, draw_upper_arm)
from .motion import (Rig, body_layers, check_eye, defeat_parts, dizzy_stars, dust_puffs, roar_eye_offset, roar_parts,
                     roar_waves, stand_parts)
from .rig import BLINK_FRAMES, DEFEAT_FRAMES, EYE_AT, HIT_AT, PUPIL_X, ROAR_FRAMES, STAND_FRAMES
from .skins import SKINS


def centred(part_track, picture, first, last):
    return animated_layer({"picture": picture.path}, Part((0.0, 0.0), None, part_track), (picture.x, picture.y),
                          first, last)


def body_classes(skin, catalogue, shared):
    rig = Rig(skin)
    stem = skin.body[:-len("Sprite")]
    names = {k: stem + k for k in ("Poses", "Stand", "Roar", "Defeat", "Eye", "Pupil")}

    parts = stand_parts()
    heads = [("head_calm", (1, STAND_FRAMES))]
    check_eye(rig, parts, STAND_FRAMES, lambda f: "head_calm", lambda f: (0.0, 0.0), names["Stand"])
    catalogue[names["Stand"]] = {
        "frames": STAND_FRAMES,
        "layers": body_layers(rig, parts, STAND_FRAMES, heads, [("tongue", (1, STAND_FRAMES))]),
    }

    parts = roar_parts()
    roar_head = lambda f: "head_roar" if 5 <= f <= 31 else "head_calm"
    heads = [("head_calm", (1, 4)), ("head_roar", (5, 31)), ("head_calm", (32, ROAR_FRAMES))]
    check_eye(rig, parts, ROAR_FRAMES, roar_head, roar_eye_offset, names["Roar"])
    catalogue[names["Roar"]] = {
        "frames": ROAR_FRAMES,
        "layers": body_layers(rig, parts, ROAR_FRAMES, heads, [("tongue", (1, ROAR_FRAMES))])
        + roar_waves(shared["roar_wave"]),
        "actions": stops(ROAR_FRAMES),
    }

    parts = defeat_parts()
    heads = [("head_ko", (1, DEFEAT_FRAMES))]
    check_eye(rig, parts, DEFEAT_FRAMES, lambda f: "head_ko", lambda f: (0.0, 0.0), names["Defeat"])
    catalogue[names["Defeat"]] = {
        "frames": DEFEAT_FRAMES,
        "layers": body_layers(rig, parts, DEFEAT_FRAMES, heads,
                              [("tongue", (1, 3)), ("tongue_out", (4, DEFEAT_FRAMES))])
        + dust_puffs(shared["dust"]) + dizzy_stars(shared["dizzy_star"], parts["head"]),
        "actions": stops(DEFEAT_FRAMES),
    }

    catalogue[names["Poses"]] = {
        "// frames": "1 standing (also walking), 2 defeat, 3 roar; each holds its animation in gfxHandle",
        "frames": 3,
        "layers": [{"clip": names["Stand"], "name": "gfxHandle", "frames": 1},
                   {"clip": names["Defeat"], "name": "gfxHandle", "frames": 2},
                   {"clip": names["Roar"], "name": "gfxHandle", "frames": 3}],
        "actions": stops(1, 2, 3),
    }

    white = draw_eye(skin, None)
    half = draw_eye(skin, "half")
    closed = draw_eye(skin, "closed")
    catalogue[names["Eye"]] = {
        "frames": BLINK_FRAMES,
        "layers": [white.layer(),
                   {"clip": names["Pupil"], "name": "eye", "x": PUPIL_X, "y": -1},
                   half.layer(frames=[92, 93]), closed.layer(frames=[94, 95]), half.layer(frames=[96, 97])],
    }
    pupil = draw_pupil(skin)
    catalogue[names["Pupil"]] = {"frames": 1, "layers": [pupil.layer()]}

    catalogue[skin.body] = {
        "// origin": "the trunk's centre; faces right",
        "frames": 1,
        "layers": [{"clip": names["Eye"], "name": "eye", "x": EYE_AT[0], "y": EYE_AT[1]},
                   {"clip": names["Poses"], "name": "gfxHandle"},
                   {"clip": "HeroHitMark", "name": "hit", "x": HIT_AT[0], "y": HIT_AT[1], "visible": False}],
    }

    upper = draw_upper_arm(skin)
    fore = draw_forearm(skin)
    catalogue[f"Arm1{skin.arm}Sprite"] = {
        "// origin": "the upper arm box's centre; shoulder at (0, -28.8), elbow at (0, 48)",
        "frames": 1, "layers": [upper.layer()]}
    catalogue[f"Arm2{skin.arm}Sprite"] = {
        "// origin": "the forearm box's centre; elbow at (0, -28.8), wrist at (0, 57.6)",
        "frames": 1, "layers": [fore.layer()]}


def change_animation(flash):
    """Frames 1 to 10: a flash that swells to hide the fist on 5 (where it holds while the power
    changes), then bursts and fades out by 10 (where it holds); frame 1 shows nothing."""
    def track(f):
        if f <= 5:
            t = (f - 2) / 3
            return {"sx": 0.35 + 0.75 * t, "sy": 0.35 + 0.75 * t, "alpha": 0.7 + 0.3 * t, "rotation": 12 * t}
        t = (f - 5) / 4
        return {"sx": 1.1 + 0.5 * t, "sy": 1.1 + 0.5 * t, "alpha": max(0.0, 1 - t), "rotation": 12 + 14 * t}
    return {"frames": 10, "layers": [centred(track, flash, 2, 9)], "actions": stops(5, 10)}


def shared_classes(catalogue, shared):
    hit = draw_hit()
    catalogue["HeroHitMark"] = {
        "frames": 4,
        "layers": [centred(lambda f: {"rotation": (f - 1) * 21.0, "sx": (1.0, 1.15, 0.92, 1.08)[f - 1],
                                      "sy": (1.0, 1.15, 0.92, 1.08)[f - 1]}, hit, 1, 4)],
    }

    fist = {power: draw_fist(power) for power in FIST_LOOKS}
    catalogue["FistSprite"] = {
        "// frames": "1 no power, 2 bomb, 3 thunder, 4 magnet; origin at the fist's centre, wrist toward -y",
        "frames": 4,
        "layers": [fist[power].layer(frames=n) for n, power in enumerate(FIST_LOOKS, start=1)]
        + [{"clip": "FistMagnetAnim", "name": "magnet", "frames": 4},
           {"clip": "FistChangeAnim", "name": "gfxHandle"}],
        "actions": stops(1, 2, 3, 4),
    }
    catalogue["FistChangeAnim"] = change_animation(draw_flash(40, "fist_flash.svg"))
    magnet = draw_magnet_wave()
    waves = []
    for k in range(3):
        def track(f, k=k):
            t = ((f - 1 + 4 * k) % 12) / 12
            return {"dx": 0.0, "dy": 40 + 34 * t, "sx": 0.7 + 0.8 * t, "sy": 0.7 + 0.8 * t,
                    "alpha": min(1.0, 4 * t) * (1 - t)}
        waves.append(centred(track, magnet, 1, 12))
    catalogue["FistMagnetAnim"] = {"frames": 12, "layers": waves}

    spikes = {power: draw_elbow_spike(power) for power in ELBOW_LOOKS}
    catalogue["ElbowSprite"] = {
        "// origin": "the elbow knob's centre; +x runs from the upper arm toward the forearm, +y is the "
                     "elbow's outer side (the code pushes gfxHandle that way)",
        "frames": 1,
        "layers": [{"clip": "ElbowPowerLooks", "name": "gfxHandle"}, draw_elbow_cap().layer()],
    }
    catalogue["ElbowPowerLooks"] = {
        "// frames": "1 no power, 2 bomb, 3 thunder, 4 magnet",
        "frames": 4,
        "layers": [spikes[power].layer(frames=n) for n, power in enumerate(ELBOW_LOOKS, start=1)]
        + [{"clip": "ElbowChangeAnim", "name": "gfxHandle"}],
        "actions": stops(1, 2, 3, 4),
    }
    catalogue["ElbowChangeAnim"] = change_animation(draw_flash(26, "elbow_flash.svg"))
    catalogue["ElbowBackSprite"] = {"frames": 1, "layers": [{"clip": "ElbowBackLooks", "name": "gfxHandle"}]}
    catalogue["ElbowBackLooks"] = {"frames": 1, "layers": [draw_elbow_back().layer()]}


def main():
    OUT.clear()
    shared = {"roar_wave": draw_roar_wave(), "dust": draw_dust(), "dizzy_star": draw_dizzy_star()}
    catalogue = {"// generated": "by tools/make_monster_art.py: edit the script, not this file"}
    shared_classes(catalogue, shared)
    for skin in SKINS:
        body_classes(skin, catalogue, shared)
    write_catalogue("monster.json", catalogue, compact=True)


if __name__ == "__main__":
    main()
