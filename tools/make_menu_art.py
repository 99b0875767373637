#!/usr/bin/env python3
"""Writes the art of the menu screens into assets/art/menus and its catalogue assets/art/menus.json.

House style: bold dark outlines, flat colours with one shade, readable silhouettes. Sizes are
logical units; every screen lays out for logical screens from 320x240 to 533x270.
Words are text layers of the catalogue (the SVG reader draws no <text>).
"""
import math
import random

from svgkit.files import Folder, write_catalogue
from svgkit.geometry import star_points
from svgkit.layers import clip, pic, text
from svgkit.palette import (BELLY, BELLY_SHADE, BLUE, BLUE_SHADE, BONE, CREAM, CREAM_SHADE, GREEN, GREEN_SHADE, INK,
                            INK_TEXT, KAIJU, KAIJU_SHADE, ORANGE, ORANGE_SHADE, PURPLE, PURPLE_SHADE, RED, RED_SHADE,
                            YELLOW, YELLOW_SHADE)
from svgkit.screen import circle, ellipse, lock_icon, path, plate, poly, round_button, rrect
from svgkit.shapes import num

OUT = Folder("menus")


# ----------------------------------------------------------------------------- icons (centred on 0,0)

def gear_icon(r=9.0):
    teeth = 8
    points = []
    for i in range(teeth * 4):
        angle = math.radians(i * 360.0 / (teeth * 4) + 360.0 / (teeth * 8))
        radius = r if (i % 4) in (0, 1) else r * 0.72
        points.append((radius * math.cos(angle), radius * math.sin(angle)))
    return poly(points, "#ffffff", INK, 2) + circle(0, 0, r * 0.32, BLUE_SHADE, INK, 2)


def trophy_icon():
    cup = "M-7,-8 L7,-8 L6,-1 C5,3 2,4 0,4 C-2,4 -5,3 -6,-1 Z"
    handles = ('<path d="M-7,-6 C-11,-6 -11,0 -6,0" fill="none" stroke="#1d1433" stroke-width="2"/>'
               '<path d="M7,-6 C11,-6 11,0 6,0" fill="none" stroke="#1d1433" stroke-width="2"/>')
    return (handles + path(cup, YELLOW, INK, 2) +
            rrect(-2, 4, 4, 3, 0.5, YELLOW_SHADE, INK, 1.5) + rrect(-6, 7, 12, 3.5, 1, YELLOW, INK, 2))


def person_icon():
    return (circle(0, -4, 4.2, "#ffffff", INK, 2) +
            path("M-8,9 C-8,2 -4,0.5 0,0.5 C4,0.5 8,2 8,9 Z", "#ffffff", INK, 2))


def speaker_icon(on):
    body = poly([(-9, -3.5), (-4.5, -3.5), (1, -8.5), (1, 8.5), (-4.5, 3.5), (-9, 3.5)], "#ffffff", INK, 2)
    if on:
        waves = ('<path d="M4,-4 C6.5,-2 6.5,2 4,4" fill="none" stroke="#1d1433" stroke-width="2.2" stroke-linecap="round"/>'
                 '<path d="M6.5,-7.5 C11,-4 11,4 6.5,7.5" fill="none" stroke="#1d1433" stroke-width="2.2" stroke-linecap="round"/>')
    else:
        waves = ('<path d="M4.5,-4.5 L11,4.5 M11,-4.5 L4.5,4.5" fill="none" stroke="#1d1433" stroke-width="2.6" '
                 'stroke-linecap="round"/>')
    return body + waves


# ----------------------------------------------------------------------------- logo screen

def logo_screen(cat):
    cat["LogoBackground"] = {"frames": 1, "layers": [pic(OUT.picture("logo_background.svg", 100, 100,
                                                                '<rect width="100" height="100" fill="#ffffff"/>'))]}

    # The studio's badge: a shield with a bold V, centred on the registration point.
    def badge(main, shade, light, outline, mark, mark_outline):
        shield = "M0,-62 L46,-46 C46,-10 30,14 0,30 C-30,14 -46,-10 -46,-46 Z"
        inner = "M0,-52 L37,-39 C37,-10 24,7 0,20 C-24,7 -37,-10 -37,-39 Z"
        v = "M-24,-36 L-9,-36 L0,-12 L9,-36 L24,-36 L6,6 L-6,6 Z"
        body = (path(shield, shade, None) +
                path("M0,-62 L46,-46 C46,-14 32,8 0,24 C-32,8 -46,-14 -46,-46 Z", main, None) +
                path(shield, "none", outline, 4) +
                path(inner, "none", light, 2.5) +
                path(v, mark, mark_outline, 3.5))
        return f'<g transform="translate(60,66)">{body}</g>'

    w, h = 120, 100
    logo = OUT.picture("vantorel_badge.svg", w, h, badge(ORANGE, ORANGE_SHADE, "#ffd0a0", INK, "#ffffff", INK))
    shadow = OUT.picture("vantorel_badge_shadow.svg", w, h, badge("#d8d8e2", "#d8d8e2", "#d8d8e2", "#d8d8e2",
                                                            "#d8d8e2", "#d8d8e2"))
    # Registration at the centre of the whole logo (badge above, name below).
    top = -78

    def logo_layers(picture, name_color):
        return [pic(picture, -60, top), text("VANTOREL", -90, top + 98, 180, 44, 42, name_color)]

    cat["VantorelLogo"] = {"frames": 1, "layers": logo_layers(logo, INK_TEXT) + [
        text("GAME STUDIO", -90, top + 140, 180, 18, 13, 0xD9612A, font="body")]}
    # The shadow: badge and name only, so that the small line stays crisp when the logo rises.
    cat["VantorelLogoShadow"] = {"frames": 1, "layers": logo_layers(shadow, 0xD8D8E2)}


# ----------------------------------------------------------------------------- link logos

def link_logos(cat):
    w, h = 78, 26
    orvento = OUT.picture("orvento_logo.svg", w, h,
                    plate(1.5, 1.5, w - 3, h - 3, 7, "#ffffff", "#d7dcea") +
                    circle(14, 11.5, 6.5, "none", BLUE, 3.5) + circle(14, 11.5, 2, BLUE, None))
    cat["OrventoLogo_694"] = {"frames": 1, "layers": [
        pic(orvento),
        text("ORVENTO", 22, 4, 54, 18, 16, 0x2A66B8),
    ]}
    vexlo = OUT.picture("vexlo_logo.svg", w, h,
                  plate(1.5, 1.5, w - 3, h - 3, 7, INK, "#0d0920", lip=3) +
                  poly([(8, 6), (13, 6), (16, 14), (19, 6), (24, 6), (18, 19), (14, 19)], ORANGE, None))
    cat["vexlo_695"] = {"frames": 1, "layers": [
        pic(vexlo),
        text("VEXLO", 25, 4, 48, 18, 16, 0xFFFFFF),
    ]}


# ----------------------------------------------------------------------------- the monster

def kaiju(cat):
    """The game's face: a chubby green giant with a toothy grin, facing right (the city)."""
    W, H = 130, 150
    legs_tail = (
        path("M44,112 C24,116 10,124 3,139 C2,143 6,145 10,144 C24,142 36,141 52,140 Z", KAIJU_SHADE) +
        path("M10,141 C6,138 8,134 12,133", "none", INK, 2) +
        plate(38, 118, 25, 30, 8, KAIJU, KAIJU_SHADE, 3, 5) +
        plate(74, 118, 25, 30, 8, KAIJU, KAIJU_SHADE, 3, 5) +
        poly([(58, 146), (64, 141), (64, 147)], BONE, INK, 1.5) +
        poly([(94, 146), (100, 141), (100, 147)], BONE, INK, 1.5)
    )
    # The fixed box of the figure: the static part is as big as the whole figure.
    static = OUT.picture("kaiju_legs.svg", W, H, legs_tail)

    # Back spikes along the left side of body and head.
    spikes = ""
    for (x, y, angle, size) in [(36, 104, 200, 9), (31, 90, 190, 10), (33, 75, 175, 11), (40, 61, 160, 11),
                                (50, 48, 145, 10), (58, 34, 130, 9)]:
        a = math.radians(angle)
        nx, ny = math.cos(a), math.sin(a)
        tx, ty = -ny, nx
        tip = (x + nx * size * 1.3, y + ny * size * 1.3)
        spikes += poly([(x + tx * size * 0.6, y + ty * size * 0.6), tip,
                        (x - tx * size * 0.6, y - ty * size * 0.6)], ORANGE, INK, 2.5)
    body = (
        spikes +
        ellipse(68, 102, 37, 39, KAIJU_SHADE, None) +
        ellipse(71, 99, 33, 35, KAIJU, None) +
        ellipse(68, 102, 37, 39, "none") +
        ellipse(78, 110, 21, 27, BELLY_SHADE, None) +
        ellipse(79, 107, 19, 24, BELLY, None) +
        ellipse(78, 110, 21, 27, "none", INK, 2) +
        path("M62,101 Q79,106 96,101 M61,113 Q79,118 97,113 M64,125 Q79,130 94,125", "none", BELLY_SHADE, 2) +
        # The arm reaching for the city, claws out.
        path("M84,86 C95,78 107,75 116,77 C122,79 122,88 115,90 C104,93 95,95 87,97 Z", KAIJU) +
        poly([(117, 78), (125, 76), (120, 82)], BONE, INK, 1.5) +
        poly([(119, 84), (127, 85), (120, 89)], BONE, INK, 1.5) +
        # Horns behind the head.
        poly([(62, 20), (56, 3), (72, 14)], BONE, INK, 2.5) +
        poly([(80, 13), (84, -2), (92, 14)], BONE, INK, 2.5) +
        # The head.
        path("M50,45 C48,22 66,10 88,10 C108,10 125,22 125,39 C125,53 115,62 99,64 L67,66 C57,64 51,57 50,45 Z",
             KAIJU_SHADE, None) +
        path("M53,42 C52,22 68,12 88,12 C107,12 122,22 122,37 C122,49 113,57 99,59 L68,61 C59,59 54,53 53,42 Z",
             KAIJU, None) +
        path("M50,45 C48,22 66,10 88,10 C108,10 125,22 125,39 C125,53 115,62 99,64 L67,66 C57,64 51,57 50,45 Z",
             "none", INK, 3) +
        # The grin: open, toothy, more cheeky than cruel.
        path("M82,45 Q103,50 123,41 Q119,61 98,61 Q87,59 82,45 Z", "#6b1434", INK, 2.5) +
        path("M92,56 Q100,52 110,56 Q104,60 98,60 Z", "#ef6f8a", None) +
        poly([(89, 47), (94, 48), (91.5, 53)], "#ffffff", INK, 1.2) +
        poly([(97, 48.5), (102, 48.8), (99.5, 54)], "#ffffff", INK, 1.2) +
        poly([(105, 48.5), (110, 48), (107.5, 53.5)], "#ffffff", INK, 1.2) +
        poly([(113, 46.5), (118, 45), (116, 50.5)], "#ffffff", INK, 1.2) +
        ellipse(75, 46, 5.5, 3.5, "#ff8fa0", None, extra=' fill-opacity="0.7"') +
        ellipse(118, 31, 2, 1.4, INK, None) +
        # The eye and its frown.
        ellipse(93, 28, 9.5, 10.5, "#ffffff", INK, 2.5) +
        circle(96, 29.5, 4.8, INK, None) +
        circle(97.6, 27.4, 1.6, "#ffffff", None) +
        path("M81,16 L104,21", "none", INK, 4.5)
    )
    upper = OUT.picture("kaiju_body.svg", W, H - 4, f'<g transform="translate(0,-2)">{body}</g>')
    eyelid = OUT.picture("kaiju_eyelid.svg", W, H - 4, '<g transform="translate(0,-2)">' +
                   ellipse(93, 28, 10, 11, KAIJU, INK, 2.5) + path("M85,29 Q93,34 101,29", "none", INK, 2) + "</g>")
    breathe = [{"frame": 1, "y": 2, "tween": True}, {"frame": 30, "y": 0, "tween": True}, {"frame": 60, "y": 2}]
    cat["DragonBody_756"] = {"frames": 60, "layers": [
        pic(upper, keys=breathe),
        # The blink moves with the body: the same breath, read over its own frames.
        pic(eyelid, frames=[50, 54], keys=[{"frame": 50, "y": 2 * 20 / 30, "tween": True},
                                           {"frame": 54, "y": 2 * 24 / 30}]),
    ]}
    cat["MenuKaiju"] = {"frames": 1, "layers": [pic(static), clip("DragonBody_756")]}


# ----------------------------------------------------------------------------- the backdrop

def backdrop(cat):
    W, H = 560, 300
    rng = random.Random(7)
    sky = ('<defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
           '<stop offset="0" stop-color="#3d8de0"/><stop offset="0.7" stop-color="#8fd0f7"/>'
           '<stop offset="1" stop-color="#c9ecff"/></linearGradient></defs>'
           f'<rect width="{W}" height="{H}" fill="url(#sky)"/>')
    clouds = ""
    for (cx, cy, s) in [(120, 70, 1.0), (330, 45, 0.8), (470, 110, 0.7), (40, 150, 0.6)]:
        blob = (ellipse(cx, cy, 30 * s, 11 * s, "#ffffff", None) + ellipse(cx - 14 * s, cy - 6 * s, 14 * s, 11 * s, "#ffffff", None) +
                ellipse(cx + 10 * s, cy - 9 * s, 16 * s, 13 * s, "#ffffff", None))
        clouds += f'<g fill-opacity="0.85">{blob}</g>'
    ground = H - 42
    far = ""
    x = -10
    while x < W:
        bw = rng.randint(26, 46)
        bh = rng.randint(70, 150)
        far += rrect(x, ground - bh, bw, bh + 10, 1, "#9cc3e6", None)
        if rng.random() < 0.4:
            far += rrect(x + bw * 0.4, ground - bh - 14, 3, 14, 0, "#9cc3e6", None)
        x += bw + rng.randint(-4, 6)
    near = ""
    palette = [(ORANGE, ORANGE_SHADE), ("#f2b45a", "#cf8c35"), ("#7f9fe0", "#5a78bd"), ("#c98ad8", "#9e62b0"),
               ("#e8735a", "#bd503d"), ("#8fd6a0", "#5fae74")]
    x = -6
    i = 0
    while x < W:
        bw = rng.randint(34, 58)
        bh = rng.randint(46, 110)
        main, shade = palette[i % len(palette)]
        i += 1
        top = ground - bh
        near += rrect(x, top, bw, bh + 4, 2, shade, None)
        near += rrect(x, top, bw - 6, bh + 4, 2, main, None)
        near += rrect(x, top, bw, bh + 4, 2, "none", INK, 2.5)
        near += rrect(x - 2, top - 4, bw + 4, 6, 1.5, shade, INK, 2)
        for wy in range(int(top + 10), int(ground - 8), 14):
            for wx in range(int(x + 6), int(x + bw - 10), 11):
                lit = rng.random() < 0.35
                near += rrect(wx, wy, 6, 8, 1, "#fff2a8" if lit else "#4a5a8a", INK, 1.2)
        x += bw + rng.randint(2, 10)
    street = (rrect(-5, ground, W + 10, 10, 0, "#b7b2c4", INK, 2.5) +
              rrect(-5, ground + 10, W + 10, 40, 0, "#5b566b", None) +
              "".join(rrect(sx, ground + 24, 18, 3, 1, "#f4e27a", None) for sx in range(4, W, 36)))
    picture = OUT.picture("menu_backdrop.svg", W, H, sky + clouds + far + near + street)
    cat["MenuBackdropPicture"] = {"frames": 1, "layers": [pic(picture, -W / 2, -H / 2)]}

    # The sun in the corner: flat rings of light, brightest at the core.
    flare = OUT.picture("lens_flare.svg", 220, 220,
                  circle(110, 110, 108, "#ffe680", None, extra=' fill-opacity="0.16"') +
                  circle(110, 110, 80, "#ffe680", None, extra=' fill-opacity="0.25"') +
                  circle(110, 110, 56, "#ffec8a", None, extra=' fill-opacity="0.5"') +
                  circle(110, 110, 38, "#fff3b0", None, extra=' fill-opacity="0.9"') +
                  circle(110, 110, 26, "#fffdf0", None))
    ring = OUT.picture("lens_ring.svg", 40, 40,
                 '<circle cx="20" cy="20" r="17" fill="#fff3b0" fill-opacity="0.35" stroke="#ffffff" '
                 'stroke-opacity="0.8" stroke-width="2.5"/>')
    dot = OUT.picture("lens_dot.svg", 16, 16, '<circle cx="8" cy="8" r="7" fill="#ffe680" fill-opacity="0.7"/>')
    cat["MenuLensFlare"] = {"frames": 1, "layers": [
        pic(flare, -110, -110),
        pic(ring, -90, 55, mouse=False),
        pic(dot, -130, 95, mouse=False),
        pic(ring, -175, 140, scale=0.6, mouse=False),
    ]}
    cat["AnimatedMenuBackground"] = {"frames": 1, "layers": [
        clip("MenuBackdropPicture", name="gfxHandle"),
        clip("MenuKaiju", -200, 0, name="kaiju"),
        clip("MenuLensFlare", 200, -120, name="lensFlare"),
    ]}


# ----------------------------------------------------------------------------- title screen

def title(cat):
    W, H = 260, 74
    # A cracked plate behind the name; the registration point is its top centre.
    outline = [(6, 14), (40, 6), (80, 10), (130, 2), (180, 9), (222, 4), (254, 14), (250, 40), (256, 62),
               (214, 70), (170, 64), (128, 72), (86, 66), (42, 71), (4, 62), (9, 38)]

    def title_plate(main, shade, crack):
        shade_shape = poly(outline, shade, None)
        top = [(x, y - 5 if y > 40 else y) for x, y in outline]
        cracks = (f'<path d="M40,6 L48,20 L42,30 M180,9 L174,24 L184,34 M128,72 L132,60 L124,52 M222,4 L214,16" '
                  f'fill="none" stroke="{crack}" stroke-width="2" stroke-linecap="round"/>')
        return shade_shape + poly(top, main, None) + cracks + poly(outline, "none", INK, 3.5)

    rest = OUT.picture("title_plate.svg", W, H, title_plate(YELLOW, YELLOW_SHADE, "#b06a10"))
    hot = OUT.picture("title_plate_hot.svg", W, H, title_plate(ORANGE, ORANGE_SHADE, "#8a2a10"))
    cat["SplashTitleHandle"] = {"frames": 2, "layers": [
        pic(rest, -W / 2, 0, frames=1),
        pic(hot, -W / 2, 0, frames=2),
        text("QUAKEMOR", -W / 2, 2, W, 70, 64, 0xFFFFFF, outline=3.5, frames=1),
        text("QUAKEMOR", -W / 2, 2, W, 70, 64, 0xFFF1C7, outline=3.5, frames=2),
    ]}
    burst = OUT.picture("title_burst.svg", 200, 200, poly(star_points(100, 100, 98, 58, 14), "#ffffff", INK, 3) +
                  poly(star_points(100, 100, 70, 44, 14, math.radians(10)), "#fff3b0", None))
    cat["SplashTitle"] = {"frames": 14, "layers": [
        pic(burst, 0, 37, frames=[2, 14], keys=[
            {"frame": 2, "x": -40, "y": -3, "scale": 0.4, "alpha": 1, "tween": True},
            {"frame": 14, "x": -150, "y": -113, "scale": 1.5, "alpha": 0}]),
        clip("SplashTitleHandle", name="gfxHandle", pose=1),
    ], "actions": {"14": "stop"}}

    pill_w, pill_h = 150, 30
    pill = OUT.picture("tap_pill.svg", pill_w, pill_h,
                       plate(1.5, 1.5, pill_w - 3, pill_h - 3, 13, CREAM, CREAM_SHADE, 3))
    pill_hot_a = OUT.picture("tap_pill_hot_a.svg", pill_w, pill_h,
                       plate(1.5, 1.5, pill_w - 3, pill_h - 3, 13, ORANGE, ORANGE_SHADE, 3))
    pill_hot_b = OUT.picture("tap_pill_hot_b.svg", pill_w, pill_h,
                       plate(1.5, 1.5, pill_w - 3, pill_h - 3, 13, "#ffffff", CREAM_SHADE, 3))
    cat["TapToPlayLabel"] = {"frames": 1, "layers": [
        pic(pill, -pill_w / 2, -pill_h / 2),
        text("TAP TO PLAY", -pill_w / 2, -pill_h / 2 + 2, pill_w, 26, 24, INK_TEXT),
    ]}
    cat["TapToPlay"] = {"frames": 84, "layers": [
        clip("TapToPlayLabel", frames=[1, 74], keys=[
            {"frame": 1, "scale": 1.0, "tween": True}, {"frame": 37, "scale": 1.08, "tween": True},
            {"frame": 74, "scale": 1.0}]),
        {"sequence": {"pictures": [pill_hot_a, pill_hot_b] * 2 + [pill_hot_a], "each": 2, "start": 75,
                      "x": -pill_w / 2 * 1.08, "y": -pill_h / 2 * 1.08, "scale": 1.08}},
        text("GET READY!", -pill_w / 2, -pill_h / 2 + 2, pill_w, 26, 24, 0xFFFFFF, outline=2, frames=[75, 84]),
    ], "actions": {"74": {"gotoAndPlay": 1}, "84": {"gotoAndPlay": 75}}}

    # Round buttons of the bars: 34 units across.
    def bar_button(name, main, shade, icon):
        picture = OUT.picture(name + ".svg", 36, 36, round_button(18, 18, 16, main, shade) +
                        f'<g transform="translate(18,16.5)">{icon}</g>')
        return picture

    settings = bar_button("button_settings", BLUE, BLUE_SHADE, gear_icon())
    trophy = bar_button("button_achievements", PURPLE, PURPLE_SHADE, trophy_icon())
    signin = bar_button("button_sign_in", GREEN, GREEN_SHADE, person_icon())
    cat["SettingsButtonArt"] = {"frames": 1, "layers": [pic(settings)]}
    cat["AchievementsButtonArt"] = {"frames": 1, "layers": [pic(trophy)]}
    cat["SignInButtonArt"] = {"frames": 1, "layers": [pic(signin)]}
    # The bar's right edge lies on the screen's edge.
    # An empty rectangle below the buttons gives the bar its width: a margin on the right.
    cat["SplashHudSprite"] = {"frames": 1, "layers": [
        {"rect": {"width": 84, "height": 44, "color": "#000000"}, "alpha": 0, "mouse": False},
        clip("AchievementsButtonArt", 2, 4, name="leaderboardsButton"),
        clip("SettingsButtonArt", 42, 4, name="settingsButton"),
    ]}
    cat["GameCenterHudSprite"] = {"frames": 1, "layers": [
        clip("SignInButtonArt", 0, 4, name="gameCenterButton"),
    ]}

    # The quit panel, centred: a veil over the whole screen and a card with two buttons.
    card_w, card_h = 210, 112
    card = OUT.picture("quit_card.svg", card_w, card_h,
                       plate(2, 2, card_w - 4, card_h - 4, 14, CREAM, CREAM_SHADE, 3.5, 6))
    yes = OUT.picture("button_yes.svg", 76, 32, plate(1.5, 1.5, 73, 29, 12, GREEN, GREEN_SHADE, 3))
    no = OUT.picture("button_no.svg", 76, 32, plate(1.5, 1.5, 73, 29, 12, RED, RED_SHADE, 3))
    cat["QuitYesButton"] = {"frames": 1, "layers": [pic(yes), text("YES", 0, 3, 76, 26, 24, 0xFFFFFF, outline=2)]}
    cat["QuitNoButton"] = {"frames": 1, "layers": [pic(no), text("NO", 0, 3, 76, 26, 24, 0xFFFFFF, outline=2)]}
    cat["QuitBackground"] = {"frames": 1, "layers": [
        {"rect": {"width": 640, "height": 360, "color": "#120c24"}, "x": -320, "y": -180, "alpha": 0.6},
        pic(card, -card_w / 2, -card_h / 2),
        text("QUIT THE GAME?", -card_w / 2, -card_h / 2 + 14, card_w, 36, 32, INK_TEXT),
        text("The city will wait for you.", -card_w / 2, -card_h / 2 + 46, card_w, 14, 10, 0x6344A8, font="body"),
        clip("QuitNoButton", -card_w / 2 + 18, 12, name="noButton"),
        clip("QuitYesButton", card_w / 2 - 18 - 76, 12, name="yesButton"),
    ]}


# ----------------------------------------------------------------------------- settings and credits

def settings(cat):
    on = OUT.picture("button_sound_on.svg", 32, 32, round_button(16, 16, 14, GREEN, GREEN_SHADE) +
               f'<g transform="translate(15.5,14.5) scale(0.85)">{speaker_icon(True)}</g>')
    off = OUT.picture("button_sound_off.svg", 32, 32, round_button(16, 16, 14, RED, RED_SHADE) +
                f'<g transform="translate(14.5,14.5) scale(0.85)">{speaker_icon(False)}</g>')
    cat["SoundOnButtonArt"] = {"frames": 1, "layers": [pic(on)]}
    cat["SoundOffButtonArt"] = {"frames": 1, "layers": [pic(off)]}
    cat["SoundSplashHudSprite"] = {"frames": 1, "layers": [
        clip("SoundOnButtonArt", 4, 4, name="soundOnButton"),
        clip("SoundOffButtonArt", 4, 4, name="soundOffButton"),
    ]}

    pw, ph = 256, 196
    panel = OUT.picture("credits_panel.svg", pw, ph,
                  plate(2, 2, pw - 4, ph - 4, 16, CREAM, CREAM_SHADE, 3.5, 6) +
                  rrect(12, 66, pw - 24, 86, 9, "#f7e6b8", None))
    back = OUT.picture("button_back.svg", 72, 28, plate(1.5, 1.5, 69, 25, 11, BLUE, BLUE_SHADE, 3) +
                 poly([(10, 13), (18, 6), (18, 20)], "#ffffff", INK, 2))
    quit_ = OUT.picture("button_quit.svg", 72, 28, plate(1.5, 1.5, 69, 25, 11, RED, RED_SHADE, 3))
    cat["CreditsBackButton"] = {"frames": 1, "layers": [pic(back), text("BACK", 18, 3, 54, 22, 21, 0xFFFFFF, outline=2)]}
    cat["CreditsQuitButton"] = {"frames": 1, "layers": [pic(quit_), text("QUIT", 0, 3, 72, 22, 21, 0xFFFFFF, outline=2)]}
    names = ("Game design, level design, programming,\n"
             "art, animation, music and sound:\n"
             "the Vantorel studio team\n"
             "\n"
             "Built with SDL2, SDL2_image, SDL2_ttf,\n"
             "SDL2_mixer, Box2D and nlohmann-json\n"
             "Fonts: DejaVu and Bebas Neue")
    cat["CreditsNames"] = {"frames": 1, "layers": [
        text(names, -pw / 2 + 14, 0, pw - 28, 84, 8.5, 0x3B2A5E, font="body"),
    ]}
    top = -ph / 2
    cat["CreditsBackground"] = {"frames": 1, "layers": [
        pic(panel, -pw / 2, top),
        text("CREDITS", -pw / 2, top + 8, pw, 30, 30, INK_TEXT),
        clip("OrventoLogo_694", -84, top + 38),
        clip("vexlo_695", 6, top + 38),
        clip("CreditsNames", 0, top + 72, name="creditsNames"),
        clip("CreditsBackButton", -pw / 2 + 12, ph / 2 - 40, name="backButton"),
        clip("CreditsQuitButton", pw / 2 - 12 - 72, ph / 2 - 40, name="restoreButton"),
        text("VERSION", -40, ph / 2 - 36, 80, 12, 9, 0x6344A8, font="body"),
        text("", -40, ph / 2 - 24, 80, 14, 11, INK_TEXT, font="body", name="versionText"),
    ]}


# ----------------------------------------------------------------------------- level picker

def level_picker(cat):
    pw, ph = 236, 176
    panel = OUT.picture("picker_panel.svg", pw, ph, plate(2, 2, pw - 4, ph - 4, 16, CREAM, CREAM_SHADE, 3.5, 6))
    badge = OUT.picture("level_badge.svg", 80, 70, plate(2, 2, 76, 66, 14, BLUE, BLUE_SHADE, 3.5, 6))
    locked = OUT.picture("level_badge_locked.svg", 80, 70, plate(2, 2, 76, 66, 14, "#9a97ab", "#77748a", 3.5, 6) +
                   f'<g transform="translate(40,38) scale(1.25)">{lock_icon()}</g>')
    layers = [pic(locked, -40, -35, frames=1), pic(badge, -40, -35, frames=[2, 16])]
    for level in range(1, 16):
        layers.append(text(str(level), -40, -30, 80, 60, 58, 0xFFFFFF, outline=3, frames=level + 1))
    cat["LevelCounter"] = {"frames": 16, "layers": layers, "actions": {"1": "stop"}}

    def arrow(name, left):
        tri = [(24, 10), (12, 21), (24, 32)] if left else [(18, 10), (30, 21), (18, 32)]
        return OUT.picture(name, 42, 42,
                           round_button(21, 21, 19, YELLOW, YELLOW_SHADE, 3) + poly(tri, "#ffffff", INK, 2.5))

    cat["PickerLeftArrow"] = {"frames": 1, "layers": [pic(arrow("arrow_left.svg", True))]}
    cat["PickerRightArrow"] = {"frames": 1, "layers": [pic(arrow("arrow_right.svg", False))]}
    play = OUT.picture("button_play.svg", 110, 34, plate(1.5, 1.5, 107, 31, 13, GREEN, GREEN_SHADE, 3) +
                 poly([(16, 9), (28, 17), (16, 25)], "#ffffff", INK, 2))
    cat["PickerPlayButton"] = {"frames": 1, "layers": [pic(play), text("PLAY", 22, 4, 84, 26, 27, 0xFFFFFF, outline=2)]}
    ribbon = OUT.picture("final_ribbon.svg", 96, 30,
                   poly([(2, 4), (94, 4), (86, 15), (94, 26), (2, 26), (10, 15)], RED, INK, 2.5) +
                   poly(star_points(12, 15, 7, 3, 5), YELLOW, INK, 1.5) +
                   poly(star_points(84, 15, 7, 3, 5), YELLOW, INK, 1.5))
    cat["AllSnacksBadge"] = {"frames": 1, "layers": [
        pic(ribbon, -48, -15), text("FINAL CITY", -30, -10, 60, 20, 17, 0xFFFFFF, outline=1.5)]}
    top = -ph / 2
    cat["LevelSelectionBackground"] = {"frames": 1, "layers": [
        pic(panel, -pw / 2, top),
        text("SELECT LEVEL", -pw / 2, top + 8, pw, 30, 30, INK_TEXT),
        clip("LevelCounter", 0, -2, name="levelCounter"),
        clip("PickerLeftArrow", -pw / 2 + 14, -23, name="sxButton"),
        clip("PickerRightArrow", pw / 2 - 14 - 42, -23, name="dxButton"),
        clip("PickerPlayButton", -55, ph / 2 - 48, name="playButton"),
        clip("AllSnacksBadge", pw / 2 - 40, top + 6, name="allSnacksCollected", rotation=12),
    ]}


# ----------------------------------------------------------------------------- ending

def figures(cat):
    """Two little bystanders cheering the monster on the ending card; they idle out of step."""
    def guy(arm_up):
        arm = "M13,15 L18,6" if arm_up else "M13,15 L19,13"
        return OUT.picture(f"guy1_{'up' if arm_up else 'down'}.svg", 24, 34,
                     path(arm, "none", INK, 4.5) + path(arm, "none", "#f7c99a", 2.2) +
                     path("M9,15 L4,21", "none", INK, 4.5) + path("M9,15 L4,21", "none", "#f7c99a", 2.2) +
                     rrect(6, 24, 4.5, 9, 1.5, "#3b4a7a", INK, 1.5) + rrect(12, 24, 4.5, 9, 1.5, "#3b4a7a", INK, 1.5) +
                     rrect(5, 13, 13, 13, 4, RED, INK, 2) +
                     circle(11.5, 8, 5.5, "#f7c99a", INK, 2) +
                     path("M5.5,7 C6,1 17,1 17.5,7 Z", YELLOW, INK, 1.8) + circle(13.5, 8.3, 1, INK, None))
    up, down = guy(True), guy(False)
    cat["Guy1StandAnim_34"] = {"frames": 60, "layers": [
        {"sequence": {"pictures": [down, up] * 3, "each": 10}}]}

    def hero(phase):
        sway = [0, 2, 4, 2, 0, -1, 0][phase]
        cape = f"M7,14 C3,22 2,30 {num(1 - sway)},36 L19,36 C17,28 16,22 15,14 Z"
        return OUT.picture(f"hero_blue_{phase}.svg", 26, 40,
                     path(cape, RED, INK, 2) +
                     rrect(8, 26, 4.5, 12, 1.5, BLUE_SHADE, INK, 1.5) + rrect(13.5, 26, 4.5, 12, 1.5, BLUE_SHADE, INK, 1.5) +
                     rrect(6.5, 13, 13, 15, 4, BLUE, INK, 2) +
                     poly(star_points(13, 19, 3.5, 1.5, 5), YELLOW, None) +
                     circle(13, 8, 5.5, "#f7c99a", INK, 2) +
                     path("M7.5,7 C8,2 18,2 18.5,7 L16,5.5 L13,6.5 L10,5.5 Z", "#2b2340", INK, 1.5) +
                     rrect(8.5, 6.5, 9, 3, 1.5, BLUE, INK, 1) + circle(15, 8, 0.9, "#ffffff", None))
    cat["HeroBlueStandAnim_132"] = {"frames": 91, "layers": [
        {"sequence": {"pictures": [hero(p) for p in range(7)], "each": 13}}]}


def ending(cat):
    pw, ph = 280, 200
    ground = 146
    # The trophy and its rays stand in the gap between the heading (ink to y 32) and the words
    # (ink from y 88), a few units clear of both.
    cup_x, cup_y = pw / 2, 60
    panel = OUT.picture("ending_panel.svg", pw, ph,
                  plate(2, 2, pw - 4, ph - 4, 16, CREAM, CREAM_SHADE, 3.5, 6) +
                  rrect(14, ground, pw - 28, 5, 2, "#b7b2c4", INK, 2))
    ray_w, ray_h = 76, 46
    rays = OUT.picture("ending_rays.svg", ray_w, ray_h,
                       poly([(ray_w / 2 + (x - 50) * ray_w / 100, ray_h / 2 + (y - 50) * ray_h / 100)
                             for x, y in star_points(50, 50, 50, 32, 12)], "#ffe27a", None))
    trophy = OUT.picture("ending_trophy.svg", 40, 40,
                         f'<g transform="translate(20,18) scale(1.65)">{trophy_icon()}</g>')
    cont = OUT.picture("button_continue.svg", 130, 34, plate(1.5, 1.5, 127, 31, 13, GREEN, GREEN_SHADE, 3))
    cat["EndingContinueButton"] = {"frames": 1, "layers": [
        pic(cont), text("CONTINUE", 0, 4, 130, 26, 27, 0xFFFFFF, outline=2)]}
    cat["EndingBackground"] = {"frames": 1, "layers": [
        pic(panel),
        pic(rays, cup_x - ray_w / 2, cup_y - ray_h / 2, name="rays"),
        pic(trophy, cup_x - 20, cup_y - 20, name="trophy"),
        # Clear of the panel's rim: the plate's border and lip take its top 8 units.
        text("THE END", 0, 11, pw, 28, 28, INK_TEXT, name="heading"),
        text("All fifteen cities lie in rubble.\nWhat a monster you are!", 10, 88, pw - 20, 28, 10,
             0x6344A8, font="body", name="message"),
        clip("Guy1StandAnim_34", 26, ground - 33),
        clip("Guy1StandAnim_34", 52, ground - 33),
        clip("HeroBlueStandAnim_132", pw - 50, ground - 39),
        clip("EndingContinueButton", pw / 2 - 65, ph - 46, name="continueButton"),
    ]}


def main():
    OUT.clear()
    cat = {"// written by tools/make_menu_art.py": "edit the script, not this file"}
    logo_screen(cat)
    link_logos(cat)
    kaiju(cat)
    backdrop(cat)
    title(cat)
    settings(cat)
    level_picker(cat)
    figures(cat)
    ending(cat)
    write_catalogue("menus.json", cat)


if __name__ == "__main__":
    main()
