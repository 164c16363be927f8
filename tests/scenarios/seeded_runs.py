"""Plays random scenarios, one for each seed, with gridlark-sim: the command
line the random-run generators share. A scenario that passes is removed; one
that fails is kept, and its failed checks are printed."""

import argparse
import os
import random
import subprocess


class ScenarioWriter:
    """A scenario written line by line from one seed, with the time it has
    reached."""

    def __init__(self, seed):
        self.random = random.Random(seed)
        self.seed = seed
        self.lines = []
        self.time = 0.0

    def say(self, *lines):
        self.lines.extend(lines)


def seed_list(text):
    seeds = []
    for part in text.split(","):
        first, _, last = part.partition("-")
        seeds += range(int(first), int(last or first) + 1)
    return seeds


def play_seeds(description, name, write_scenario):
    """write_scenario(seed) gives a scenario's text; name is its file's prefix."""
    parser = argparse.ArgumentParser(description=description)
    parser.add_argument("--sim", required=True, help="the gridlark-sim program")
    parser.add_argument("--plugins", help="the folder of the plug-ins")
    parser.add_argument("--out", required=True, help="where scenarios and their output go")
    parser.add_argument("--seeds", default="1-8", help="seeds, such as 1-8 or 3,7,20-25")
    parser.add_argument("--write-only", action="store_true", help="write the scenarios without playing them")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    failed = []
    seeds = seed_list(args.seeds)
    for seed in seeds:
        path = os.path.join(args.out, "%s-%d.scn" % (name, seed))
        with open(path, "w", encoding="utf-8") as scenario:
            scenario.write(write_scenario(seed))
        if args.write_only:
            continue
        command = [args.sim, "run", "--out", os.path.join(args.out, "output")]
        if args.plugins:
            command += ["--plugins", args.plugins]
        played = subprocess.run(command + [path], capture_output=True, text=True)
        if played.returncode == 0:
            os.remove(path)
            continue
        failed.append(seed)
        problems = [line for line in (played.stdout + played.stderr).splitlines() if "FAILED" in line or "error" in line]
        print("seed %d failed (exit %d), scenario kept in %s" % (seed, played.returncode, path))
        for line in problems:
            print("  " + line)
    print("%d seeds, %d failed%s" % (len(seeds), len(failed), (": " + ",".join(map(str, failed))) if failed else ""))
    return 1 if failed else 0
