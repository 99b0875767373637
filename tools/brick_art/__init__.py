"""The destructible city's art, written by make_brick_art.py: one module per part of the kit."""
