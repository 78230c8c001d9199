#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""PyEphem computing the Moon's day as the precise engine does, for
bench/moon_compare.sh: usage: pyephem_moon_days.py DAYS. From 1 November 2011
at 55 deg N 37 deg E (zone 3), for each day moonrise and moonset (the upper
limb at -34', pressure 0 as the engine's), the transit, the illuminated
fraction at 12:00 and the day's phase: the elongation at both ends of the day
and, when a principal phase falls between, its moment."""
import math, sys
import ephem

days = int(sys.argv[1])
o = ephem.Observer()
o.lat = math.radians(55.0); o.lon = math.radians(37.0); o.elevation = 0; o.pressure = 0
o.horizon = math.radians(-34 / 60.0)
moon = ephem.Moon()
sun = ephem.Sun()
start = ephem.Date((2011, 11, 1, 0, 0, 0)) - 3 / 24.0
NEXT = [ephem.next_new_moon, ephem.next_first_quarter_moon, ephem.next_full_moon,
        ephem.next_last_quarter_moon]


def elongation(when):
    moon.compute(when)
    sun.compute(when)
    lon = ephem.Ecliptic(moon).lon - ephem.Ecliptic(sun).lon
    return math.degrees(lon) % 360


for d in range(days):
    t0 = start + d
    for f in (o.next_rising, o.next_setting, o.next_transit):
        o.date = t0
        try:
            f(moon)
        except (ephem.AlwaysUpError, ephem.NeverUpError):
            pass
    moon.compute(ephem.Date(t0 + 0.5))
    moon.moon_phase
    first, last = elongation(ephem.Date(t0)), elongation(ephem.Date(t0 + 1))
    quarter = int(first // 90) % 4
    if (last - first) % 360 + first >= (quarter + 1) * 90:
        NEXT[(quarter + 1) % 4](ephem.Date(t0))
