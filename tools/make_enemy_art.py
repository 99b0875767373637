#!/usr/bin/env python3
"""Writes the art of the enemies, their bullets, the items they drop and their dark smoke into
assets/art/enemies and its catalogue assets/art/enemies.json. Run: python3 tools/make_enemy_art.py

Conventions the game relies on:
- Every enemy clip (HeliEnemySprite, SmallHeliEnemySprite, SmallTankEnemySprite, FlyEnemySprite,
  MissileHeliEnemySprite) is registered at its body's origin and faces left. Its child `gfxHandle`
  (the one mirrored by facing) stops on frame 1 (intact) and frame 2 (hit); each frame holds an
  inner child `gfxHandle`, the running animation (rotors, wings, tracks). The tank's inner child
  of frame 1 has exactly 8 frames: its tracks roll one step forward (to the right) per frame.
- Muzzles sit where the shots leave: helicopter (-32, 9), small helicopter (-8, 6), tank
  (-30, -18) along a barrel turned 12 degrees up, fly (0, 14). The heavy helicopter draws
  nothing below its hull (y 16) but the hook, whose ring is at (0, 19.6): its missile hangs there.
- Each *BrokenParticleSprite stops on frame 1 (front, left half) and frame 2 (back, right half),
  but the fly's and the tank's the other way round (1 back, 2 front: the game throws their frame 2
  to the left); each half is drawn round its own centre, so it tumbles about it.
- Bullets are drawn round their centre; rockets and shells point left (the code turns them).
- ItemSprite is registered at the item's point and stops on 16 energy, 17 bomb, 18 thunder and
  19 magnet (frames 1 to 15 show the energy item).
- DarkSmokeParticleSprite stops on frame 1 and frame 2, two looks of a puff.

House style: bold dark outlines, flat colours with one shade. Only paths, basic shapes, solid
fills and gradients: the game's SVG reader draws nothing else.
"""
from enemy_art.bullets import (boss_bullet, cluster_bullet, plasma_bullet, rocket, small_bullet,
                               spinning_bullet)
from enemy_art.drops import dark_smoke, items
from enemy_art.fly import fly
from enemy_art.hand import OUT
from enemy_art.helicopters import heavy, heli, scout
from enemy_art.tank import tank
from svgkit.files import write_catalogue


def main():
    OUT.clear()
    cat = {"// written by tools/make_enemy_art.py": "edit the script, not this file"}
    heli(cat)
    scout(cat)
    tank(cat)
    fly(cat)
    heavy(cat)
    small_bullet(cat)
    spinning_bullet(cat)
    plasma_bullet(cat)
    rocket(cat, "MissileBulletSprite", "missile")
    rocket(cat, "TankMissileBulletSprite", "shell")
    cluster_bullet(cat)
    boss_bullet(cat)
    dark_smoke(cat)
    items(cat)
    write_catalogue("enemies.json", cat)


if __name__ == "__main__":
    main()
