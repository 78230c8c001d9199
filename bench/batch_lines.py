#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Varied batch `calc` lines for the benchmarks: dates over 60 years,
latitudes 0-89 degrees N and S, every zone, summer hour and twilight
altitude; the zone follows the longitude, as a navigator would enter it, so
that the lines compute (polar, white-night and twilight days included).

usage: batch_lines.py COUNT [SEED]
"""
import random
import sys

FIRST_YEAR, LAST_YEAR = 1960, 2020
MAX_LATITUDE, MAX_LONGITUDE = 89, 179
MAX_ZONE = 12
MINUTES = 59
SHORTEST_MONTH = 28

count = int(sys.argv[1])
rng = random.Random(int(sys.argv[2]) if len(sys.argv) > 2 else 7)
lines = []
for _ in range(count):
    year = rng.randint(FIRST_YEAR, LAST_YEAR)
    month = rng.randint(1, 12)
    day = rng.randint(1, SHORTEST_MONTH)
    latitude = rng.randint(0, MAX_LATITUDE)
    longitude = rng.randint(0, MAX_LONGITUDE)
    longitude_minutes = rng.randint(0, MINUTES)
    east_west = rng.choice("EW")
    hours = (longitude + longitude_minutes / 60) / 15 * (-1 if east_west == "W" else 1)
    zone = max(-MAX_ZONE, min(MAX_ZONE, round(hours)))
    fields = [day, month, year, latitude, rng.randint(0, MINUTES), rng.choice("NS"),
              longitude, longitude_minutes, east_west, zone, rng.choice(["", "0", "1"]),
              rng.choice(["-6", "-7"])]
    lines.append("\t".join(["calc"] + [str(f) for f in fields]))
sys.stdout.write("\n".join(lines) + "\n")
