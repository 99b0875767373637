#!/usr/bin/env python3
"""Writes the monster's art into assets/art/monster and its clip classes into assets/art/monster.json.

One rig drawn six ways (green, yellow, purple, blue, red and a robot), plus the fist and the elbow,
which every skin shares. Everything is drawn in the monster's own pixels: the body clip's origin is
the trunk's centre, y points down and the monster faces right. The limbs are drawn so that they join
up when the code turns them about their joints: the upper arm and the forearm end in round caps
centred on the shoulder, elbow and wrist.

The body's animations are built from parts (tail, legs, torso, head, jaw...) that turn about their
own pivots; each picture's transform is worked out per frame and written as the fewest linear
keyframes that stay within a fraction of a pixel of it.

The eye is a child of the body clip that the code places at a fixed point (plus the roar's
offsets), so the head never moves it: the eye sits behind the head and shows through a socket cut
into the head, and the stunned head of the defeat has no socket. `check_eye` fails the run if any
frame would show the eye outside its socket.
"""
from monster_art.catalogue import main

if __name__ == "__main__":
    main()
