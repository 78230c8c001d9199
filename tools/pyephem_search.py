# SPDX-License-Identifier: GPL-3.0-or-later
"""What the reference-table scripts share: PyEphem's observer under the
precise engine's conditions, the searches along an altitude, and a day's
altitude curve with its crossings.

The conditions: sea level, pressure 0 (PyEphem applies no refraction model
of its own; the standard refraction is part of each event's altitude).
"""

import math

import ephem

MIN_PER_DAY = 1440.0

def sea_level_observer():
    o = ephem.Observer()
    o.elevation = 0.0
    o.pressure = 0.0
    o.temp = 15.0
    return o


def observer(lat_min, lon_min):
    """At a place given in arc minutes, north and east positive."""
    o = sea_level_observer()
    o.lat = math.radians(lat_min / 60.0)
    o.lon = math.radians(lon_min / 60.0)
    return o


def bisect(f, a, b):
    """The zero of f between a and b, where f changes sign."""
    fa = f(a)
    for _ in range(40):
        m = (a + b) / 2
        fm = f(m)
        if (fm > 0) == (fa > 0):
            a, fa = m, fm
        else:
            b = m
    return (a + b) / 2


def golden(f, a, b):
    """Where f is greatest in [a, b], by golden-section search."""
    g = (math.sqrt(5) - 1) / 2
    c, d = b - g * (b - a), a + g * (b - a)
    fc, fd = f(c), f(d)
    for _ in range(40):
        if fc > fd:
            b, d, fd = d, c, fc
            c = b - g * (b - a)
            fc = f(c)
        else:
            a, c, fc = c, d, fd
            d = a + g * (b - a)
            fd = f(d)
    return (a + b) / 2


def pyephem_crossing(o, body, rising, a, b, use_center):
    """PyEphem's own rise/set search from the bracket's start, at the observer's
    horizon, if it lands in the bracket."""
    o.date = a
    try:
        if rising:
            t = o.next_rising(body, use_center=use_center)
        else:
            t = o.next_setting(body, use_center=use_center)
    except (ephem.AlwaysUpError, ephem.NeverUpError):
        return None
    t = float(t)
    return t if a - 1e-6 <= t <= b + 1e-6 else None


def day_curve(height, start, step_min):
    """A day's altitude from start, sampled every step_min minutes, with its
    highs and lows between the samples refined, so that the day's extremes are
    exact and a pair of crossings between two samples is found; (time,
    altitude) pairs in time order."""
    n = int(MIN_PER_DAY / step_min)
    times = [start + i * step_min / MIN_PER_DAY for i in range(n + 1)]
    alts = [height(t) for t in times]
    extremes = []
    for i in range(1, n):
        for sign in (1, -1):
            if sign * alts[i] >= sign * alts[i - 1] and sign * alts[i] > sign * alts[i + 1]:
                t = golden(lambda x: sign * height(x), times[i - 1], times[i + 1])
                extremes.append((t, height(t)))
    return sorted(list(zip(times, alts)) + extremes)


def crossing(pts, h0, rising, height, pyephem, stats):
    """The curve's first crossing of h0 upwards (rising) or downwards: by
    PyEphem's own search pyephem(a, b) where it lands between the two points
    around it, else by bisection, counted in stats. Returns the time, or None,
    and whether the curve crosses h0 in either direction."""
    crossed = False
    for (ta, ha), (tb, hb) in zip(pts, pts[1:]):
        if (ha - h0 < 0) != (hb - h0 < 0):
            crossed = True
            if (hb > ha) == rising:
                t = pyephem(ta, tb)
                if t is None:
                    stats["bisected"] += 1
                    t = bisect(lambda x: height(x) - h0, ta, tb)
                else:
                    stats["pyephem"] += 1
                return t, True
    return None, crossed


def random_place(rng, lat_lo, lat_hi, years):
    """A place between lat_lo and lat_hi degrees north or south, at any
    longitude, keeping its meridian's zone, and a year of the range years:
    (lat', lon', zone, year), the positions in arc minutes."""
    lat = rng.randint(lat_lo * 60, lat_hi * 60) * rng.choice((1, -1))
    lon = rng.randint(-180 * 60, 180 * 60)
    return lat, lon, round(lon / 60 / 15), rng.randint(*years)
