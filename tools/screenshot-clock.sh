#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the built program under a virtual X server, types Moscow on
# 21.06.2026 (55°45′ N 37°37′ E, zone 3, summer hour 1) and, from the
# keyboard, opens the year menu's «Летнее время» and its «По зоне…», filters
# the zone list to Moscow, takes it and calculates, saving into docs/ (or the
# folder given):
#   summer-rule-menu.png  the year menu with «Летнее время» open
#   zone-dialog.png       the zone dialog, its list filtered by "mosc"
#   zone-hours-line.png   the window after «Вычислить»: the typed summer hour
#                         kept, the line below the results giving Moscow's
# Builds nothing; BUILD_DIR names the build folder (default: build/). Needs
# what tools/screenshot.sh needs.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
program="$build/bin/sunrise"
out="${1:-$root/docs}"
display="${SCREENSHOT_DISPLAY:-:97}"
key_delay_ms=40

work="$(mktemp -d)"
source "$root/tools/xvfb.sh"
x_start "$display" "$work"
x_window "$program"
window="$(x_find_window 'Devuvidizi')"
xdotool windowactivate --sync "$window"
sleep 0.5
x_type_form "$key_delay_ms" 21 6 2026 55 "" 37 3 45 37 N E 1
# The menu opens at the pointer over the window, its own menus to the right.
xdotool mousemove --window "$window" 30 230
xdotool key F3
sleep 0.5
# «Летнее время» by its letter; its menu opens beside the year menu.
xdotool key Cyrillic_ie
sleep 0.7
# The window and the menus beside it.
eval "$(xdotool getwindowgeometry --shell "$window")"
import -window root -crop "$((WIDTH + 160))x$((HEIGHT + 60))+$X+$((Y - 30))" +repage \
  "$out/summer-rule-menu.png"
echo "screenshot: $out/summer-rule-menu.png"
# «По зоне…», the third item.
xdotool key Down Down Return
sleep 1
dialog="$(xdotool getactivewindow)"
xdotool type --delay "$key_delay_ms" mosc
sleep 0.5
x_grab "$dialog" "$out/zone-dialog.png"
xdotool key Return
sleep 0.5
# «Вычислить», at its place in the client area below the caption bar.
xdotool mousemove --window "$window" 350 411 click 1
xdotool mousemove 0 0
sleep 0.5
x_grab "$window" "$out/zone-hours-line.png"
