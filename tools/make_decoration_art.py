#!/usr/bin/env python3
"""Writes the art of the building decorations, the shooters on the buildings and the dropped missile
into assets/art/decorations and its catalogue assets/art/decorations.json.
Run: python3 tools/make_decoration_art.py

Conventions the game relies on (every clip registered at its physics body's origin):
- The passive decorations are one still frame each, drawn to cover their body: the stairs' landing
  spans x -32..32, y -18..-14 (its flight hangs below), the letters A, R, D, E and the channel 7 set
  11 px about the centre, the C a circle of radius 16, the tutorial boards 16 x 20, the building-site
  board 24 x 16, the two shop boards 35 x 8, the ladder 6 x 24 (all half sizes).
- AntennaDecorationSprite: a mast 56 px tall centred on the origin, its foot at y 28; the clip itself
  loops 48 frames (the dish turns, the beacon blinks twice).
- TurretEnemySprite: child `cannon` is the barrel pointing left at rotation 0, turning about the
  origin, its mouth 8 to 11.5 px out; child `gfxHandle` loops frames 1 and 4 to 25 (landing on 2 it
  jumps to 4), so its frame 3, the damaged look, shows only when the code sends it there.
- GruntPistolEnemySprite (facing left, feet at y 16): child `gfxHandle` has frame 1 waiting, 2
  shooting, 3 knocked off, stopped on each, each holding its animation as `gfxHandle`: the waiting
  loop; the shot, played from its frame 2, whose flash shows on frame 13 at (-16, -2) and which stops
  on 15; the fall, at rest on its frames 11 and 26 (lying on the bottom of the 16 x 16 body).
- BombDecorationSprite: frame 1 green, 2 red, 3 spent, stopped on each; on frames 1 and 2 a child
  `gfxHandle`, the lamp's pulse of that colour, 8 frames, stopping on its last.
- MissileWeaponSprite: nose to the left, drawn over the 112 x 8 body. WeaponTargetSprite: a marker
  centred on it, looping 12 frames. MissileWeaponBrokenParticleSprite: frame 1 the nose half, frame 2
  the tail half, each centred on its own middle, stopped on each.

House style: bold dark outlines, flat colours with one shade. Only paths, basic shapes, solid fills
and gradients: the game's SVG reader draws nothing else, so the signs' words are stroked lettering.
"""
from decoration_art.bomb import bomb
from decoration_art.fixtures import fixtures
from decoration_art.grunt import grunt
from decoration_art.hand import OUT
from decoration_art.missile import missile
from decoration_art.signs import signs
from decoration_art.turret import turret
from decoration_art.tutorial import tutorial
from svgkit.files import write_catalogue


def main():
    OUT.clear()
    cat = {"// written by tools/make_decoration_art.py": "edit the script, not this file"}
    signs(cat)
    fixtures(cat)
    tutorial(cat)
    turret(cat)
    grunt(cat)
    bomb(cat)
    missile(cat)
    write_catalogue("decorations.json", cat)


if __name__ == "__main__":
    main()
