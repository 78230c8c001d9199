#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""PyEphem computing a day's two twilight lists, for bench/stars_compare.sh:
usage: pyephem_stars.py DAYS. From 1 November 2011 at 55 deg N 37 deg E (zone 3),
each day the Sun's centre at -9 and -3 deg morning and evening, and at each
window's middle the altitude and azimuth of the 58 stars, four planets and the
Moon, with pressure 0 as the engine's."""
import math, sys
import ephem
import ephem.stars
days = int(sys.argv[1])
o = ephem.Observer()
o.lat = math.radians(55.0); o.lon = math.radians(37.0); o.elevation = 0; o.pressure = 0
sun = ephem.Sun()
names = sys.argv[2:] or [l.split(',')[0] for l in ephem.stars.db.splitlines() if l][:58]
bodies = [ephem.star(n) for n in names] + [ephem.Venus(), ephem.Mars(), ephem.Jupiter(),
                                           ephem.Saturn(), ephem.Moon()]
start = ephem.Date((2011, 11, 1, 0, 0, 0)) - 3 / 24.0
listed = 0
for d in range(days):
    t0 = start + d
    moments = {}
    for h0 in (-3.0, -9.0):
        o.horizon = math.radians(h0)
        for f in (o.next_rising, o.next_setting):
            o.date = t0
            moments[(h0, f.__name__)] = f(sun, use_center=True)
    for f in ("next_rising", "next_setting"):
        o.date = (moments[(-3.0, f)] + moments[(-9.0, f)]) / 2
        for b in bodies:
            b.compute(o)
            listed += b.alt >= math.radians(5)
print(listed)
