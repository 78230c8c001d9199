#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Two builds' printed Moon against each other: the one-day form on every row of
tests/precise/moon_reference.tsv and the year's CSV with the Moon at random
places, dates and heights of eye. Prints the lines that differ.
    bench/moon_minutes.py OLD_BIN_DIR NEW_BIN_DIR [YEAR_RUNS]"""
import os, random, subprocess, sys

old, new = sys.argv[1], sys.argv[2]
year_runs = int(sys.argv[3]) if len(sys.argv) > 3 else 40
here = os.path.dirname(os.path.abspath(__file__))
table = os.path.join(here, "..", "tests", "precise", "moon_reference.tsv")
env = dict(os.environ, LC_ALL="C.UTF-8")


def angle(minutes, positive, negative):
    side = positive if minutes >= 0 else negative
    m = abs(minutes)
    return f"{m // 60} {m % 60} {side}"


def both(args):
    out = [subprocess.run([os.path.join(b, "sunrise-cli")] + args, capture_output=True,
                          env=env).stdout.decode().splitlines() for b in (old, new)]
    changed = [(a, b) for a, b in zip(*out) if a != b]
    if len(out[0]) != len(out[1]):
        changed.append((f"{len(out[0])} lines", f"{len(out[1])} lines"))
    for a, b in changed:
        print(" ".join(args), "\n  -", a, "\n  +", b)
    return len(out[0]), len(changed)


lines = differ = 0
with open(table) as rows:
    next(rows)
    for row in rows:
        f = row.split("\t")
        y, m, d = f[0].split("-")
        n, c = both([f"{d}.{m}.{y}", angle(int(f[1]), "N", "S"), angle(int(f[2]), "E", "W"),
                     "--zone", f[3], "--moon"])
        lines += n
        differ += c
print(f"reference table's dates: {lines} lines, {differ} differ")

rng = random.Random(38)
lines = differ = 0
for _ in range(year_runs):
    longitude = rng.randint(-180 * 60, 180 * 60)
    args = ["year", f"{rng.randint(1, 28):02d}.{rng.randint(1, 12):02d}.{rng.randint(1950, 2050)}",
            angle(rng.randint(-89 * 60, 89 * 60), "N", "S"), angle(longitude, "E", "W"),
            "--zone", str(round(longitude / 60 / 15)), "--moon", "--format", "csv", "--height-of-eye", str(rng.choice([0, 0, 2.5, 25]))]
    n, c = both(args)
    lines += n
    differ += c
print(f"random years: {year_runs} runs, {lines} records, {differ} differ")
