"""The level props' art, written by make_prop_art.py."""
