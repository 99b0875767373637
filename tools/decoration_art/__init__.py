"""The parts of tools/make_decoration_art.py: the building decorations, the shooters and the missile."""
