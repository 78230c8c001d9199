#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reference moonrise, moonset, transit, illumination and phase, from PyEphem.

Writes tests/precise/moon_reference.tsv (run from the repository root):

    /usr/bin/python3 tools/make_moon_reference_table.py > tests/precise/moon_reference.tsv

Needs Debian's python3-ephem (the system Python). The table is committed; the
tests read it and need no Python.

Conditions, the same as the precise engine's Moon:
  * pressure = 0, so PyEphem applies no refraction model of its own; the
    standard refraction at the horizon (34') is part of the horizon instead.
  * Moonrise and moonset: the upper limb at -34', i.e. horizon = -0:34 with
    use_center = False; PyEphem's altitude and radius are topocentric, so the
    Moon's parallax and semidiameter are those of the moment.
  * Observer at sea level; the geometric horizon (no dip).
  * Transit: the upper meridian passage (next_transit), above the horizon or not.
  * Illumination: PyEphem's geocentric moon_phase at 12:00 on the clock.

Each row is one date and place; the clock day is 00:00..24:00 of the zone time
(UT + zone hours). Rise and set give the clock minute from midnight of the
date (four decimals) or a state word when the event does not occur on that
date: "above" (the upper limb stays above the horizon all day), "below" (it
stays below), "other" (it crosses, but not in this direction on this date).
The rate is the limb's change of altitude at the event in degrees per minute;
limb_max and limb_min the day's highest and lowest altitude of the upper limb,
in degrees, for deciding near-grazing days. The transit is a minute or "none".
The phase is the principal phase whose moment falls on the date (its minute
beside it), else the one between: new, waxing-crescent, first-quarter, ...
"""

import math
import random
import sys

import ephem

from pyephem_search import (MIN_PER_DAY, crossing, day_curve, observer, pyephem_crossing,
                            random_place)

HORIZON_DEG = -34.0 / 60.0
SCAN_STEP_MIN = 5.0
YEARS = (1950, 2050)


def moon_observer(lat_min, lon_min):
    o = observer(lat_min, lon_min)
    o.horizon = math.radians(HORIZON_DEG)
    return o


def limb(o, moon, when):
    o.date = when
    moon.compute(o)
    return math.degrees(float(moon.alt) + float(moon.radius))


PRINCIPAL = [
    (ephem.next_new_moon, "new", "waxing-crescent"),
    (ephem.next_first_quarter_moon, "first-quarter", "waxing-gibbous"),
    (ephem.next_full_moon, "full", "waning-gibbous"),
    (ephem.next_last_quarter_moon, "last-quarter", "waning-crescent"),
]


def phase_cells(start):
    """The date's phase word and, for a principal phase, its clock minute."""
    nearest = min(((float(f(start)), name, before) for f, name, before in PRINCIPAL))
    t, name, _ = nearest
    if t < start + 1:
        return [name, f"{(t - start) * MIN_PER_DAY:.4f}"]
    # The phase between the last principal one and the next.
    order = [p[1] for p in PRINCIPAL]
    previous = PRINCIPAL[(order.index(name) - 1) % 4]
    return [previous[2], ""]


def day_row(lat_min, lon_min, zone, y, m, d, stats):
    o = moon_observer(lat_min, lon_min)
    moon = ephem.Moon()
    start = float(ephem.Date((y, m, d, 0, 0, 0))) - zone / 24.0
    pts = day_curve(lambda x: limb(o, moon, x), start, SCAN_STEP_MIN)
    hmax = max(h for _, h in pts)
    hmin = min(h for _, h in pts)

    cells = [f"{y:04d}-{m:02d}-{d:02d}", str(lat_min), str(lon_min), str(zone)]
    cells += [f"{hmax:.4f}", f"{hmin:.4f}"]
    for rising in (True, False):
        found, crossed = crossing(
            pts, HORIZON_DEG, rising, lambda x: limb(o, moon, x),
            lambda a, b: pyephem_crossing(o, moon, rising, a, b, use_center=False), stats)
        if found is not None:
            dt = 0.5 / MIN_PER_DAY
            rate = abs(limb(o, moon, found + dt) - limb(o, moon, found - dt))
            cells += [f"{(found - start) * MIN_PER_DAY:.4f}", f"{rate:.4f}"]
        elif crossed:
            cells += ["other", ""]
        else:
            cells += ["above" if hmin > HORIZON_DEG else "below", ""]
    o.date = start
    transit = float(o.next_transit(moon))
    cells.append(f"{(transit - start) * MIN_PER_DAY:.4f}" if transit < start + 1 else "none")
    noon = ephem.Moon(ephem.Date(start + 0.5))
    cells.append(f"{noon.moon_phase * 100:.3f}")
    cells += phase_cells(start)
    return "\t".join(cells)


def places(rng):
    """(lat', lon', zone, date) rows: every band of latitude, both hemispheres."""
    rows = []
    bands = [(0, 10), (10, 20), (20, 30), (30, 40), (40, 50), (50, 60), (60, 66), (66, 72)]
    for lo, hi in bands:
        for _ in range(40):
            lat, lon, zone, y = random_place(rng, lo, hi, YEARS)
            mo = rng.randint(1, 12)
            d = rng.randint(1, 28)
            rows.append((lat, lon, zone, y, mo, d))
    # Consecutive days far north and south, where the Moon stays up or down for
    # days and grazes the horizon between.
    for _ in range(4):
        lat, lon, zone, y = random_place(rng, 66, 72, YEARS)
        mo = rng.randint(1, 12)
        for d in range(1, 29, 2):
            rows.append((lat, lon, zone, y, mo, d))
    return rows


def main():
    rng = random.Random(19691120)
    stats = {"pyephem": 0, "bisected": 0}
    header = ["date", "lat_min", "lon_min", "zone", "limb_max", "limb_min",
              "moonrise", "moonrise_rate", "moonset", "moonset_rate", "transit",
              "illumination", "phase", "phase_minute"]
    print("\t".join(header))
    for lat, lon, zone, y, m, d in places(rng):
        print(day_row(lat, lon, zone, y, m, d, stats))
    print(f"PyEphem {ephem.__version__}: {stats['pyephem']} events by its rise/set search, "
          f"{stats['bisected']} by bisection on its altitude", file=sys.stderr)


if __name__ == "__main__":
    main()
