// SPDX-License-Identifier: GPL-3.0-or-later
// Astronomy Engine computing the Moon's day as the precise engine does, for
// bench/moon_compare.sh: node astronomy_moon_days.js DAYS. From 1 November 2011
// at 55 deg N 37 deg E (zone 3), for each day moonrise and moonset (its own
// upper limb with the standard refraction), the transit, the illuminated
// fraction at 12:00 and the day's phase: the elongation at both ends of the
// day and, when a principal phase falls between, its moment.
'use strict';
const Astronomy = require('astronomy-engine');

const days = Number(process.argv[2]);
const observer = new Astronomy.Observer(55, 37, 0);
const start = Astronomy.MakeTime(new Date(Date.UTC(2011, 10, 1) - 3 * 3600 * 1000));
for (let d = 0; d < days; ++d) {
  const t0 = start.AddDays(d);
  Astronomy.SearchRiseSet(Astronomy.Body.Moon, observer, +1, t0, 1);
  Astronomy.SearchRiseSet(Astronomy.Body.Moon, observer, -1, t0, 1);
  Astronomy.SearchHourAngle(Astronomy.Body.Moon, observer, 0, t0);
  Astronomy.Illumination(Astronomy.Body.Moon, t0.AddDays(0.5)).phase_fraction;
  const first = Astronomy.MoonPhase(t0);
  const last = Astronomy.MoonPhase(t0.AddDays(1));
  const target = (Math.floor(first / 90) + 1) * 90;
  if (first + ((last - first + 360) % 360) >= target) {
    Astronomy.SearchMoonPhase(target % 360, t0, 1);
  }
}
