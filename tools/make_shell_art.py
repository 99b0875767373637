#!/usr/bin/env python3
"""Writes the art of the screen fades into assets/art/shell."""
from svgkit.files import Folder, write_catalogue
from svgkit.shapes import document

OUT = Folder("shell")


def main():
    OUT.clear()
    panel = OUT.write("blue_panel.svg", document(100, 100,
        '<defs><linearGradient id="g" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="#2f86e8"/><stop offset="1" stop-color="#1657b8"/></linearGradient></defs>'
        '<rect width="100" height="100" fill="url(#g)"/>'))

    # Twelve stripes that thin out around their centres over frames 1 to 15; frame 16 is empty.
    stripes = 12
    pitch = 100 / stripes
    layers = []
    for frame in range(1, 16):
        opening = (frame - 1) / 15.0
        width = pitch * (1.0 - opening) ** 1.6 + 0.0001
        rects = []
        for i in range(stripes):
            centre = pitch * (i + 0.5)
            rects.append(f'<rect x="{centre - width / 2:.3f}" y="0" width="{width:.3f}" height="100" fill="#ffffff"/>')
        layers.append(OUT.write(f"white_stripes_{frame:02d}.svg", document(100, 100, "\n".join(rects))))

    catalogue = {
        "BluePanel": {"frames": 1, "layers": [{"picture": panel}]},
        "WhiteStripesPanel": {
            "frames": 16,
            "layers": [{"sequence": {"pictures": layers}}],
            "actions": {"16": "stop"},
        },
    }
    write_catalogue("shell.json", catalogue)


if __name__ == "__main__":
    main()
