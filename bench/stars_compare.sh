#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Instructions for a day's two twilight lists (the sight windows and the 63
# bodies at their middles): the star-sight planner against PyEphem computing
# the same, both counted by callgrind in one run.
# A day: (31 days - 1 day) / 30, from 1 November 2011 at 55 deg N 37 deg E.
#   bench/stars_compare.sh [BIN_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bin=${1:-$here/../build/bin}
# shellcheck source=instructions.sh
source "$here/instructions.sh"
bench_setup


# PyEphem's own list holds the same 58 stars (Al Na'ir as Alnair).
stars=(Alpheratz Ankaa Schedar Diphda Achernar Hamal Polaris Acamar Menkar Mirfak Aldebaran
       Rigel Capella Bellatrix Elnath Alnilam Betelgeuse Canopus Sirius Adhara Procyon Pollux
       Avior Suhail Miaplacidus Alphard Regulus Dubhe Denebola Gienah Acrux Gacrux Alioth Spica
       Alkaid Hadar Menkent Arcturus "Rigil Kentaurus" Zubenelgenubi Kochab Alphecca Antares
       Atria Sabik Shaula Rasalhague Eltanin "Kaus Australis" Vega Nunki Altair Peacock Deneb
       Enif Alnair Fomalhaut Markab)
day=$(( ($(instructions "$tmp" "$bin/stars_days" 31) - $(instructions "$tmp" "$bin/stars_days" 1)) / 30 ))
pyephem=$(( ($(instructions "$tmp" /usr/bin/python3 "$here/pyephem_stars.py" 31 "${stars[@]}") -
             $(instructions "$tmp" /usr/bin/python3 "$here/pyephem_stars.py" 1 "${stars[@]}")) / 30 ))
echo "a day's two twilight lists: stars/ $day instructions, PyEphem $pyephem ($(python3 -c "print(f'{$pyephem / $day:.2f}')")x)"
