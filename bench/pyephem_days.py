#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""PyEphem computing the precise engine's events, for bench/pyephem_compare.sh:
usage: pyephem_days.py DAYS. From 1 November 2011 at 55 deg N 37 deg E (zone 3),
for each day sunrise and sunset (the centre at -0 deg 50'), the dawns and dusks
of the three twilights and the transit, with pressure 0 as the engine's."""
import math, sys
import ephem
days = int(sys.argv[1])
o = ephem.Observer()
o.lat = math.radians(55.0); o.lon = math.radians(37.0); o.elevation = 0; o.pressure = 0
sun = ephem.Sun()
start = ephem.Date((2011, 11, 1, 0, 0, 0)) - 3 / 24.0
for d in range(days):
    t0 = start + d
    for h0 in (-50 / 60.0, -6.0, -12.0, -18.0):
        o.horizon = math.radians(h0)
        for f in (o.next_rising, o.next_setting):
            o.date = t0
            try:
                f(sun, use_center=True)
            except (ephem.AlwaysUpError, ephem.NeverUpError):
                pass
    o.horizon = 0
    o.date = t0
    o.next_transit(sun)
