#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Instructions a day of the precise events: sunrise-cli's precise year against
# PyEphem computing the same events, both counted by callgrind in one run.
# A day: (61 days - 1 day) / 60, from 1 November 2011 at 55 deg N 37 deg E.
#   bench/pyephem_compare.sh [BIN_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bin=${1:-$here/../build/bin}
# shellcheck source=instructions.sh
source "$here/instructions.sh"
bench_setup


ours() {
  instructions "$tmp" "$bin/sunrise-cli" year "$1" "55 0 N" "37 0 E" --zone 3 --precise --format csv
}
day=$(( ($(ours 01.11.2011) - $(ours 31.12.2011)) / 60 ))
pyephem=$(( ($(instructions "$tmp" /usr/bin/python3 "$here/pyephem_days.py" 61) -
             $(instructions "$tmp" /usr/bin/python3 "$here/pyephem_days.py" 1)) / 60 ))
echo "precise day: sunrise-cli $day instructions, PyEphem $pyephem ($(python3 -c "print(f'{$pyephem / $day:.2f}')")x)"
