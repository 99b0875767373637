#!/usr/bin/env python3
"""Prints the level-by-level table of assets/levels/README.md.

usage: tools/level_table.py build/release/quakemor [SEEDS...]

Reads the shipped layouts for their sizes and lets the test bot play each level from a fresh
store once per seed (default 1 2 3) for the frames it took to win and its lowest energy.
"""
import collections
import os
import re
import subprocess
import sys
import tempfile

LEVELS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "levels")
ENEMY_KINDS = [("HeliEnemyTile", "heli"), ("SmallHeliEnemyTile", "small heli"), ("SmallTankEnemyTile", "tank"),
               ("FlyEnemyTile", "fly"), ("MissileHeliEnemyTile", "missile heli")]
DECORATION = re.compile(r"(Decoration\d?Sprite|EnemySprite)$")


def measure(path):
    legend, section, groups = {}, None, set()
    small = big = 0
    enemies = collections.Counter()
    decorations = 0
    end_x = None
    for raw in open(path, encoding="utf-8"):
        words = raw.split("#")[0].split()
        if not words:
            continue
        head = words[0]
        if head in ("legend", "building", "block"):
            section = head
            if head == "building":
                groups.add(words[1])
            continue
        if head == "end":
            section = None
            continue
        if section == "legend":
            legend[head] = words[1]
            continue
        if section in ("building", "block"):
            if section == "building":
                for c in head.replace(".", ""):
                    if "Big" in legend.get(c, ""):
                        big += 1
                    else:
                        small += 1
            continue
        if head == "LevelEndScript":
            end_x = next(int(float(w[2:])) for w in words if w.startswith("x=")) + 16
        enemies[head] += 1
        if DECORATION.search(head):
            decorations += 1
    return end_x, len(groups), small + big // 4, enemies, decorations


def play(game, level, seed):
    with tempfile.TemporaryDirectory() as data:
        out = subprocess.run([game, "--headless", "--autoplay", "--seed", str(seed), "--start-level", str(level),
                              "--frames", "15000", "--data-dir", data], capture_output=True, text=True).stderr
    found = re.search(rf"Level {level} won at frame (\d+), lowest energy (-?\d+)", out)
    return (int(found.group(1)), int(found.group(2))) if found else None


def span(values):
    return f"{min(values)}" if min(values) == max(values) else f"{min(values)}-{max(values)}"


def main():
    game = sys.argv[1]
    seeds = [int(s) for s in sys.argv[2:]] or [1, 2, 3]
    print("| level | length px | buildings | bricks | enemies | decorations | bot frames to win | bot lowest energy |")
    print("|---|---|---|---|---|---|---|---|")
    for level in range(1, 16):
        path = os.path.join(LEVELS, f"level{level:02d}.layout")
        if not os.path.exists(path):
            continue
        length, buildings, bricks, enemies, decorations = measure(path)
        kinds = ", ".join(f"{enemies[k]} {name}" for k, name in ENEMY_KINDS if enemies[k])
        runs = [play(game, level, seed) for seed in seeds]
        won = [r for r in runs if r]
        frames = span([r[0] for r in won]) if won else "-"
        energy = span([r[1] for r in won]) if won else "-"
        lost = "" if len(won) == len(runs) else f" (lost {len(runs) - len(won)} of {len(runs)})"
        print(f"| {level} | {length} | {buildings} | {bricks} | {kinds} | {decorations} | {frames}{lost} | {energy} |")


if __name__ == "__main__":
    main()
