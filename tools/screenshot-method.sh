#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the built program under a virtual X server with its own empty
# settings, drives the F3 menu's choice of method from the keyboard after the
# worked example's Calculate, and saves into docs/ (or the folder given):
#   year-menu-method.png     the F3 menu with «Точный метод (ERFA)» and
#                            «Луна в результатах» checked
#   height-dialog.png        «Высота глаза…»'s dialog, 25 typed
#   panel-precise-moon.png   the panel under the precise method, the height
#                            of eye 25 m and the Moon's lines
# and checks that the settings file holds the three choices after.
# Builds nothing; BUILD_DIR names the build folder (default: build/). Needs
# what tools/screenshot.sh needs.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
program="$build/bin/sunrise"
out="${1:-$root/docs}"
display="${SCREENSHOT_DISPLAY:-:96}"
key_delay_ms=40

work="$(mktemp -d)"
source "$root/tools/xvfb.sh"
x_start "$display" "$work"
mkdir -p "$work/home"
x_folder="$work/home"
x_window "$program" HOME="$work/home"

# The F3 menu's item, counted from its top (the separators are passed over).
menu_item() {
  xdotool windowactivate --sync "$main"
  xdotool mousemove 0 0
  xdotool key F3
  sleep 0.5
  for _ in $(seq "$1"); do xdotool key Down; done
  xdotool key Return
  sleep 1
}
readonly kPreciseItem=8 kHeightItem=9 kMoonLinesItem=10

main="$(x_find_window 'Devuvidizi' "$out/method-failed.png")"
xdotool windowactivate --sync "$main"
sleep 0.5
# The worked example, field by field, then Calculate.
x_type_form "$key_delay_ms" 15 05 2010 55 "" 37 3 45 37 N E 1
xdotool key Tab Tab # -6 stays
sleep 0.3
xdotool key Tab Tab Tab Tab space
sleep 0.5

menu_item "$kPreciseItem"
menu_item "$kMoonLinesItem"
menu_item "$kHeightItem"
dialog="$(xdotool getactivewindow)"
xdotool key ctrl+a
xdotool type --delay "$key_delay_ms" 25
sleep 0.5
x_grab "$dialog" "$out/height-dialog.png"
xdotool key Return
sleep 1

xdotool mousemove 0 0
sleep 1
x_grab "$main" "$out/panel-precise-moon.png"

xdotool windowactivate --sync "$main"
xdotool key F3
sleep 0.7
for _ in $(seq "$kMoonLinesItem"); do xdotool key Down; done
sleep 0.5
x_grab "$main" "$out/year-menu-method.png" "" below
xdotool key Escape
sleep 0.3

settings="$work/config/Sunrise/sunrise.ini"
for line in Method=precise HeightOfEye=25 MoonLines=1; do
  if ! grep -qx "$line" "$settings"; then
    echo "screenshot-method: $settings lacks $line" >&2
    exit 1
  fi
done
echo "screenshot-method: the settings keep the choices"
