#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up time and memory of the real window under Xvfb.
#  - start: from launching build/bin/sunrise to its window showing painted
#    content (polled every few milliseconds), median of RUNS runs;
#  - memory: resident set size after a Calculate of the worked example.
# Builds nothing. BUILD_DIR names the build folder (default: build/).
# Needs Xvfb, xdotool and ImageMagick.  usage: tools/bench-startup.sh [RUNS]
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
program="${BUILD_DIR:-$root/build}/bin/sunrise"
runs="${1:-5}"
display="${BENCH_DISPLAY:-:98}"
poll_s=0.005

for tool in Xvfb xdotool import; do
  command -v "$tool" >/dev/null || { echo "bench-startup: $tool missing" >&2; exit 1; }
done
[[ -x $program ]] || { echo "bench-startup: build first ($program)" >&2; exit 1; }

work="$(mktemp -d)"
source "$root/tools/xvfb.sh"
x_start "$display" "$work"
mkdir -p "$work/runtime" "$work/config"
chmod 700 "$work/runtime"

launch() {
  XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/config" QT_QPA_PLATFORM=xcb \
    "$program" >"$work/program.log" 2>&1 &
  program_pid=$!
  x_track "$program_pid"
}

# The window id once it is visible and no longer a single flat colour.
wait_painted() {
  local id=""
  until [[ -n $id ]]; do
    id="$(xdotool search --onlyvisible --name 'Devuvidizi' 2>/dev/null | head -n 1 || true)"
    [[ -n $id ]] || sleep "$poll_s"
  done
  until [[ "$(import -window "$id" -format '%[fx:standard_deviation>0]' info: 2>/dev/null)" == 1 ]]; do
    sleep "$poll_s"
  done
  echo "$id"
}

stop_program() {
  kill "$program_pid" 2>/dev/null || true
  wait "$program_pid" 2>/dev/null || true
  program_pid=""
}

times=()
for _ in $(seq "$runs"); do
  start=$(date +%s%N)
  launch
  wait_painted >/dev/null
  times+=($(( ($(date +%s%N) - start) / 1000000 )))
  stop_program
done
sorted=($(printf '%s\n' "${times[@]}" | sort -n))
median=${sorted[$(( ${#sorted[@]} / 2 ))]}

# Memory after a Calculate: the worked example typed in tab order, then Tab to
# "Вычислить" and Space.
launch
window="$(wait_painted)"
xdotool windowfocus --sync "$window"
x_type_form 20 15 5 2010 55 "" 37 3 45 37 N E 1
xdotool key --delay 20 Tab Tab Tab Tab Tab Tab space  # round the tab order to Calculate
sleep 1
rss_kib=$(awk '/^VmRSS:/ {print $2}' "/proc/$program_pid/status")
stop_program

echo "start to first painted window: median ${median} ms over ${runs} runs (${times[*]} ms)"
echo "resident memory after a Calculate: $(( rss_kib / 1024 )) MiB (${rss_kib} KiB)"
