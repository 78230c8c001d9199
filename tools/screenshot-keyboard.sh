#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the built program under a virtual X server and drives it from the
# keyboard alone, saving into docs/ (or the folder given):
#   year-menu.png      the F3 menu after the worked example's Calculate
#   message-line.png   the main window after «Сохранить год в CSV…»
#   moon-minimum.png   «Луна…» at its least size
#   voyage-minimum.png «План рейса…» of a route at its least size
#   print-page.png     the first page of the day's results printed (Ctrl+P)
#                      to a PDF file, rendered by pdftoppm
# Builds nothing; BUILD_DIR names the build folder (default: build/). Needs
# what tools/screenshot.sh needs, and poppler-utils.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
program="$build/bin/sunrise"
out="${1:-$root/docs}"
route="$root/tests/voyage/routes/polar_circle_june.csv"
display="${SCREENSHOT_DISPLAY:-:97}"

work="$(mktemp -d)"
source "$root/tools/xvfb.sh"
x_start "$display" "$work"
mkdir -p "$work/home"
x_folder="$work/home"
x_window "$program" HOME="$work/home"

# A secondary window at its least size: the window manager keeps it there.
grab_least() {
  xdotool windowsize "$1" 1 1
  sleep 1
  x_grab "$1" "$2"
}

main="$(x_find_window 'Devuvidizi' "$out/keyboard-failed.png")"
xdotool windowactivate --sync "$main"
sleep 0.5
# The worked example, field by field, then Calculate.
x_type_form 40 15 05 2010 55 "" 37 3 45 37 N E 1
xdotool key Tab Tab # -6 stays
sleep 0.3
# Back to «Вычислить»: Text1 Text2 Text3 Text4, then the button.
xdotool key Tab Tab Tab Tab space
sleep 0.5

xdotool key F3
sleep 0.7
import -window root "$work/menu.png"
x_grab "$main" "$out/year-menu.png" "$work/menu.png" below
xdotool key Escape
sleep 0.3

# «Сохранить год в CSV…», a name in the dialog, Enter.
xdotool key F3
sleep 0.5
xdotool key Down Down Return
sleep 1.5
xdotool key ctrl+a
xdotool type --delay 20 "$work/home/year-2010.csv"
xdotool key Return
sleep 1.5
x_grab "$main" "$out/message-line.png"

# «Луна…» at its least size.
xdotool windowactivate --sync "$main"
xdotool key F3
sleep 0.5
xdotool key Down Down Down Down Return
sleep 1.5
moon="$(xdotool getactivewindow)"
grab_least "$moon" "$out/moon-minimum.png"
xdotool key Escape
sleep 0.5

# «План рейса…» of a route at its least size.
xdotool windowactivate --sync "$main"
xdotool key F3
sleep 0.5
xdotool key Down Down Down Return
sleep 1.5
xdotool type --delay 20 "$route"
xdotool key Return
sleep 1.5
plan="$(xdotool getactivewindow)"
grab_least "$plan" "$out/voyage-minimum.png"
xdotool key Escape
sleep 0.5

# Ctrl+P: Qt's print dialog; without printers it prints to a PDF file.
xdotool windowactivate --sync "$main"
xdotool key ctrl+p
sleep 1.5
dialog="$(xdotool getactivewindow)"
x_grab "$dialog" "$work/print-dialog.png"
xdotool key Return
sleep 2
pdf="$(find "$work/home" -name '*.pdf' | head -n 1)"
[[ -n $pdf ]] || { echo "screenshot-keyboard: nothing printed" >&2; exit 1; }
pdftoppm -png -r 60 -f 1 -l 1 -singlefile "$pdf" "$out/print-page"
echo "screenshot: $out/print-page.png ($(pdfinfo "$pdf" | sed -n 's/^Pages: *//p') pages)"
