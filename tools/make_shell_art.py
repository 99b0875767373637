#!/usr/bin/env python3
"""Writes the art of the screen fades into assets/art/shell."""
import json
import os

ROOT = os.path.join(os.path.dirname(__file__), "..", "assets", "art")
OUT = os.path.join(ROOT, "shell")


def svg(width, height, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">\n{body}\n</svg>\n')


def write(name, text):
    with open(os.path.join(OUT, name), "w") as f:
        f.write(text)


def main():
    os.makedirs(OUT, exist_ok=True)
    write("blue_panel.svg", svg(100, 100,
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
        name = f"white_stripes_{frame:02d}.svg"
        write(name, svg(100, 100, "\n".join(rects)))
        layers.append(f"shell/{name}")

    catalogue = {
        "BluePanel": {"frames": 1, "layers": [{"picture": "shell/blue_panel.svg"}]},
        "WhiteStripesPanel": {
            "frames": 16,
            "layers": [{"sequence": {"pictures": layers}}],
            "actions": {"16": "stop"},
        },
    }
    with open(os.path.join(ROOT, "shell.json"), "w") as f:
        json.dump(catalogue, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
