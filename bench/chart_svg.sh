#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Instructions of `sunrise-cli chart ... -o FILE.svg`: the chart's own
# program, which sunrise-cli execs, from that exec to exit, against a bare Qt
# Gui program writing an SVG (bench/bare_svg.cpp) from exec to exit, counted
# by callgrind in one run; and the chart with the Moon.
#   bench/chart_svg.sh [BIN_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bin=${1:-$here/../build/bin}
# shellcheck source=instructions.sh
source "$here/instructions.sh"
bench_setup


chart=$(instructions "$tmp" --trace-children=yes "$bin/sunrise-cli" chart 01.01.2011 "59 57 N" "30 18 E" \
  --zone 3 -o "$tmp/chart.svg" </dev/null)
moon=$(instructions "$tmp" --trace-children=yes "$bin/sunrise-cli" chart 01.01.2011 "59 57 N" "30 18 E" \
  --zone 3 --moon -o "$tmp/moon.svg" </dev/null)
bare=$(instructions "$tmp" "$bin/bare_svg" "$tmp/bare.svg" </dev/null)
echo "chart -o FILE.svg: $chart instructions, with the Moon $moon; a bare Qt Gui program writing an SVG $bare" \
  "($(python3 -c "print(f'{$chart / $bare:.2f}')")x)"
