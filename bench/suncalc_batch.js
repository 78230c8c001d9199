// SPDX-License-Identifier: GPL-3.0-or-later
// suncalc doing a batch's work: reads the same calc lines, computes the day
// with getTimes and prints nine clock times and the day length for each.
'use strict';
const SunCalc = require('suncalc');
const {MINUTES_PER_HOUR, calcDay} = require('./suncalc_lines.js');

const MINUTES_PER_DAY = 1440;
const MS_PER_MINUTE = 60000;
const TIMES = [
  'sunrise', 'sunset', 'dawn', 'dusk', 'nauticalDawn', 'nauticalDusk', 'nightEnd', 'night',
  'solarNoon'
];

const pad = (n) => (n < 10 ? '0' : '') + n;
function clock(date, zone) {
  const ms = date.getTime();
  if (Number.isNaN(ms)) return '-';
  const minutes = Math.round(ms / MS_PER_MINUTE + zone * MINUTES_PER_HOUR);
  const ofDay = ((minutes % MINUTES_PER_DAY) + MINUTES_PER_DAY) % MINUTES_PER_DAY;
  return Math.floor(ofDay / MINUTES_PER_HOUR) + ':' + pad(ofDay % MINUTES_PER_HOUR);
}

const out = [];
for (const line of require('fs').readFileSync(0, 'utf8').split('\n')) {
  const day = calcDay(line);
  if (!day) continue;
  const {zone} = day;
  const t = SunCalc.getTimes(day.date, day.lat, day.lon);
  for (const name of TIMES) out.push(name + '\t' + clock(t[name], zone));
  const length = Math.round((t.sunset - t.sunrise) / MS_PER_MINUTE);
  out.push(
      'dayLength\t' +
      (Number.isNaN(length) ?
           '-' :
           Math.floor(length / MINUTES_PER_HOUR) + ':' + pad(length % MINUTES_PER_HOUR)));
  out.push('');
}
process.stdout.write(out.join('\n'));
