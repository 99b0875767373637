"""The wall turret: a bolted mount with a scanning sensor (its own looping clip, with the damaged look
on frame 3) under a cannon that turns about the turret's centre."""
from svgkit.files import Canvas
from svgkit.geometry import star_points
from svgkit.layers import clip, key
from svgkit.palette import YELLOW, YELLOW_SHADE
from svgkit.shapes import group
from .hand import GUNMETAL, GUNMETAL_LIGHT, GUNMETAL_SHADE, INK, OUT, WHITE, circle, path, poly, rect

MUZZLE = 11.5      # the barrel's end, left of the centre; bullets leave 8 px out, from inside the barrel
SENSOR_Y = 8.6     # the sensor window across the bottom flange
SWEEP = 3.2        # how far the sensor's light runs either side
IDLE_END = 26      # frames 1, then 4 to 25, loop; landing on 2 jumps over the damaged frame 3


def mount(damaged):
    """The mount: flanges bolted to the wall above and below a round armoured housing."""
    scorch = "#3a3436"
    b = ""
    for y0 in (-12.5, 5.5):
        b += rect(-7, y0, 14, 7, 2, YELLOW_SHADE if not damaged else "#8a6a2a", INK, 1.3)
        b += rect(-7, y0, 14, 4.5, 2, YELLOW if not damaged else "#b08a3a", None)
        b += rect(-7, y0, 14, 7, 2, "none", INK, 1.3)
    for x, y in ((-4.6, -10.2), (4.6, -10.2), (-4.6, 10.8), (4.6, 10.8)):
        if damaged and (x, y) == (4.6, -10.2):
            b += circle(x, y, 0.9, INK, None)   # a bolt sheared off
            continue
        b += circle(x, y, 1.1, GUNMETAL_LIGHT, INK, 0.7)
    body, shade = (GUNMETAL, GUNMETAL_SHADE) if not damaged else ("#54565e", scorch)
    b += circle(0, 0, 8.2, shade, INK, 1.5) + circle(-0.6, -0.7, 6.9, body, None)
    b += circle(0, 0, 6, GUNMETAL_SHADE if not damaged else scorch, INK, 1.1)   # the cannon's socket
    # the sensor window
    b += rect(-4.6, SENSOR_Y - 1.6, 9.2, 3.2, 1.4, "#2a1c22", INK, 1)
    if damaged:
        b += group(path("M-3,-1.4 L-0.6,0.3 L1.2,-1 L3.4,1.4", "none", "#8a8f99", 0.6), 0, SENSOR_Y)
        b += path("M7.8,-3 L5.8,-1 L7,1.2 L5.4,3.4", "none", INK, 0.9)   # a crack in the housing
        b += path("M-7.6,2.5 L-6,3.6 L-6.4,5", "none", INK, 0.8)
        b += poly(star_points(6.8, -6.6, 3.6, 1.4, 5), YELLOW, INK, 0.8) + circle(6.8, -6.6, 1, WHITE, None)
        b += circle(-3.5, -9.8, 2.6, "#8a837b", None, extra=' opacity="0.75"')
        b += circle(-1.2, -12.4, 1.9, "#b9b2a8", None, extra=' opacity="0.7"')
    else:
        b += path("M-5.8,-3.4 C-5,-5.4 -3,-6.6 -1,-6.8", "none", GUNMETAL_LIGHT, 1.1)
    return Canvas(OUT, "turret_mount_damaged.svg" if damaged else "turret_mount.svg", -11, -15, 22, 29).save(b)


def sensor_light():
    b = rect(-2, -1.4, 4, 2.8, 1.2, "#ff3b2e", None, extra=' opacity="0.55"')
    b += circle(0, 0, 1.15, "#ff5a48", None) + circle(-0.3, -0.3, 0.45, "#ffd0c8", None)
    return Canvas(OUT, "turret_sensor.svg", -2.5, -2, 5, 4).save(b)


def cannon():
    """The barrel pointing left at rotation 0, on a hub centred on the turret's centre."""
    b = rect(-MUZZLE + 2.6, -2.2, MUZZLE - 2.6, 4.4, 0.8, "#2e333d", INK, 1.2)
    b += rect(-MUZZLE + 2.6, -2.2, MUZZLE - 2.6, 1.8, 0.6, GUNMETAL_LIGHT, None)
    b += rect(-MUZZLE + 2.6, -2.2, MUZZLE - 2.6, 4.4, 0.8, "none", INK, 1.2)
    b += rect(-MUZZLE, -3, 3.6, 6, 1, GUNMETAL_LIGHT, INK, 1.2) + rect(-MUZZLE + 0.4, 0.6, 2.8, 1.8, 0.5, GUNMETAL,
                                                                           None)
    b += rect(-MUZZLE, -3, 3.6, 6, 1, "none", INK, 1.2)
    b += rect(-MUZZLE - 0.5, -1.1, 1.2, 2.2, 0.4, INK, None)   # the bore
    b += circle(0, 0, 5.2, GUNMETAL_SHADE, INK, 1.4) + circle(-0.4, -0.5, 4, GUNMETAL_LIGHT, None)
    b += circle(0.3, 0.4, 3.2, GUNMETAL, None) + circle(-1.7, -1.9, 1, WHITE, None)
    b += circle(0, 0, 5.2, "none", INK, 1.4)
    return Canvas(OUT, "turret_cannon.svg", -MUZZLE - 2, -7, MUZZLE + 9, 14).save(b)


def turret(cat):
    healthy, broken = mount(False), mount(True)
    light = sensor_light()
    lx, ly = light["x"], light["y"] + SENSOR_Y
    cat["TurretIdleLoop"] = {
        "// frames": "1, then 4 to 25 loop: the sensor's light sweeps its window; 3 is the damaged look, "
                     "reached only by the code",
        "frames": IDLE_END,
        "layers": [
            dict(healthy, frames=[1, 2]), dict(broken, frames=3), dict(healthy, frames=[4, IDLE_END]),
            dict(light, frames=[1, 2], x=lx - SWEEP, y=ly),
            {"picture": light["picture"], "frames": [4, IDLE_END], "keys": [
                key(4, x=lx - SWEEP + 0.6, y=ly), key(14, x=lx + SWEEP), key(IDLE_END - 1, tween=False, x=lx - SWEEP)]},
        ],
        "actions": {"2": {"gotoAndPlay": 4}, "3": "stop", str(IDLE_END): {"gotoAndPlay": 1}},
    }
    cat["TurretCannon"] = {"frames": 1, "layers": [cannon()]}
    cat["TurretEnemySprite"] = {"frames": 1, "layers": [
        clip("TurretIdleLoop", name="gfxHandle"),
        clip("TurretCannon", name="cannon"),
    ]}
