"""The bay behind a coastal city: the sea from the horizon down to a strip of beach, with wave lines,
the sun's glitter, headlands across the water with a lighthouse or two, and sailing boats.

The far skyline of a coastal backdrop stands in clusters along the shore, so that the water shows
between them as well as over the lower roofs of the near buildings."""
import math

from svgkit.palette import mix, scaled
from .canvas import GROUND, OUTLINE, WIDTH_COVERED, Shape, polygon, rect

HORIZON = 144       # where the sky meets the water, high enough to show over the lower roofs
CLOUD_LIFT = 18     # the clouds raised so that the lowest stays in the sky
BEACH = 276         # the top of the sand, where the waves break
HAZE = 40           # the pale band of sky just above the horizon

SEA = {
    "water": "#3d9ad2", "deep": "#2f82bd", "line": "#1f5f8f", "crest": "#9fd8f4", "trough": "#3282bb",
    "glint": "#fffbe6", "sand": "#f2d99b", "foam": "#ffffff",
    "land": "#9cc49a", "sail": "#fffdf4", "hull": ["#d9574a", "#3f6fb8", "#f0f0ea", "#e8b25c"],
    "tower": "#f6f2e8", "band": "#d9574a",
}


def sky(pal, width):
    """The sky with its haze sitting on the horizon."""
    return (rect(0, 0, width, GROUND, pal["sky"]) +
            rect(0, HORIZON - HAZE, width, HAZE, pal["horizon"]))


def coast(rng):
    """The stretches of shore the far city stands on, as (left, right) pairs; open water between."""
    spans = []
    x = rng.uniform(-60, 40)
    while x < WIDTH_COVERED + 40:
        length = rng.uniform(130, 300)
        spans.append((x, x + length))
        x += length + rng.uniform(200, 380)
    return spans


def on_shore(spans, shape):
    middle = (shape.left + shape.right) / 2
    return any(left <= middle <= right for left, right in spans)


def water():
    """The sea itself, one flat colour with its deeper shade out toward the horizon, ending on the
    beach. It is a panorama element, drawn after the clouds, so a low cloud sinks behind the horizon."""
    svg = (rect(-20, HORIZON, WIDTH_COVERED + 40, GROUND - HORIZON, SEA["water"]) +
           rect(-20, HORIZON + 1, WIDTH_COVERED + 40, 22, SEA["deep"]) +
           rect(-20, HORIZON - 1, WIDTH_COVERED + 40, 2.5, SEA["line"]))
    return Shape(-20, WIDTH_COVERED + 20, svg)


def depth(y):
    """0 at the horizon, 1 at the beach."""
    return max(0.0, min(1.0, (y - HORIZON) / (BEACH - HORIZON)))


def waves(rng):
    """Short flat wave lines, light crests with a darker trough beneath, longer and thicker toward the
    beach; one path per stretch of water and band of depth, so a tile draws few elements."""
    shapes = []
    step = 128
    for left in range(-step, WIDTH_COVERED + step, step):
        for band, (top, bottom, width) in enumerate([(HORIZON + 6, HORIZON + 30, 1.4),
                                                     (HORIZON + 30, HORIZON + 66, 2.0),
                                                     (HORIZON + 66, BEACH - 6, 2.6)]):
            crests, troughs = [], []
            for _ in range(5 + band * 2):
                y = rng.uniform(top, bottom)
                length = 6 + 22 * depth(y) * rng.uniform(0.6, 1.0)
                x = left + rng.uniform(0, step)
                crests.append(f"M{x:.1f} {y:.1f}h{length:.1f}")
                if band:
                    troughs.append(f"M{x + 3:.1f} {y + width + 1.2:.1f}h{length - 3:.1f}")
            svg = ""
            if troughs:
                svg += (f'<path d="{"".join(troughs)}" fill="none" stroke="{SEA["trough"]}" '
                        f'stroke-width="{width:.1f}" stroke-linecap="round"/>')
            svg += (f'<path d="{"".join(crests)}" fill="none" stroke="{SEA["crest"]}" '
                    f'stroke-width="{width:.1f}" stroke-linecap="round"/>')
            shapes.append(Shape(left - 4, left + step + 34, svg))
    return shapes


def sparkle(x, y, r):
    """A four-pointed glint."""
    k = r * 0.22
    return polygon([(x - r, y), (x - k, y - k), (x, y - r * 1.3), (x + k, y - k),
                    (x + r, y), (x + k, y + k), (x, y + r * 1.3), (x - k, y + k)], SEA["glint"])


def glitter(rng, sun_x):
    """The sun's path on the water: dashes of light below the sun, spreading toward the beach, and
    a few glints along the rest of the bay."""
    dashes = []
    y = HORIZON + 4
    while y < BEACH - 4:
        d = depth(y)
        for _ in range(2 if d < 0.4 else 3):
            length = 4 + 16 * d * rng.uniform(0.5, 1.0)
            x = sun_x + rng.uniform(-1, 1) * (10 + 46 * d) - length / 2
            dashes.append(f"M{x:.1f} {y:.1f}h{length:.1f}")
        y += 4 + 7 * d
    shapes = [Shape(sun_x - 90, sun_x + 90,
                    f'<path d="{"".join(dashes)}" fill="none" stroke="{SEA["glint"]}" stroke-width="2.2" '
                    f'stroke-linecap="round"/>' +
                    sparkle(sun_x - 14, HORIZON + 30, 4) + sparkle(sun_x + 22, HORIZON + 64, 5.5))]
    x = rng.uniform(60, 160)
    while x < WIDTH_COVERED:
        y = rng.uniform(HORIZON + 12, BEACH - 12)
        r = 2.5 + 3.5 * depth(y)
        shapes.append(Shape(x - 8, x + 8, sparkle(x, y, r)))
        x += rng.uniform(70, 190)
    return shapes


def lighthouse(x, base, pal):
    """A striped tower with its lamp lit, standing on (x, base)."""
    h, w_base, w_top = 34, 11, 7
    left_b, right_b = x - w_base / 2, x + w_base / 2
    left_t, right_t = x - w_top / 2, x + w_top / 2

    def side(t):  # the tower's edges a share t of the way up
        return left_b + (left_t - left_b) * t, right_b + (right_t - right_b) * t
    tower = [(left_b, base), (left_t, base - h), (right_t, base - h), (right_b, base)]

    def split(t):  # where the lit face meets the shaded one, a share t of the way up
        return x + (w_base + (w_top - w_base) * t) * 0.2
    body = polygon(tower, SEA["tower"])
    body += polygon([(split(0), base), (split(1), base - h), (right_t, base - h), (right_b, base)],
                    scaled(SEA["tower"], 0.84))
    for t0, t1 in [(0.2, 0.38), (0.56, 0.74)]:
        (a0, b0), (a1, b1) = side(t0), side(t1)
        y0, y1 = base - h * t0, base - h * t1
        body += polygon([(a0, y0), (a1, y1), (split(t1), y1), (split(t0), y0)], SEA["band"])
        body += polygon([(split(t0), y0), (split(t1), y1), (b1, y1), (b0, y0)], scaled(SEA["band"], 0.78))
    outline = polygon(tower, "none", OUTLINE, 1.8)
    gallery = rect(x - 6, base - h - 2, 12, 3, scaled(SEA["band"], 0.7), OUTLINE, 1.4)
    lamp = rect(x - 3.5, base - h - 9.5, 7, 7.5, pal["lit"], OUTLINE, 1.4)
    cap = polygon([(x - 5, base - h - 9.5), (x, base - h - 15), (x + 5, base - h - 9.5)], SEA["band"], OUTLINE, 1.4)
    return body + outline + gallery + lamp + cap


def hidden_above(walls, left, right):
    """How high the near buildings reach over the span: the least y of the walls in front of it
    (the ground when none is)."""
    return min([top for w_left, w_right, top in walls if w_left < right and w_right > left], default=GROUND)


def headlands(rng, pal, sun_x, walls):
    """Low hazy hills across the bay on the horizon, the first just clear of the sun; the first and
    every other one keeps a lighthouse, on the spot of its crest where the roofs in front hide the
    least of it."""
    colour = mix(SEA["land"], pal["horizon"], 0.35, int)
    shade = scaled(colour, 0.88)
    edge = scaled(colour, 0.7)
    shapes = []
    x = sun_x + rng.uniform(60, 140)
    count = 0
    while x < WIDTH_COVERED:
        w = rng.uniform(220, 400)
        peak = rng.uniform(20, 34)
        steps = 16
        crest = [(x, HORIZON + 1)]
        for i in range(1, steps):
            t = i / steps
            # A rounded hill and a lower shoulder beyond it, sloping into the water at both ends.
            lift = max(math.sin(math.pi * min(1.0, t / 0.6)) ** 0.8, 0.55 * math.sin(math.pi * t) ** 1.2)
            crest.append((x + w * t, HORIZON - peak * lift))
        crest.append((x + w, HORIZON + 1))
        ridge = [(x + w * 0.3, HORIZON + 1)] + [p for p in crest if p[0] > x + w * 0.3]
        svg = polygon(crest, colour) + polygon(ridge, shade) + crest_line(crest, edge)
        if count % 2 == 0:
            spots = crest[2:-2]
            lx, ly = max(spots, key=lambda p: (hidden_above(walls, p[0] - 7, p[0] + 7) - (p[1] - 50), -p[1]))
            svg += lighthouse(lx, ly + 3, pal)
        shapes.append(Shape(x - 8, x + w + 8, svg))
        count += 1
        x += w + rng.uniform(340, 700)
    return shapes


def crest_line(points, colour):
    """The open outline along a crest."""
    d = "M" + " L".join(f"{px:.1f},{py:.1f}" for px, py in points)
    return f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="2" stroke-linejoin="round"/>'


def boat(x, y, scale, hull, rng):
    """A sailing boat with its waterline at (x, y), a main sail and a jib, facing either way."""
    facing = rng.choice([-1, 1])
    s = scale

    def at(dx, dy):
        return (x + facing * dx * s, y + dy * s)
    sail_shade = scaled(SEA["sail"], 0.86)
    main = polygon([at(1, -4), at(1, -30), at(15, -4)], SEA["sail"], OUTLINE, 1.6)
    jib = polygon([at(-1, -5), at(-1, -24), at(-11, -5)], sail_shade, OUTLINE, 1.6)
    mast = polygon([at(-0.6, -3), at(-0.6, -32), at(0.6, -32), at(0.6, -3)], OUTLINE)
    body = polygon([at(-14, -4), at(17, -4), at(12, 1.5), at(-10, 1.5)], hull, OUTLINE, 1.8)
    wake = (f'<path d="M{x - 16 * s:.1f} {y + 3 * s:.1f}h{32 * s:.1f}" fill="none" stroke="{SEA["crest"]}" '
            f'stroke-width="{max(1.2, 1.8 * s):.1f}" stroke-linecap="round"/>')
    return wake + mast + jib + main + body


def boats(rng, walls):
    """A sail or two on every screen of the bay, smaller toward the horizon; of a few places tried
    for each, the one where the roofs in front hide the least of its sails."""
    shapes = []
    x = rng.uniform(120, 260)
    while x < WIDTH_COVERED:
        tries = []
        for _ in range(4):
            bx = x + rng.uniform(-60, 60)
            # Mostly out on the bay, where the sails show over the roofs.
            by = HORIZON + 12 + 70 * rng.random() ** 1.6
            tries.append((bx, by, 0.5 + 0.9 * depth(by)))
        bx, by, scale = max(tries, key=lambda t: hidden_above(walls, t[0] - 12 * t[2], t[0] + 12 * t[2]) - t[1])
        shapes.append(Shape(bx - 20 * scale, bx + 20 * scale, boat(bx, by, scale, rng.choice(SEA["hull"]), rng)))
        x += rng.uniform(170, 330)
    return shapes


def beach():
    """The strip of sand the bay ends on, its edge scalloped with foam; in stretches, so a tile takes
    only the foam it shows."""
    sand = Shape(-20, WIDTH_COVERED + 20,
                 rect(-20, BEACH, WIDTH_COVERED + 40, GROUND - BEACH, SEA["sand"]) +
                 rect(-20, BEACH + 6, WIDTH_COVERED + 40, GROUND - BEACH - 6, scaled(SEA["sand"], 0.9)))
    shapes = [sand]
    step = 240
    for left in range(-24, WIDTH_COVERED + 24, step):
        d = f"M{left} {BEACH}" + "q6 -3.5 12 0" * (step // 12)
        shapes.append(Shape(left - 2, left + step + 2,
                            f'<path d="{d}" fill="none" stroke="{SEA["foam"]}" stroke-width="2.5" '
                            f'stroke-linecap="round" stroke-linejoin="round"/>'))
    return shapes


def seascape(rng, pal, sun_x, walls):
    """Everything of the bay, back to front; walls are the near buildings' (left, right, top)."""
    return ([water()] + headlands(rng, pal, sun_x, walls) + waves(rng) + glitter(rng, sun_x) +
            boats(rng, walls) + beach())
