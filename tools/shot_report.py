#!/usr/bin/env python3
"""Prints, for each level, the shots each shooter fired and the shots the bullet pool dropped.

usage: tools/shot_report.py build/release/quakemor [--levels-dir DIR] [--levels 1,2,...] [SEEDS...]

The test bot plays each level from a fresh store once per seed (default 1 2 3). The level is
played alone (its layout copied into an empty levels folder), so the run stops counting once it
is won. A shooter whose dropped share is over a tenth is marked with '!'; the exit status is 1
when any is.
"""
import collections
import json
import os
import shutil
import subprocess
import sys
import tempfile

LEVELS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "levels")
LIMIT = 0.1


def play(game, layout, level, seed):
    with tempfile.TemporaryDirectory() as work:
        levels = os.path.join(work, "levels")
        os.mkdir(levels)
        shutil.copy(layout, os.path.join(levels, f"level{level:02d}.layout"))
        state = os.path.join(work, "state.json")
        subprocess.run([game, "--headless", "--autoplay", "--seed", str(seed), "--start-level", str(level),
                        "--frames", "15000", "--levels-dir", levels, "--data-dir", os.path.join(work, "data"),
                        "--state", state], capture_output=True, check=True)
        report = json.load(open(state))
    return report.get("shots_fired") or {}, report.get("shots_dropped") or {}, report.get("levels_won", 0)


def main():
    args = sys.argv[1:]
    game = args.pop(0)
    levels_dir, only = LEVELS, None
    while args and args[0].startswith("--"):
        flag = args.pop(0)
        if flag == "--levels-dir":
            levels_dir = args.pop(0)
        elif flag == "--levels":
            only = {int(n) for n in args.pop(0).split(",")}
    seeds = [int(s) for s in args] or [1, 2, 3]
    over = False
    print("| level | won | shooter: dropped of shots |")
    print("|---|---|---|")
    for level in range(1, 16):
        layout = os.path.join(levels_dir, f"level{level:02d}.layout")
        if not os.path.exists(layout) or (only and level not in only):
            continue
        fired, dropped = collections.Counter(), collections.Counter()
        won = 0
        for seed in seeds:
            f, d, w = play(game, layout, level, seed)
            fired.update(f)
            dropped.update(d)
            won += 1 if w else 0
        cells = []
        for shooter in sorted(set(fired) | set(dropped)):
            total = fired[shooter] + dropped[shooter]
            bad = dropped[shooter] > LIMIT * total
            over = over or bad
            cells.append(f"{shooter} {dropped[shooter]}/{total}{' !' if bad else ''}")
        print(f"| {level} | {won}/{len(seeds)} | {', '.join(cells)} |")
    return 1 if over else 0


if __name__ == "__main__":
    sys.exit(main())
