#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the built program under a virtual X server, opens the year menu (F3),
# its "План рейса…" and a route from tests/voyage/routes/, and saves the plan's
# window as docs/voyage.png (or the path given). Builds nothing; BUILD_DIR
# names the build folder (default: build/). Needs what tools/screenshot.sh needs.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
program="$build/bin/sunrise"
output="${1:-$root/docs/voyage.png}"
route="$root/tests/voyage/routes/${ROUTE:-polar_circle_june}.csv"
display="${SCREENSHOT_DISPLAY:-:98}"

work="$(mktemp -d)"
source "$root/tools/xvfb.sh"
x_start "$display" "$work"
mkdir -p "$work/runtime" "$work/config"
chmod 700 "$work/runtime"
openbox --sm-disable >"$work/openbox.log" 2>&1 &
x_track $!
sleep 1
env -u LC_ALL LANG=ru_RU.UTF-8 XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/config" \
  QT_QPA_PLATFORM=xcb "$program" >"$work/program.log" 2>&1 &
x_track $!
# A window by its title; windows that come and go meanwhile may fail a search.
find_window() {
  local id _
  for _ in $(seq 100); do
    id="$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)" || true
    [[ -n $id ]] && echo "$id" && return 0
    sleep 0.1
  done
  echo "screenshot-voyage: no window \"$1\"" >&2
  import -window root "$work/../voyage-failed.png"
  return 1
}
window="$(find_window 'Devuvidizi')"
xdotool windowactivate --sync "$window"
sleep 0.5
xdotool key F3
sleep 0.5
# The menu's third item.
xdotool key Down Down Down Return
# The file dialog, then the plan, take the focus as they open.
sleep 1.5
xdotool type --delay 20 "$route"
xdotool key Return
sleep 1.5
plan="$(xdotool getactivewindow)"
info="$(xwininfo -id "$plan")"
x="$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")"
y="$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")"
width="$(sed -n 's/.*Width: *//p' <<<"$info")"
height="$(sed -n 's/.*Height: *//p' <<<"$info")"
import -window root -crop "${width}x${height}+${x}+${y}" +repage "$output"
echo "screenshot: $output (${width}x${height})"
