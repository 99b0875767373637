"""Catalogue layers: the elements of a clip class's timeline, as the catalogue's JSON has them."""
from .palette import INK_TEXT


def pic(path, x=0, y=0, **extra):
    layer = {"picture": path, "x": x, "y": y}
    layer.update(extra)
    return layer


def clip(class_name, x=0, y=0, **extra):
    layer = {"clip": class_name, "x": x, "y": y}
    layer.update(extra)
    return layer


def text(words, x, y, width, height, size, color=INK_TEXT, font="display", align="center", outline=0, **extra):
    layer = {"text": words, "font": font, "size": size, "color": f"#{color:06x}", "align": align,
             "width": width, "height": height, "x": x, "y": y}
    if outline:
        layer["outline"] = outline
    layer.update(extra)
    return layer


def sequence(pictures, each=1, start=1, **extra):
    seq = {"pictures": pictures, "each": each, "start": start}
    seq.update(extra)
    return {"sequence": seq}


def key(frame, tween=True, **values):
    k = {"frame": frame}
    k.update(values)
    if tween:
        k["tween"] = True
    return k


def stops(*frames):
    """Actions that stop the clip on each of the frames."""
    return {str(f): "stop" for f in frames}


def stop_on_each(frames):
    """Actions that stop a clip of that many frames on every one of them (one look per frame)."""
    return stops(*range(1, frames + 1))
