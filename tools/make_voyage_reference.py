#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reference events along ship's routes, from PyEphem, for the voyage form.

Writes the route files tests/voyage/routes/NAME.csv and the table
tests/voyage/reference.tsv (run from the repository root):

    /usr/bin/python3 tools/make_voyage_reference.py

Needs Debian's python3-ephem (the system Python). Both are committed; the
tests read them and need no Python.

The moving observer: each event is the instant t at which the Sun's altitude,
seen from where the ship is at t, crosses the event's altitude; the search
moves PyEphem's observer to the ship's position at every evaluation. Between
waypoints the ship runs the rhumb line at constant speed (latitude linear in
time, longitude by the isometric latitude; across 180 deg the shorter way).
Conditions as the precise engine's (tools/make_reference_table.py): pressure
0, sunrise and sunset with the Sun's centre at -0 deg 50', the twilights at
-6, -12, -18 deg, the culmination where the hour angle passes 0; the Moon's
rise and set with its upper limb (topocentric altitude plus radius) at -34',
its transit where its hour angle passes 0.

Table columns: route, event, mjd (UTC, 6 decimals), latitude, longitude.
"""

import math
import os
import sys

import ephem

from pyephem_search import bisect, golden, sea_level_observer

ROUTES_DIR = "tests/voyage/routes"
TABLE = "tests/voyage/reference.tsv"
MJD_OF_DUBLIN = 15019.5  # PyEphem counts days from 1899-12-31 12:00 UT
STEP_DAYS = 5.0 / 1440.0
# The Moon's upper limb on the horizon with the standard refraction (34'),
# as the precise engine's Moon (tools/make_moon_reference_table.py).
MOON_EVENTS = [("moonrise", "moonset", -34.0 / 60.0)]

EVENTS = [
    ("sunrise", "sunset", -50.0 / 60.0),
    ("civil_dawn", "civil_dusk", -6.0),
    ("nautical_dawn", "nautical_dusk", -12.0),
    ("astronomical_dawn", "astronomical_dusk", -18.0),
]


def mjd_of(text):
    """ISO 8601 with Z to MJD."""
    d = ephem.Date(text.replace("T", " ").replace("Z", "").replace("-", "/"))
    return float(d) + MJD_OF_DUBLIN


def iso(mjd):
    y, mo, d, h, mi, s = ephem.Date(mjd - MJD_OF_DUBLIN).tuple()
    return f"{y:04d}-{mo:02d}-{d:02d}T{h:02d}:{mi:02d}Z"


def by_speed(start_text, points, knots):
    """Waypoints at constant speed over the rhumb line from a start time."""
    t = mjd_of(start_text)
    out = [(t, points[0])]
    for a, b in zip(points, points[1:]):
        t += rhumb_miles(a, b) / knots / 24.0
        out.append((t, b))
    return out


def isometric(lat):
    return math.log(math.tan(math.pi / 4 + lat / 2))


def leg(a, b):
    dlat = math.radians(b[0] - a[0])
    dlon = math.radians(math.remainder(b[1] - a[1], 360.0))
    dpsi = isometric(math.radians(b[0])) - isometric(math.radians(a[0]))
    return dlat, dlon, dpsi


def rhumb_miles(a, b):
    dlat, dlon, dpsi = leg(a, b)
    q = dlat / dpsi if abs(dpsi) > 1e-12 else math.cos(math.radians(a[0]))
    return math.degrees(math.hypot(dlat, q * dlon)) * 60.0


def position(route, t):
    if t <= route[0][0]:
        return route[0][1]
    if t >= route[-1][0]:
        return route[-1][1]
    for (ta, a), (tb, b) in zip(route, route[1:]):
        if ta <= t <= tb:
            f = (t - ta) / (tb - ta)
            dlat, dlon, dpsi = leg(a, b)
            lat = a[0] + f * (b[0] - a[0])
            if abs(dpsi) > 1e-12:
                d = dlon * (isometric(math.radians(lat)) - isometric(math.radians(a[0]))) / dpsi
            else:
                d = f * dlon
            lon = math.remainder(a[1] + math.degrees(d), 360.0)
            return lat, lon
    raise ValueError(t)


class Ship:
    """The Sun's centre, or the Moon's upper limb, seen from the ship."""

    def __init__(self, route, body):
        self.route = route
        self.o = sea_level_observer()
        self.body = body
        self.limb = isinstance(body, ephem.Moon)

    def place(self, t):
        lat, lon = position(self.route, t)
        self.o.lat = math.radians(lat)
        self.o.lon = math.radians(lon)
        self.o.date = t - MJD_OF_DUBLIN
        self.body.compute(self.o)
        ha = math.remainder(float(self.body.ha), 2 * math.pi)
        alt = float(self.body.alt) + (float(self.body.radius) if self.limb else 0.0)
        return math.degrees(alt), ha

    def alt(self, t):
        return self.place(t)[0]


def events(route, body=None, crossings=EVENTS, transit="culmination"):
    ship = Ship(route, body or ephem.Sun())
    first, last = route[0][0], route[-1][0]
    n = int(math.ceil((last - first) / STEP_DAYS))
    times = [first + i * STEP_DAYS for i in range(n)] + [last]
    alts = [ship.alt(t) for t in times]
    pts = list(zip(times, alts))
    for i in range(1, len(times) - 1):
        for sign in (1, -1):
            if sign * alts[i] >= sign * alts[i - 1] and sign * alts[i] > sign * alts[i + 1]:
                t = golden(lambda x: sign * ship.alt(x), times[i - 1], times[i + 1])
                pts.append((t, ship.alt(t)))
    pts.sort()
    found = []
    for (ta, ha), (tb, hb) in zip(pts, pts[1:]):
        for rise, set_, h0 in crossings:
            if (ha < h0) != (hb < h0):
                t = bisect(lambda x: ship.alt(x) - h0, ta, tb)
                found.append((t, rise if hb > ha else set_))
        ha_a = ship.place(ta)[1]
        ha_b = ship.place(tb)[1]
        if ha_a < 0 <= ha_b and ha_b - ha_a < math.pi / 2:
            t = bisect(lambda x: ship.place(x)[1], ta, tb)
            found.append((t, transit))
    found.sort()
    return [(t, name, *position(route, t)) for t, name in found]


def nav(value, pos, neg, width):
    tenths = round(abs(value) * 600)
    return f"{tenths // 600:0{width}d} {tenths % 600 / 10:04.1f} {pos if value >= 0 else neg}"


ROUTES = {
    # A ship crossing the polar circle northbound in June at 20 knots.
    "polar_circle_june": (by_speed("2026-06-16T00:00Z", [(58.5, 5.0), (63.0, 8.0), (71.5, 22.0),
                                                         (75.5, 35.0)],
                                   20.0), None),
    # An east-west run across several zones, keeping the zone of the longitude.
    "atlantic_east_west": (by_speed("2025-03-15T06:00Z", [(38.0, -9.5), (36.5, -60.0)], 18.0), None),
    # Across the 180 deg meridian and the date line, eastward.
    "date_line": (by_speed("2025-09-20T00:00Z", [(45.0, 170.0), (47.0, -168.0)], 15.0), None),
    # A fast ferry at 40 knots in the Baltic.
    "fast_ferry": (by_speed("2025-03-01T04:00Z", [(60.15, 24.95), (59.44, 24.75)] * 12, 40.0),
                   None),
    # A ship lying still for three days, keeping zone 3.
    "lying_still": ([(mjd_of("2011-06-09T21:00Z"), (59.95, 30.3)),
                     (mjd_of("2011-06-12T21:00Z"), (59.95, 30.3))], 3),
    # Southbound into the Antarctic summer, polar day at the end.
    "drake_passage": (by_speed("2025-12-10T12:00Z", [(-54.8, -68.3), (-66.5, -63.0)], 12.0), None),
    # Across the equator.
    "equator": (by_speed("2024-09-20T00:00Z", [(8.0, -22.0), (-8.0, -30.0)], 16.0), None),
    # Into the polar night: twilight only at noon.
    "polar_night": (by_speed("2025-12-05T00:00Z", [(67.0, 12.0), (71.0, 26.0)], 12.0), None),
    # Southward in the autumn at high latitude, every twilight.
    "barents_autumn": (by_speed("2025-09-25T00:00Z", [(76.0, 40.0), (69.5, 33.5)], 14.0), None),
    # A half-hour zone kept from the first waypoint.
    "arabian_sea": (by_speed("2026-01-10T00:00Z", [(12.0, 68.0), (6.0, 78.0)], 17.0), 5.5),
    # Westward across the date line in the south, the long way avoided.
    "south_pacific": (by_speed("2025-05-01T00:00Z", [(-20.0, -172.0), (-18.0, 176.0)], 14.0), None),
}


def main():
    os.makedirs(ROUTES_DIR, exist_ok=True)
    rows = ["route\tevent\tmjd\tlatitude\tlongitude"]
    for name, (route, zone) in ROUTES.items():
        with open(os.path.join(ROUTES_DIR, name + ".csv"), "w", newline="") as f:
            f.write("time,latitude,longitude" + (",zone" if zone is not None else "") + "\n")
            for k, (t, (lat, lon)) in enumerate(route):
                # Waypoint times to the second, positions in both written forms.
                sec = round((t - math.floor(t)) * 86400)
                day = ephem.Date(math.floor(t) - MJD_OF_DUBLIN).tuple()
                stamp = (f"{day[0]:04d}-{day[1]:02d}-{day[2]:02d}T{sec // 3600:02d}:"
                         f"{sec // 60 % 60:02d}:{sec % 60:02d}Z")
                if k % 2:
                    cells = [stamp, nav(lat, "N", "S", 2), nav(lon, "E", "W", 3)]
                else:
                    cells = [stamp, f"{lat:.4f}", f"{lon:.4f}"]
                if zone is not None:
                    cells.append(str(zone) if k == 0 else "")
                f.write(",".join(cells) + "\n")
        # The route as the file gives it, rounded as written.
        written = []
        for k, (t, (lat, lon)) in enumerate(route):
            sec = round((t - math.floor(t)) * 86400)
            tt = math.floor(t) + sec / 86400
            if k % 2:
                lat = math.copysign(round(abs(lat) * 600) / 600, lat)
                lon = math.copysign(round(abs(lon) * 600) / 600, lon)
            else:
                lat, lon = round(lat, 4), round(lon, 4)
            written.append((tt, (lat, lon)))
        everything = events(written) + events(written, ephem.Moon(), MOON_EVENTS, "moon_transit")
        for t, ev, lat, lon in sorted(everything):
            rows.append(f"{name}\t{ev}\t{t:.6f}\t{lat:.4f}\t{lon:.4f}")
        print(name, file=sys.stderr)
    with open(TABLE, "w") as f:
        f.write("\n".join(rows) + "\n")


if __name__ == "__main__":
    main()
