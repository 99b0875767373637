"""Where the art goes: each generator's folder under assets/art, and the catalogue files beside them."""
import json
import os

from .layers import pic
from .shapes import defs, document, group

ART = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "..", "assets", "art")


class Folder:
    """One generator's folder of pictures; catalogue paths name a picture as folder/file."""

    def __init__(self, name):
        self.name = name
        self.path = os.path.join(ART, name)

    def clear(self):
        """Makes the folder and empties it of pictures, so none outlives the script that wrote it."""
        os.makedirs(self.path, exist_ok=True)
        for old in os.listdir(self.path):
            if old.endswith(".svg"):
                os.remove(os.path.join(self.path, old))

    def write(self, file_name, svg):
        with open(os.path.join(self.path, file_name), "w") as f:
            f.write(svg)
        return f"{self.name}/{file_name}"

    def picture(self, file_name, width, height, body):
        return self.write(file_name, document(width, height, body))


class Canvas:
    """A picture drawn in its clip's coordinates: (left, top) is where the picture's top-left sits."""

    def __init__(self, folder, name, left, top, width, height):
        self.folder, self.name, self.left, self.top, self.width, self.height = folder, name, left, top, width, height

    def save(self, body, gradients=()):
        """Writes the picture (gradients go into its defs); returns its layer."""
        self.folder.write(self.name, document(self.width, self.height,
                                              defs(gradients) + group(body, -self.left, -self.top)))
        return self.layer()

    def layer(self, **extra):
        return pic(f"{self.folder.name}/{self.name}", self.left, self.top, **extra)


def compact_json(value, indent=0):
    """JSON with short objects on one line, so each keyframe reads as a line."""
    flat = json.dumps(value)
    if len(flat) + indent <= 118 or not isinstance(value, (dict, list)):
        return flat
    pad = " " * (indent + 1)
    if isinstance(value, dict):
        items = [f"{pad}{json.dumps(k)}: {compact_json(v, indent + 1)}" for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"
    items = [pad + compact_json(v, indent + 1) for v in value]
    return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"


def write_catalogue(file_name, catalogue, compact=False):
    """Writes assets/art/<file_name>: one line per short object when compact, else indented by one."""
    with open(os.path.join(ART, file_name), "w") as f:
        if compact:
            f.write(compact_json(catalogue) + "\n")
        else:
            json.dump(catalogue, f, indent=1)
            f.write("\n")
