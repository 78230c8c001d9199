// SPDX-License-Identifier: GPL-3.0-or-later
// A calc line of the batch as both suncalc scripts read it.
'use strict';

const MINUTES_PER_HOUR = 60;
const NOON = 12;
const FIELDS = 13;

// The day of a calc line (noon of its date in its zone, the position, the
// zone with its summer hour), or null for any other line.
function calcDay(line) {
  const f = line.split('\t');
  if (f[0] !== 'calc' || f.length !== FIELDS) return null;
  let lat = +f[4] + f[5] / MINUTES_PER_HOUR;
  if (f[6] === 'S') lat = -lat;
  let lon = +f[7] + f[8] / MINUTES_PER_HOUR;
  if (f[9] === 'W') lon = -lon;
  const zone = +f[10] + (+f[11] || 0);
  return {date: new Date(Date.UTC(+f[3], f[2] - 1, +f[1], NOON - zone)), lat, lon, zone};
}

module.exports = {MINUTES_PER_HOUR, calcDay};
