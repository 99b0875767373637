"""The monster's art, written by make_monster_art.py."""
