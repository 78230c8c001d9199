// suncalc's getTimes alone on the days of the calc lines: reads every line,
// then makes COUNT calls going round the days, and prints nothing.
//   node suncalc_times.js COUNT < lines
'use strict';
const SunCalc = require('suncalc');

const MINUTES_PER_HOUR = 60;
const NOON = 12;
const FIELDS = 13;

const days = [];
for (const line of require('fs').readFileSync(0, 'utf8').split('\n')) {
  const f = line.split('\t');
  if (f[0] !== 'calc' || f.length !== FIELDS) continue;
  let lat = +f[4] + f[5] / MINUTES_PER_HOUR;
  if (f[6] === 'S') lat = -lat;
  let lon = +f[7] + f[8] / MINUTES_PER_HOUR;
  if (f[9] === 'W') lon = -lon;
  const zone = +f[10] + (+f[11] || 0);
  days.push({date: new Date(Date.UTC(+f[3], f[2] - 1, +f[1], NOON - zone)), lat, lon});
}
let sink = 0;
const call = (d) => {
  sink += SunCalc.getTimes(d.date, d.lat, d.lon).sunrise.getTime() || 0;
};
const calls = +process.argv[2];
for (let i = 0; i < calls; ++i) call(days[i % days.length]);
process.exitCode = sink === 0.5 ? 1 : 0;  // uses the results, so that no call is left out
