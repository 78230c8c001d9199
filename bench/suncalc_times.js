// SPDX-License-Identifier: GPL-3.0-or-later
// suncalc's getTimes alone on the days of the calc lines: reads every line,
// then makes COUNT calls going round the days, and prints nothing.
//   node suncalc_times.js COUNT < lines
'use strict';
const SunCalc = require('suncalc');
const {calcDay} = require('./suncalc_lines.js');

const days = [];
for (const line of require('fs').readFileSync(0, 'utf8').split('\n')) {
  const day = calcDay(line);
  if (day) days.push(day);
}
let sink = 0;
const call = (d) => {
  sink += SunCalc.getTimes(d.date, d.lat, d.lon).sunrise.getTime() || 0;
};
const calls = +process.argv[2];
for (let i = 0; i < calls; ++i) call(days[i % days.length]);
process.exitCode = sink === 0.5 ? 1 : 0;  // uses the results, so that no call is left out
