"""The enemies' art, written by make_enemy_art.py."""
