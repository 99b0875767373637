#!/usr/bin/env python3
"""Writes the art of the level props into assets/art/props and its catalogue assets/art/props.json:
the punch machine (cabinet with its reel strip and window, pad, hint), the five bystanders and
the seagull. Run: python3 tools/make_prop_art.py

Conventions the game relies on:
- PunchMachineSprite is registered at the cabinet box's centre (the box spans x -28..28,
  y -69.5..69.5). Its child `multiplier` is the reel strip, which the code moves vertically by
  setting its y to the reel offset; `multMask` is the window rectangle the strip shows through.
  At offset -101, -141, -181 and -221 the window centre shows x2, x3, x4 and x1; the strip
  repeats every 160 px, so offset -61 (and 8 px beyond it) looks like -221 (and 8 px beyond).
- PunchSprite is registered at the pad's centre (a circle of radius 32; the cabinet's left
  edge lies 8 px right of it, so everything drawn right of x 8 hides behind the cabinet).
- HitSprite is placed 16 px left of the pad's centre at scale 1.5, on level 1 only.
- GuyNCollisionSprite: frame 1 idle, frame 2 fleeing; each frame holds a child clip
  `gfxHandle`: the idle loop, and the flight, which has carried the bystander out of sight by
  its frame 30 and stops on its last frame. The registration point sits 16 px above the feet.
- SeagullCollisionSprite: child `gfxHandle` with frame 1 resting, frame 2 flying, each holding
  a child `gfxHandle`: the resting loop, and the flap loop, back on its frame 1 once per wing
  beat. The gull faces left; its feet are 16 px below the registration point.

House style: bold dark outlines, flat colours with one shade. Only paths, basic shapes, solid
fills and gradients: the game's SVG reader draws nothing else; words are text layers.
"""
from prop_art.bystanders import bystanders
from prop_art.hand import OUT
from prop_art.punch_machine import punch_machine
from prop_art.seagull import seagull
from svgkit.files import write_catalogue


def main():
    OUT.clear()
    cat = {"// written by tools/make_prop_art.py": "edit the script, not this file"}
    punch_machine(cat)
    bystanders(cat)
    seagull(cat)
    write_catalogue("props.json", cat)


if __name__ == "__main__":
    main()
