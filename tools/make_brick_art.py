#!/usr/bin/env python3
"""Writes the destructible city's art: every brick symbol (frame 1 intact, frame 2 damaged),
the WrongTexture placeholder and the basement pieces drawn behind buildings.

Outputs assets/art/bricks/*.svg and assets/art/bricks.json. Run: python3 tools/make_brick_art.py

Conventions the game relies on:
- a brick picture is exactly 16x16 (or 32x32) and sits at (-8, -8) (or (-16, -16)), so the clip
  is centred on its registration point and measures 16 (32) across; nothing pokes outside;
- a triangle brick fills the same half of its 16x16 cell as its physics shape;
- tiles of one family meet on a shared 1 px seam (half of it in each tile), so walls tile;
- every brick class stops on frame 1 and on frame 2; the code picks the frame.

Only solid fills, linear/radial gradients and plain shapes are used: the game's SVG reader
draws nothing else. Triangles and cut-outs are clipped here, in Python.
"""
from brick_art.catalogue import main

if __name__ == "__main__":
    main()
