#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the built program under a virtual X server, types the worked example
# (15.05.2010, 55°45′ N 37°37′ E, zone 3, summer hour 1), opens the year menu
# (F3) and its "Звёзды в сумерки…", turns to the evening's twilight and saves
# the window as docs/stars-window.png (or the path given). Builds nothing;
# BUILD_DIR names the build folder (default: build/). Needs what
# tools/screenshot.sh needs.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
program="$build/bin/sunrise"
output="${1:-$root/docs/stars-window.png}"
display="${SCREENSHOT_DISPLAY:-:97}"
key_delay_ms=40

work="$(mktemp -d)"
source "$root/tools/xvfb.sh"
x_start "$display" "$work"
x_window "$program"
window="$(x_find_window 'Devuvidizi')"
xdotool windowactivate --sync "$window"
sleep 0.5
x_type_form "$key_delay_ms" 15 5 2010 55 "" 37 3 45 37 N E 1
xdotool key F3
sleep 0.5
# The menu's sixth item.
xdotool key Down Down Down Down Down Down Return
sleep 1.5
sky="$(xdotool getactivewindow)"
# The evening's tab, the second at the tab bar's left.
xdotool mousemove --window "$sky" 190 22 click 1
xdotool mousemove 0 0
sleep 0.8
x_grab "$sky" "$output"
