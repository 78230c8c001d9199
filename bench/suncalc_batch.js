// suncalc doing a batch's work: reads the same calc lines, computes the day
// with getTimes and prints nine clock times and the day length for each.
'use strict';
const SunCalc = require('suncalc');

const MINUTES_PER_HOUR = 60;
const MINUTES_PER_DAY = 1440;
const MS_PER_MINUTE = 60000;
const NOON = 12;
const FIELDS = 13;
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
  const f = line.split('\t');
  if (f[0] !== 'calc' || f.length !== FIELDS) continue;
  let lat = +f[4] + f[5] / MINUTES_PER_HOUR;
  if (f[6] === 'S') lat = -lat;
  let lon = +f[7] + f[8] / MINUTES_PER_HOUR;
  if (f[9] === 'W') lon = -lon;
  const zone = +f[10] + (+f[11] || 0);
  const t = SunCalc.getTimes(new Date(Date.UTC(+f[3], f[2] - 1, +f[1], NOON - zone)), lat, lon);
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
