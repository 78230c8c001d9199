#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reference places of the navigator's bodies and sight windows, from PyEphem.

Writes tests/stars/reference.tsv (run from the repository root):

    /usr/bin/python3 tools/make_stars_reference.py > tests/stars/reference.tsv

Needs Debian's python3-ephem (the system Python). The table is committed; the
tests read it and need no Python.

Conditions as the star-sight planner's: pressure = 0 (no refraction), the
observer at sea level; UT1 = UTC. Rows, TAB-separated, by their first column:

  sky      case mjd_utc lat lon body altitude azimuth
           the observed (topocentric, unrefracted) altitude and azimuth, deg,
           of each of the 57 navigational stars, Polaris, Venus, Mars,
           Jupiter, Saturn and the Moon at an instant and place;
  almanac  case mjd_utc body gha dec
           the geocentric apparent Greenwich hour angle (GHA Aries: the
           apparent sidereal time at Greenwich) and declination, deg;
  window   case date lat lon zone twilight begins ends
           the moments (clock minutes from 00:00 of the date, zone time) the
           Sun's centre passes -9 and -3 deg, in the morning from -9 to -3,
           in the evening from -3 to -9; or a state word in begins and ends:
           "above" (the Sun stays above -9 deg), "below" (below -3 deg);
  route    name kind mjd_utc
           along the routes of tools/make_voyage_reference.py, each moment
           the Sun's centre, seen from where the ship is then, passes -3 deg
           (bright_dawn, bright_dusk) or -9 deg (dark_dawn, dark_dusk), by
           that script's moving-observer search.

PyEphem's star list is the original Hipparcos catalogue's (ESA 1997): the
comparison of the stars also cross-checks our table's places.
"""

import math
import os
import random
import sys

import ephem
import ephem.stars

from pyephem_search import sea_level_observer

STARS = [
    "Alpheratz", "Ankaa", "Schedar", "Diphda", "Achernar", "Hamal", "Polaris",
    "Acamar", "Menkar", "Mirfak", "Aldebaran", "Rigel", "Capella", "Bellatrix",
    "Elnath", "Alnilam", "Betelgeuse", "Canopus", "Sirius", "Adhara", "Procyon",
    "Pollux", "Avior", "Suhail", "Miaplacidus", "Alphard", "Regulus", "Dubhe",
    "Denebola", "Gienah", "Acrux", "Gacrux", "Alioth", "Spica", "Alkaid",
    "Hadar", "Menkent", "Arcturus", "Rigil Kentaurus", "Zubenelgenubi",
    "Kochab", "Alphecca", "Antares", "Atria", "Sabik", "Shaula", "Rasalhague",
    "Eltanin", "Kaus Australis", "Vega", "Nunki", "Altair", "Peacock", "Deneb",
    "Enif", "Al Na'ir", "Fomalhaut", "Markab",
]
# PyEphem's spelling where it differs from the almanac's.
PYEPHEM_NAME = {"Al Na'ir": "Alnair"}
PLANETS = [("Venus", ephem.Venus), ("Mars", ephem.Mars),
           ("Jupiter", ephem.Jupiter), ("Saturn", ephem.Saturn)]

MJD_ZERO = 2400000.5
DUBLIN_ZERO = 2415020.0  # PyEphem's dates count days from 1899-12-31 12:00
MIN_PER_DAY = 1440.0
WINDOW = (-3.0, -9.0)


def to_ephem(mjd):
    return ephem.Date(mjd + MJD_ZERO - DUBLIN_ZERO)


def observer(lat, lon, mjd):
    o = sea_level_observer()
    o.lat = math.radians(lat)
    o.lon = math.radians(lon)
    o.date = to_ephem(mjd)
    return o


def bodies():
    for name in STARS:
        yield name, ephem.star(PYEPHEM_NAME.get(name, name))
    for name, make in PLANETS:
        yield name, make()
    yield "Moon", ephem.Moon()


def sky_rows(rng):
    rows = []
    for case in range(24):
        mjd = rng.uniform(51544.0, 66154.0)  # 2000 to 2040
        lat = rng.uniform(-70.0, 75.0)
        lon = rng.uniform(-180.0, 180.0)
        o = observer(lat, lon, mjd)
        for name, body in bodies():
            body.compute(o)
            rows.append("sky\t%d\t%.8f\t%.6f\t%.6f\t%s\t%.7f\t%.7f" % (
                case, mjd, lat, lon, name, math.degrees(body.alt), math.degrees(body.az)))
    return rows


def almanac_rows(rng):
    rows = []
    for case in range(12):
        mjd = rng.uniform(51544.0, 66154.0)
        o = observer(0.0, 0.0, mjd)
        gast = float(o.sidereal_time())
        rows.append("almanac\t%d\t%.8f\tAries\t%.7f\t" % (case, mjd, math.degrees(gast)))
        everything = list(bodies()) + [("Sun", ephem.Sun())]
        for name, body in everything:
            body.compute(o)
            gha = math.degrees(gast - float(body.g_ra)) % 360.0
            rows.append("almanac\t%d\t%.8f\t%s\t%.7f\t%.7f" % (
                case, mjd, name, gha, math.degrees(body.g_dec)))
    return rows


def sun_altitude(o, sun, when):
    o.date = when
    sun.compute(o)
    return math.degrees(sun.alt)


def crossings(o, sun, start, altitude):
    """The Sun's centre crossing altitude in [start, start + 1 day): (rising, setting) minutes."""
    step = 10.0 / MIN_PER_DAY
    found = {True: None, False: None}
    t = start
    fa = sun_altitude(o, sun, t) - altitude
    while t < start + 1.0:
        b = t + step
        fb = sun_altitude(o, sun, b) - altitude
        if (fa < 0) != (fb < 0):
            lo, hi, flo = t, b, fa
            for _ in range(40):
                m = (lo + hi) / 2
                fm = sun_altitude(o, sun, m) - altitude
                if (fm < 0) == (flo < 0):
                    lo, flo = m, fm
                else:
                    hi = m
            rising = fb > fa
            at = (lo + hi) / 2
            if start <= at < start + 1.0:
                if rising and found[True] is None:
                    found[True] = (at - start) * MIN_PER_DAY
                if not rising:
                    found[False] = (at - start) * MIN_PER_DAY
        t, fa = b, fb
    return found


def window_rows(rng):
    places = [(55.75, 37.6167, 3), (59.95, 30.3, 3), (-33.86, 151.2, 10), (0.0, 0.0, 0),
              (40.7, -74.0, -5), (69.0, 33.0, 3), (78.2, 15.6, 1), (-54.8, -68.3, -3)]
    rows = []
    case = 0
    for lat, lon, zone in places:
        for _ in range(6):
            y = rng.randint(2000, 2040)
            m = rng.randint(1, 12)
            d = rng.randint(1, 28)
            start = ephem.Date((y, m, d)) - zone / 24.0
            o = observer(lat, lon, 0.0)
            sun = ephem.Sun()
            bright = crossings(o, sun, start, WINDOW[0])
            dark = crossings(o, sun, start, WINDOW[1])
            # The day's extremes for the states.
            alts = [sun_altitude(o, sun, start + k / 288.0) for k in range(289)]
            for twilight, rising in (("morning", True), ("evening", False)):
                a, b = (dark[rising], bright[rising]) if rising else (bright[rising], dark[rising])
                if a is not None and b is not None and a <= b:
                    begins, ends = "%.4f" % a, "%.4f" % b
                elif min(alts) > WINDOW[1] + 0.5:
                    begins = ends = "above"
                elif max(alts) < WINDOW[0] - 0.5:
                    begins = ends = "below"
                else:
                    continue  # near grazing, or a crossing on another date: not a reference
                rows.append("window\t%d\t%04d-%02d-%02d\t%.4f\t%.4f\t%g\t%s\t%s\t%s" % (
                    case, y, m, d, lat, lon, zone, twilight, begins, ends))
            case += 1
    return rows


def route_rows():
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    import make_voyage_reference as voyage
    crossings = [("bright_dawn", "bright_dusk", WINDOW[0]), ("dark_dawn", "dark_dusk", WINDOW[1])]
    rows = []
    for name in sorted(voyage.ROUTES):
        for t, kind, _lat, _lon in voyage.events(voyage.ROUTES[name][0], crossings=crossings):
            if kind != "culmination":
                rows.append("route\t%s\t%s\t%.6f" % (name, kind, t))
    return rows


def main():
    rng = random.Random(39)
    print("# kind\tcase\t...\t(see tools/make_stars_reference.py)")
    for row in sky_rows(rng) + almanac_rows(rng) + window_rows(rng) + route_rows():
        print(row)


if __name__ == "__main__":
    main()
