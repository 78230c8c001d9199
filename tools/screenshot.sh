#!/usr/bin/env bash
# Starts the built program under a virtual X server, types the worked example
# (15 05 2010, 55 45 N, 37 37 E, zone 3, summer hour 1), clicks "Вычислить"
# and saves the window as docs/screenshot.png (or the path given).
# Builds nothing. BUILD_DIR names the build folder (default: build/).
# Needs Xvfb, xdotool and ImageMagick's import.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
program="$build/bin/sunrise"
output="${1:-$root/docs/screenshot.png}"
display="${SCREENSHOT_DISPLAY:-:99}"
# Russian regional settings, as the worked example assumes (decimal comma).
locale="${SCREENSHOT_LOCALE:-ru_RU.UTF-8}"
screen_size=1024x768x24
key_delay_ms=40

if [[ ! -x $program ]]; then
  echo "screenshot: $program not found; build first" >&2
  exit 1
fi
for tool in Xvfb xdotool import; do
  if ! command -v "$tool" >/dev/null; then
    echo "screenshot: $tool missing (apt-get install -y xvfb xdotool imagemagick)" >&2
    exit 1
  fi
done

work="$(mktemp -d)"
xvfb_pid=""
program_pid=""
cleanup() {
  [[ -n $program_pid ]] && kill "$program_pid" 2>/dev/null || true
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb "$display" -screen 0 "$screen_size" -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY="$display"
for _ in $(seq 100); do
  xdotool getdisplaygeometry >/dev/null 2>&1 && break
  sleep 0.1
done

# A private runtime and settings folder: no clash with a copy the user runs,
# and the built-in settings.
mkdir -p "$work/runtime" "$work/config"
chmod 700 "$work/runtime"
env -u LC_ALL LANG="$locale" XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/config" \
  QT_QPA_PLATFORM=xcb "$program" >"$work/program.log" 2>&1 &
program_pid=$!

window="$(xdotool search --sync --onlyvisible --name 'Devuvidizi' | head -n 1)"
xdotool windowfocus --sync "$window"
sleep 0.5

# Text1 has the focus; Tab goes Text1, Text2, Text3, Text4, Command1, Text5,
# Text6, Text7, Text8, Text9, Text10, Text11.
type_then_tab() {
  [[ -n $1 ]] && xdotool type --delay "$key_delay_ms" "$1"
  xdotool key --delay "$key_delay_ms" Tab
}
for text in 15 05 2010 55 "" 37 3 45 37 N E; do
  type_then_tab "$text"
done
xdotool type --delay "$key_delay_ms" 1

# Click the middle of "Вычислить" (306, 376, 81 x 25 pixels in the window).
xdotool mousemove --window "$window" 346 388 click 1
# Away from the window, so that no tooltip shows; wait for the clock line.
xdotool mousemove 0 0
sleep 1.5

eval "$(xdotool getwindowgeometry --shell "$window")"
mkdir -p "$(dirname "$output")"
import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$output"
echo "screenshot: $output (${WIDTH}x${HEIGHT})"
