#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reference times of sunrise, sunset and the three twilights, from PyEphem.

Writes tests/precise/reference.tsv (run from the repository root):

    /usr/bin/python3 tools/make_reference_table.py > tests/precise/reference.tsv

Needs Debian's python3-ephem (the system Python). The table is committed; the
tests read it and need no Python.

Conditions, the same as the precise engine's:
  * pressure = 0, so PyEphem applies no refraction model of its own; the
    standard refraction at the horizon (34') is part of the horizon instead.
  * Sunrise and sunset: the upper limb with standard refraction, i.e. the
    Sun's centre at -0 deg 50' (34' refraction + 16' mean semidiameter), so
    horizon = -0:50 with use_center = True. (use_center = False with -0:50
    would put the limb there, the centre 16' lower.)
  * Twilights: the centre at -6, -12 and -18 deg, use_center = True.
  * Observer at sea level; the geometric horizon (no dip).

Each row is one date and place; the clock day is 00:00..24:00 of the zone time
(UT + zone hours). Per event the columns give the clock minute from midnight
of the date (four decimals) or a state word when the event does not occur on
that date: "above" (the Sun's centre stays above the event's altitude all
day), "below" (stays below), "other" (it crosses, but this crossing falls on
a neighbouring date). The rate is the altitude's change at the event in
degrees per minute (|dh/dt|); hmax and hmin the day's highest and lowest
altitude of the centre, in degrees, for deciding near-grazing days. At
sunrise: the apparent geocentric declination and the azimuth (from north
through east), degrees. The durations are the day length and the evening
twilights as the program gives them (civil from sunset, nautical and
astronomical each beyond the previous one), minutes.
"""

import math
import random
import sys

import ephem

from pyephem_search import (MIN_PER_DAY, crossing, day_curve, observer, pyephem_crossing,
                            random_place)

EVENTS = [
    # name, altitude of the centre (deg), rising (True) or setting
    ("sunrise", -50.0 / 60.0, True),
    ("sunset", -50.0 / 60.0, False),
    ("civil_dawn", -6.0, True),
    ("civil_dusk", -6.0, False),
    ("nautical_dawn", -12.0, True),
    ("nautical_dusk", -12.0, False),
    ("astronomical_dawn", -18.0, True),
    ("astronomical_dusk", -18.0, False),
]
SCAN_STEP_MIN = 5.0
YEARS = (2000, 2030)


def altitude(o, sun, when):
    o.date = when
    sun.compute(o)
    return math.degrees(float(sun.alt))


def day_row(lat_min, lon_min, zone, y, m, d, stats):
    o = observer(lat_min, lon_min)
    sun = ephem.Sun()
    start = float(ephem.Date((y, m, d, 0, 0, 0))) - zone / 24.0
    pts = day_curve(lambda x: altitude(o, sun, x), start, SCAN_STEP_MIN)
    hmax = max(h for _, h in pts)
    hmin = min(h for _, h in pts)

    cells = [f"{y:04d}-{m:02d}-{d:02d}", str(lat_min), str(lon_min), str(zone)]
    cells += [f"{hmax:.4f}", f"{hmin:.4f}"]
    rise_time = None
    for name, h0, rising in EVENTS:
        o.horizon = math.radians(h0)
        found, crossed = crossing(
            pts, h0, rising, lambda x: altitude(o, sun, x),
            lambda a, b: pyephem_crossing(o, sun, rising, a, b, use_center=True), stats)
        if found is not None:
            dt = 0.5 / MIN_PER_DAY
            rate = abs(altitude(o, sun, found + dt) - altitude(o, sun, found - dt))
            cells += [f"{(found - start) * MIN_PER_DAY:.4f}", f"{rate:.4f}"]
            if name == "sunrise":
                rise_time = found
        elif crossed:
            cells += ["other", ""]
        else:
            cells += ["above" if hmin > h0 else "below", ""]
    # Evening durations in minutes, as the program gives them: civil from
    # sunset, nautical and astronomical each beyond the previous one.
    t = dict(zip([e[0] for e in EVENTS], cells[6::2]))

    def span(a, b):
        try:
            return f"{float(t[b]) - float(t[a]):.4f}"
        except ValueError:
            return ""

    # The Sun's apparent geocentric declination and topocentric azimuth at sunrise.
    if rise_time is not None:
        o.date = rise_time
        sun.compute(o)
        cells += [f"{math.degrees(float(sun.g_dec)):.5f}", f"{math.degrees(float(sun.az)):.5f}"]
    else:
        cells += ["", ""]
    cells += [span("sunrise", "sunset"), span("sunset", "civil_dusk"),
              span("civil_dusk", "nautical_dusk"), span("nautical_dusk", "astronomical_dusk")]
    return "\t".join(cells)


def places(rng):
    """(lat', lon', zone, date) rows: every band of latitude, both hemispheres."""
    rows = []
    bands = [(0, 10), (10, 20), (20, 30), (30, 40), (40, 50), (50, 60), (60, 66), (66, 72)]
    for lo, hi in bands:
        for _ in range(44):
            lat, lon, zone, y = random_place(rng, lo, hi, YEARS)
            m = rng.randint(1, 12)
            d = rng.randint(1, 28)
            rows.append((lat, lon, zone, y, m, d))
    # Near the starts and ends of polar day and night, and of the nights without
    # astronomical or nautical darkness, where states change from day to day.
    for _ in range(60):
        lat, lon, zone, y = random_place(rng, 60, 72, YEARS)
        m = rng.choice((5, 6, 7, 11, 12, 1))
        d = rng.randint(1, 28)
        rows.append((lat, lon, zone, y, m, d))
    # The worked example.
    rows.append((55 * 60 + 45, 37 * 60 + 37, 3, 2010, 5, 15))
    return rows


def main():
    rng = random.Random(20100515)
    stats = {"pyephem": 0, "bisected": 0}
    header = ["date", "lat_min", "lon_min", "zone", "hmax", "hmin"]
    for name, _h0, _r in EVENTS:
        header += [name, name + "_rate"]
    header += ["sunrise_declination", "sunrise_azimuth", "day_length", "civil_minutes", "nautical_minutes", "astronomical_minutes"]
    print("\t".join(header))
    for lat, lon, zone, y, m, d in places(rng):
        print(day_row(lat, lon, zone, y, m, d, stats))
    print(f"PyEphem {ephem.__version__}: {stats['pyephem']} events by its rise/set search, "
          f"{stats['bisected']} by bisection on its altitude", file=sys.stderr)


if __name__ == "__main__":
    main()
