#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The window's start against a bare Qt Widgets window with one label, under
# Xvfb: build/bin/window_idle runs sunrise's own start, build/bin/bare_window
# the bare window's; both end at the first paint (--first-paint) or at the
# first idle after it (bench/start_end.hpp).
#  - instructions from exec to each end, counted by callgrind, median of RUNS;
#  - wall time from exec to each end, median of TIMED_RUNS (bench/start_times.py).
#   bench/window_start.sh [BIN_DIR]      RUNS (3), TIMED_RUNS (41) from the environment
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
bin=${1:-$root/build/bin}
runs=${RUNS:-3}
timed_runs=${TIMED_RUNS:-41}
work=$(mktemp -d)
source "$root/tools/xvfb.sh"
x_start "${BENCH_DISPLAY:-:97}" "$work"
mkdir -p "$work/runtime" "$work/config"
chmod 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/config" QT_QPA_PLATFORM=xcb

# shellcheck source=instructions.sh
source "$here/instructions.sh"
median_instructions() {
  local counts=() _
  for _ in $(seq "$runs"); do counts+=("$(instructions "$work" "$@")"); done
  printf '%s\n' "${counts[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p"
}
for ending in --first-paint ""; do
  name=idle
  [[ -n $ending ]] && name="first paint"
  window=$(median_instructions "$bin/window_idle" ${ending:+"$ending"})
  bare=$(median_instructions "$bin/bare_window" ${ending:+"$ending"})
  echo "exec to $name, instructions (median of $runs):" \
    "the window $window, a bare Qt window $bare;" \
    "$(awk -v w="$window" -v b="$bare" 'BEGIN { printf "%.2f×", w / b }')"
done
"$here/start_times.py" "$timed_runs" "$bin/window_idle" "$bin/bare_window"
