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
x_window "$program"
window="$(x_find_window 'Devuvidizi' "$work/../voyage-failed.png")"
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
x_grab "$(xdotool getactivewindow)" "$output"
