# SPDX-License-Identifier: GPL-3.0-or-later
"""What the reference-table scripts share: PyEphem's observer under the
precise engine's conditions, and the searches along an altitude.

The conditions: sea level, pressure 0 (PyEphem applies no refraction model
of its own; the standard refraction is part of each event's altitude).
"""

import math

import ephem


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
