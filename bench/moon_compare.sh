#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Instructions a day of the Moon (rise, set, transit, the light at noon and the
# day's phase): sunrise-cli's year with the Moon less the same year without it,
# against PyEphem (bench/pyephem_moon_days.py) and Astronomy Engine
# (bench/astronomy_moon_days.js, node --single-threaded) computing the same,
# all counted by callgrind in one run. A day: (61 days - 1 day) / 60, from
# 1 November 2011 at 55 deg N 37 deg E.
#   bench/moon_compare.sh [BIN_DIR]
# astronomy-engine is installed into a scratch folder (ASTRONOMY_DIR to keep it).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bin=${1:-$here/../build/bin}
engine_version=2.1.19
# shellcheck source=instructions.sh
source "$here/instructions.sh"
bench_setup "${SUNRISE_NODE_PACKAGES[@]}"
command -v npm >/dev/null || sunrise_install npm
scratch=${ASTRONOMY_DIR:-$tmp/astronomy}
if [ ! -f "$scratch/node_modules/astronomy-engine/astronomy.js" ]; then
  npm install --silent --no-audit --no-fund --prefix "$scratch" "astronomy-engine@$engine_version" >/dev/null
fi
export NODE_PATH=$scratch/node_modules


year() {
  instructions "$tmp" "$bin/sunrise-cli" year "$@" "55 0 N" "37 0 E" --zone 3 --format csv </dev/null
}
ours=$(( ($(year 01.11.2011 --moon) - $(year 31.12.2011 --moon) -
          ($(year 01.11.2011) - $(year 31.12.2011))) / 60 ))
per_day() {
  echo $(( ($(instructions "$tmp" "$@" 61) - $(instructions "$tmp" "$@" 1)) / 60 ))
}
pyephem=$(per_day /usr/bin/python3 "$here/pyephem_moon_days.py")
engine=$(per_day node --single-threaded "$here/astronomy_moon_days.js")
ratio() { python3 -c "print(f'{$1 / $ours:.2f}')"; }
echo "Moon day: sunrise-cli $ours instructions, PyEphem $pyephem ($(ratio "$pyephem")x)," \
  "Astronomy Engine $engine_version $engine ($(ratio "$engine")x)"
