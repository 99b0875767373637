"""The level backdrops' parts, written by make_backdrops.py."""
