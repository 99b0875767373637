#!/usr/bin/env python3
"""Writes the art of the playing screen's HUD, buttons and panels into assets/art/hud and its
catalogue assets/art/hud.json.

The same hand as the menus: their palette, outline and plate-and-lip buttons (the helpers come
from svgkit.screen), so the level screen and the menus read as one game. Sizes are logical
units; the panels have their registration point at their top left (the level screen slides them
by their left edge), the HUD's clips at theirs.
"""
from svgkit.files import Folder, write_catalogue
from svgkit.geometry import star_points
from svgkit.layers import clip, pic, stop_on_each, text
from svgkit.palette import (BLUE, BLUE_SHADE, CREAM, CREAM_SHADE, GREEN, GREEN_SHADE, INK, INK_TEXT, KAIJU, KAIJU_SHADE,
                            ORANGE, ORANGE_SHADE, PURPLE, PURPLE_SHADE, RED, RED_SHADE, YELLOW, YELLOW_SHADE)
from svgkit.screen import (bomb_icon, circle, ellipse, energy_icon, lock_icon, path, plate, poly, round_button, rrect,
                           thunder_icon)
from svgkit.shapes import num

OUT = Folder("hud")

TRACK = "#3b2a5e"      # the dark inside of a gauge
INSET = "#f7e6b8"      # a recess in a cream plate
GREY, GREY_SHADE = "#9a97ab", "#77748a"

# The six skins as the monster's art paints them: body class, tile colour and its shade.
SKINS = [
    ("HeroSprite", "#bfe8a6", "#8fc777"),
    ("HeroYellowSprite", "#ffe79a", "#f0c65a"),
    ("HeroPurpleSprite", "#d9c6f5", "#b49ae0"),
    ("HeroBlueSprite", "#bfe2fb", "#8cc3ea"),
    ("HeroRedSprite", "#ffc7bb", "#ec9a8a"),
    ("HeroRobotSprite", "#dfe5ec", "#b4c0cc"),
]


# ----------------------------------------------------------------------------- icons (centred on 0,0)

def monster_head(main, shade, eye="#ffffff", scale=1.0):
    """A little front-right view of the monster's head: the face of the energy gauge and the skin button."""
    s = scale

    def head(bottom):
        return (f"M{num(-11*s)},{num((bottom - 3)*s)} "
                f"C{num(-13*s)},{num(-4*s)} {num(-7*s)},{num(-12*s)} {num(2*s)},{num(-12*s)} "
                f"C{num(10*s)},{num(-12*s)} {num(14*s)},{num(-6*s)} {num(14*s)},{num(1*s)} "
                f"C{num(14*s)},{num((bottom - 3)*s)} {num(8*s)},{num(bottom*s)} {num(1*s)},{num(bottom*s)} "
                f"C{num(-5*s)},{num(bottom*s)} {num(-10*s)},{num(bottom*s)} {num(-11*s)},{num((bottom - 3)*s)} Z")

    spikes = (poly([(-9 * s, -6 * s), (-14 * s, -12 * s), (-6 * s, -10 * s)], ORANGE, INK, 1.8) +
              poly([(-3 * s, -11 * s), (-4 * s, -17 * s), (2 * s, -12 * s)], ORANGE, INK, 1.8))
    mouth = path(f"M{num(1*s)},{num(3*s)} Q{num(8*s)},{num(6*s)} {num(14*s)},{num(1*s)} "
                 f"Q{num(12*s)},{num(10*s)} {num(5*s)},{num(9*s)} Z", "#6b1434", INK, 1.5)
    teeth = (poly([(4 * s, 4.2 * s), (6.5 * s, 4.8 * s), (5.2 * s, 7 * s)], "#ffffff", None) +
             poly([(9 * s, 4.6 * s), (11.5 * s, 4 * s), (10.4 * s, 6.6 * s)], "#ffffff", None))
    return (spikes + path(head(11), shade, None) + path(head(8.5), main, None) + path(head(11), "none", INK, 2.2) +
            mouth + teeth +
            ellipse(4 * s, -4 * s, 3.6 * s, 4 * s, eye, INK, 1.6) + circle(5.2 * s, -3.4 * s, 1.7 * s, INK, None) +
            path(f"M{num(-1*s)},{num(-9.5*s)} L{num(8*s)},{num(-7.5*s)}", "none", INK, 2.2))


def pause_icon():
    return rrect(-6, -7, 4.5, 14, 1.2, "#ffffff", INK, 2) + rrect(1.5, -7, 4.5, 14, 1.2, "#ffffff", INK, 2)


def play_icon(x, y, size=7):
    return poly([(x - size * 0.6, y - size), (x + size, y), (x - size * 0.6, y + size)], "#ffffff", INK, 2)


def house_icon():
    return (poly([(-8, -1), (0, -8), (8, -1)], "#ffffff", INK, 2) +
            rrect(-5.5, -2, 11, 9, 1, "#ffffff", INK, 2) + rrect(-1.8, 2, 3.6, 5, 0.8, BLUE_SHADE, None))


def grid_icon():
    cells = ""
    for row in range(2):
        for col in range(2):
            cells += rrect(-7 + col * 7.5, -7 + row * 7.5, 6, 6, 1.2, "#ffffff", INK, 1.8)
    return cells


def fire_icon():
    outer = "M0,12 C-9,12 -11,4 -9,-1 C-8,2 -6,3 -5,2 C-7,-4 -3,-9 1,-12 C1,-7 5,-5 7,-8 C10,-3 11,3 9,7 C7,10 4,12 0,12 Z"
    inner = "M0,11 C-5,11 -6,6 -4,3 C-3,5 -1,5 -1,4 C-2,0 0,-3 2,-5 C2,-2 5,0 5,3 C6,7 4,11 0,11 Z"
    return path(outer, ORANGE, INK, 2.2) + path(inner, YELLOW, None)


# ----------------------------------------------------------------------------- HUD

def hud(cat):
    # The gauge's face: frame 1 the monster at ease, frame 2 the warning of low energy.
    face = OUT.picture("energy_face.svg", 32, 32, round_button(16, 16, 14.5, YELLOW, YELLOW_SHADE) +
                 f'<g transform="translate(15,17.5) scale(0.85)">{monster_head(KAIJU, KAIJU_SHADE)}</g>')
    warn = OUT.picture("energy_face_warning.svg", 32, 32, round_button(16, 16, 14.5, RED, RED_SHADE) +
                 f'<g transform="translate(13,18) scale(0.8)">{monster_head(KAIJU, KAIJU_SHADE, "#ffd6d6")}</g>' +
                 rrect(23, 6, 4.4, 10, 2, "#ffffff", INK, 1.5) + circle(25.2, 20, 2.1, "#ffffff", INK, 1.3))
    cat["HudEnergyIcon"] = {"frames": 2, "layers": [pic(face, frames=1), pic(warn, frames=2)],
                            "actions": stop_on_each(2)}

    # The bars are 77 units long; each shows through a mask of its own size (the HUD slides the
    # masks, so the bars' own ends never move).
    energy = OUT.picture("energy_bar.svg", 77, 10, rrect(0, 0, 77, 10, 0, GREEN_SHADE, None) +
                   rrect(0, 0, 77, 7, 0, GREEN, None) + rrect(0, 1.5, 77, 1.8, 0, "#8ee08f", None))
    hurt = OUT.picture("hurt_bar.svg", 77, 10,
                       rrect(0, 0, 77, 10, 0, RED_SHADE, None) + rrect(0, 0, 77, 7, 0, "#ff8a6a", None))
    cat["HudEnergyBar"] = {"frames": 1, "layers": [pic(energy)]}
    cat["HudHurtBar"] = {"frames": 1, "layers": [pic(hurt)]}

    digits = []
    for value in range(10):
        digits.append(text(str(value), 0, -1, 9, 14, 15, INK_TEXT, frames=value + 1))
    cat["HudDigit"] = {"frames": 10, "layers": digits, "actions": stop_on_each(10)}

    # The points: eight digits, the most significant (digit8) on the left.
    points = [pic(OUT.picture("points_inset.svg", 80, 15, rrect(0.75, 0.75, 78.5, 13.5, 4, INSET, CREAM_SHADE, 1.5)))]
    for i in range(8):
        points.append(clip("HudDigit", 4 + i * 9, 1, name=f"digit{8 - i}", pose=1))
    cat["HudPointsBar"] = {"frames": 1, "layers": points}

    # `panels` is laid out so that the bars start at x 2: full with their masks at x 2, empty at -75.
    track = OUT.picture("energy_track.svg", 81, 14, rrect(1, 1, 79, 12, 3, TRACK, INK, 2))
    gloss = OUT.picture("energy_gloss.svg", 77, 10,
                        rrect(0, 0, 77, 2.2, 0, "#ffffff", None, extra=' fill-opacity="0.35"'))
    cat["HudPanels"] = {"frames": 1, "layers": [
        pic(track, 0, 0),
        clip("HudHurtBar", 2, 2, name="hurtBar"),
        clip("HudEnergyBar", 2, 2, name="energyBar"),
        pic(gloss, 2, 2, mouse=False),
        {"rect": {"width": 77, "height": 10, "color": "#000000"}, "x": 2, "y": 2, "alpha": 0, "mouse": False,
         "name": "hurtBarMask"},
        {"rect": {"width": 77, "height": 10, "color": "#000000"}, "x": 2, "y": 2, "alpha": 0, "mouse": False,
         "name": "energyBarMask"},
        clip("HudPointsBar", 0, 17, name="pointsBar"),
        clip("HudEnergyIcon", -36, 0, name="icon", pose=1),
    ]}
    backing = OUT.picture("hud_plate.svg", 126, 38, plate(1.5, 1.5, 123, 35, 10, CREAM, CREAM_SHADE, 2.5, 3.5))
    cat["HudSprite"] = {"frames": 1, "layers": [pic(backing), clip("HudPanels", 40, 4, name="panels")]}


# ----------------------------------------------------------------------------- power-up slot

def slot(cat):
    size = 38
    socket = OUT.picture("slot_socket.svg", size, size,
                   plate(1.5, 1.5, size - 3, size - 3, 10, CREAM, CREAM_SHADE, 2.5, 3.5) +
                   rrect(6, 5.5, size - 12, size - 15, 7, TRACK, INK, 1.8) +
                   poly(star_points(size / 2, 18.5, 6, 2.6, 4), "#524273", None))
    cat["SlotPowerUpButton"] = {"frames": 1, "layers": [pic(socket)]}

    icons = []
    for frame, drawing in enumerate([bomb_icon(), energy_icon(), thunder_icon(), fire_icon()], start=1):
        picture = OUT.picture(f"power_up_{frame}.svg", 30, 30, f'<g transform="translate(15,15)">{drawing}</g>')
        icons.append(pic(picture, -15, -15, frames=frame))
    cat["SlotPowerUpIcon"] = {"frames": 4, "layers": icons, "actions": stop_on_each(4)}

    badge = OUT.picture("slot_uses_badge.svg", 22, 15, plate(1, 1, 20, 13, 6, PURPLE, PURPLE_SHADE, 1.8, 2.5))
    amounts = [pic(badge, 0, 0)]
    for uses in range(5):
        amounts.append(text(f"x{uses}", 0, 0, 22, 13, 13, 0xFFFFFF, outline=1.5, frames=uses + 1))
    cat["SlotPowerUpAmount"] = {"frames": 5, "layers": amounts, "actions": stop_on_each(5)}

    # The hint: a pointing hand that taps toward the slot on its left.
    hand = OUT.picture("hint_hand.svg", 34, 22, '<g transform="translate(34,0) scale(-1,1)">' +
                 path("M3,11 C3,7 6,6 9,6 L22,6 C24,6 25,8 23,9.5 L14,9.5 L30,9.5 C32.5,9.5 32.5,13 30,13 "
                      "L27,13 C29,13 29,16 27,16 L25,16 C27,16 27,19 25,19 L12,19 C6,19 3,16 3,11 Z",
                      "#ffffff", INK, 2) +
                 path("M3,11 C3,7 6,6 9,6", "none", INK, 2) + "</g>")
    bubble = OUT.picture("hint_bubble.svg", 36, 16, plate(1, 1, 34, 14, 6, YELLOW, YELLOW_SHADE, 1.8, 2.5))
    tap = [{"frame": 1, "x": 0, "tween": True}, {"frame": 8, "x": -5, "tween": True}, {"frame": 10, "x": -5, "tween": True},
           {"frame": 16, "x": 0, "tween": True}, {"frame": 24, "x": 0}]
    cat["SlotClickHint"] = {"frames": 24, "layers": [
        pic(hand, 0, 0, keys=[dict(k, y=0) for k in tap]),
        pic(bubble, 36, -1),
        text("TAP!", 36, -1, 36, 14, 13, INK_TEXT),
    ]}

    half = size / 2
    cat["SlotSymbol"] = {"frames": 1, "layers": [
        clip("SlotPowerUpButton", -half, 0, name="powerUpButton"),
        clip("SlotPowerUpIcon", 0, 17, name="power_up_icon", pose=1, mouse=False),
        clip("SlotPowerUpAmount", half - 12, size - 12, name="powerUpAmount", pose=1, mouse=False),
        clip("SlotClickHint", half + 4, 10, name="clickImage", mouse=False),
    ]}


# ----------------------------------------------------------------------------- pause and skin buttons

def sound_hud(cat):
    pause = OUT.picture("button_pause.svg", 36, 36, round_button(18, 18, 16, ORANGE, ORANGE_SHADE) +
                  f'<g transform="translate(18,16.5)">{pause_icon()}</g>')
    kaiju = OUT.picture("button_kaiju.svg", 36, 36, round_button(18, 18, 16, PURPLE, PURPLE_SHADE) +
                  f'<g transform="translate(16,18.5) scale(0.78)">{monster_head(KAIJU, KAIJU_SHADE)}</g>')
    cat["PauseButtonArt"] = {"frames": 1, "layers": [pic(pause)]}
    cat["KaijuButtonArt"] = {"frames": 1, "layers": [pic(kaiju)]}
    # An empty rectangle below the buttons gives the bar its width: a margin on the right.
    cat["SoundHudSprite"] = {"frames": 1, "layers": [
        {"rect": {"width": 84, "height": 44, "color": "#000000"}, "alpha": 0, "mouse": False},
        clip("KaijuButtonArt", 2, 4, name="kaijuButton"),
        clip("PauseButtonArt", 42, 4, name="pauseButton"),
    ]}


# ----------------------------------------------------------------------------- panels

def wide_button(cat, name, width, height, main, shade, label, icon="", label_x=0, size=24):
    picture = OUT.picture(name + ".svg", width, height,
                          plate(1.5, 1.5, width - 3, height - 3, 12, main, shade, 3) + icon)
    cat[name] = {"frames": 1, "layers": [
        pic(picture), text(label, label_x, 3, width - label_x, height - 8, size, 0xFFFFFF, outline=2)]}


def pause_panel(cat):
    pw, ph = 224, 158
    card = OUT.picture("pause_card.svg", pw, ph,
                 plate(2, 2, pw - 4, ph - 4, 16, CREAM, CREAM_SHADE, 3.5, 6) +
                 rrect(14, 50, pw - 28, 1.5, 0.75, CREAM_SHADE, None) +
                 f'<g transform="translate(34,26) scale(0.95)">{monster_head(KAIJU, KAIJU_SHADE)}</g>' +
                 path("M44,12 L50,12 L44,18 L50,18", "none", PURPLE, 1.8) +
                 path("M52,6 L56,6 L52,10 L56,10", "none", PURPLE, 1.5))
    wide_button(cat, "PauseContinueButton", 168, 36, GREEN, GREEN_SHADE, "CONTINUE", play_icon(22, 16.5), 22, 27)
    wide_button(cat, "PauseTitleButton", 94, 32, BLUE, BLUE_SHADE, "TITLE",
                f'<g transform="translate(17,14.5)">{house_icon()}</g>', 22, 22)
    wide_button(cat, "PauseLevelsButton", 94, 32, ORANGE, ORANGE_SHADE, "LEVELS",
                f'<g transform="translate(17,14.5)">{grid_icon()}</g>', 24, 22)
    cat["PausePanel"] = {"frames": 1, "layers": [
        pic(card),
        text("PAUSED", 0, 8, pw, 38, 38, INK_TEXT),
        clip("PauseContinueButton", (pw - 168) / 2, 62, name="continueButton"),
        clip("PauseTitleButton", 16, 110, name="backToTitleButton"),
        clip("PauseLevelsButton", pw - 16 - 94, 110, name="levelSelectionButton"),
    ]}


def skin_tile(name, width, height, main, shade):
    return OUT.picture(name, width, height, plate(1.5, 1.5, width - 3, height - 3, 10, main, shade, 2.5, 4) +
                 ellipse(width / 2, height - 10, width * 0.32, 4, shade, None))


def kaiju_panel(cat):
    cols, tile_w, tile_h, gap = 3, 88, 62, 6
    pw = 12 * 2 + cols * tile_w + (cols - 1) * gap
    top = 46
    ph = top + 2 * tile_h + gap + 14
    card = OUT.picture("kaiju_card.svg", pw, ph, plate(2, 2, pw - 4, ph - 4, 16, CREAM, CREAM_SHADE, 3.5, 6))
    locked = OUT.picture("kaiju_tile_locked.svg", tile_w, tile_h,
                   plate(1.5, 1.5, tile_w - 3, tile_h - 3, 10, GREY, GREY_SHADE, 2.5, 4) +
                   f'<g transform="translate({tile_w / 2},{tile_h / 2 + 2}) scale(1.2)">{lock_icon()}</g>')
    layers = [pic(card), text("CHOOSE YOUR MONSTER", 0, 9, pw, 32, 30, INK_TEXT)]
    buttons = []
    for index, (body, main, shade) in enumerate(SKINS):
        x = 12 + (index % cols) * (tile_w + gap)
        y = top + (index // cols) * (tile_h + gap)
        layers.append(pic(locked, x, y))
        tile = skin_tile(f"kaiju_tile_{index + 1}.svg", tile_w, tile_h, main, shade)
        cat[f"KaijuSkinButton{index + 1}"] = {"frames": 1, "layers": [
            pic(tile),
            # The body's origin is its trunk; the whole figure is about 261 x 212 around it.
            clip(body, 49, 44, scale=0.235, mouse=False),
        ]}
        buttons.append(clip(f"KaijuSkinButton{index + 1}", x, y, name=f"kaijuButton{index + 1}"))
    cat["KaijuPanel"] = {"frames": 1, "layers": layers + buttons}


def level_complete_panel(cat):
    pw, ph = 262, 124
    bar_x, bar_y = 22, 66
    title_x, title_w = 12, 168
    steps = [24, 56, 90, 118]
    card = OUT.picture("complete_card.svg", pw, ph,
                 plate(2, 2, pw - 4, ph - 4, 16, CREAM, CREAM_SHADE, 3.5, 6) +
                 rrect(bar_x - 5, bar_y - 5, 128, 20, 8, TRACK, INK, 2.5) +
                 # The reward at the end of the streak: a mystery monster.
                 circle(214, 66, 31, INSET, INK, 2.5) +
                 f'<g transform="translate(212,70) scale(1.9)">{monster_head("#c9c2d8", "#a9a1bf", "#e6e1ef")}</g>' +
                 circle(232, 44, 9, PURPLE, INK, 2) +
                 path("M229,41.5 C229,38 235,38 235,41.5 C235,43.5 232,43.5 232,46", "none", "#ffffff", 2) +
                 circle(232, 49, 1.2, "#ffffff", None))
    fill = OUT.picture("streak_fill.svg", 118, 10, rrect(0, 0, 118, 10, 0, YELLOW_SHADE, None) +
                 rrect(0, 0, 118, 7, 0, YELLOW, None) + rrect(0, 1.5, 118, 1.8, 0, "#fff0a8", None))
    cat["StreakBarFill"] = {"frames": 1, "layers": [pic(fill)]}
    marks = OUT.picture("streak_marks.svg", 130, 40, "".join(
        poly(star_points(6 + s, 9, 7.5, 3.4, 5), "#ffffff" if i < 3 else ORANGE, INK, 2)
        for i, s in enumerate(steps)))

    unlocked = []
    burst = OUT.picture("unlock_burst.svg", 84, 84, poly(star_points(42, 42, 41, 29, 14), YELLOW, INK, 2.5) +
                  circle(42, 42, 27, "#fff7d6", INK, 2))
    ribbon = OUT.picture("unlock_ribbon.svg", 88, 22, poly([(2, 3), (86, 3), (80, 11), (86, 19), (2, 19), (8, 11)],
                                                     RED, INK, 2.2))
    for frame, (body, _main, _shade) in enumerate(SKINS[1:], start=1):
        unlocked.append(clip(body, 2, 11, scale=0.18, frames=frame, mouse=False))
    cat["SkinUnlockedBadge"] = {"frames": 5, "layers": [pic(burst, -42, -42)] + unlocked + [
        pic(ribbon, -44, 26), text("NEW MONSTER!", -44, 28, 88, 16, 16, 0xFFFFFF, outline=1.5)],
        "actions": stop_on_each(5)}

    cat["LevelCompletePanel"] = {"frames": 1, "layers": [
        pic(card),
        text("LEVEL COMPLETE!", title_x, 9, title_w, 32, 30, INK_TEXT, name="title"),
        text("WIN STREAK", bar_x - 2, 44, 110, 14, 14, 0x6344A8),
        clip("StreakBarFill", bar_x, bar_y, name="bar"),
        pic(marks, bar_x - 6, bar_y - 4, mouse=False, name="marks"),
        # In the title's field and font, so it keeps the title's margins.
        text("4 WINS IN A ROW: A NEW MONSTER!", title_x, 90, title_w, 14, 13, 0x6344A8, name="caption"),
        clip("SkinUnlockedBadge", 214, 62, name="skinUnlocked", pose=1),
    ]}


def white_veil(cat):
    # Fades in over frames 1 to 7 and holds; play() fades it out over 8 to 13, where it stops.
    cat["WhiteHudPanel"] = {"frames": 13, "layers": [
        {"rect": {"width": 100, "height": 100, "color": "#ffffff"}, "keys": [
            {"frame": 1, "alpha": 0, "tween": True}, {"frame": 7, "alpha": 0.55},
            {"frame": 8, "alpha": 0.55, "tween": True}, {"frame": 13, "alpha": 0}]},
    ], "actions": {"7": "stop", "13": "stop"}}


def main():
    OUT.clear()
    cat = {"// written by tools/make_hud_art.py": "edit the script, not this file"}
    hud(cat)
    slot(cat)
    sound_hud(cat)
    pause_panel(cat)
    kaiju_panel(cat)
    level_complete_panel(cat)
    white_veil(cat)
    write_catalogue("hud.json", cat)


if __name__ == "__main__":
    main()
