#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the built program under a virtual X server with a small window
# manager, types the worked example (15 5 2010, 55 45 N, 37 37 E, zone 3,
# summer hour 1), clicks "Вычислить" and saves these pictures:
#   docs/screenshot.png           the window, active (or the path given)
#   docs/screenshot-inactive.png  the same with another window active
#   docs/field-menu.png           the right-click menu of the day field
#   docs/system-menu.png          the system menu, from a click on the caption's icon
#   docs/about.png                the about box, opened from its picture
#   docs/about-openbox.png        the same under openbox's own default settings
# With SCREENSHOT_LOOK set, only the window, its about box and a range
# warning, under one of the desktops the window must look right on, as
# docs/screenshot-LOOK.png, docs/about-LOOK.png and docs/message-LOOK.png:
#   dark     a dark GTK theme (Adwaita:dark) through Qt's gtk3 platform theme
#   dejavu   a fresh system's fonts, DejaVu only
#   2x       QT_SCALE_FACTOR=2 on a screen large enough for the window
# Builds nothing. BUILD_DIR names the build folder (default: build/).
# Needs Xvfb, xdotool, ImageMagick's import, openbox and x11-utils (xprop,
# xmessage); the dark look needs qt6-gtk-platformtheme and gnome-themes-extra.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"
program="$build/bin/sunrise"
look="${SCREENSHOT_LOOK:-}"
scale=1
screen=1024x768
look_env=()
case "$look" in
  "") ;;
  dark) look_env=(QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark) ;;
  dejavu) look_env=(FONTCONFIG_FILE="$root/tests/support/fonts/dejavu-only.conf") ;;
  2x)
    scale=2
    screen=2560x1600
    look_env=(QT_SCALE_FACTOR=2)
    ;;
  *)
    echo "screenshot: no look $look (dark, dejavu, 2x)" >&2
    exit 1
    ;;
esac
default_output="$root/docs/screenshot${look:+-$look}.png"
output="${1:-$default_output}"
output_inactive="${output%.png}-inactive.png"
output_about="$(dirname "$output")/about${look:+-$look}.png"
output_message="$(dirname "$output")/message-$look.png"
output_about_openbox="$(dirname "$output")/about-openbox.png"
output_field_menu="$(dirname "$output")/field-menu.png"
output_system_menu="$(dirname "$output")/system-menu.png"
display="${SCREENSHOT_DISPLAY:-:99}"
# Russian regional settings, as the worked example assumes (decimal comma).
locale="${SCREENSHOT_LOCALE:-ru_RU.UTF-8}"
key_delay_ms=40

# The window's items are placed from the client area's corner, which lies
# inside the frame (4 pixels) and below the caption bar (23 pixels).
client_left=$((4 * scale))
client_top=$((23 * scale))
# Middles of "Вычислить" (306, 376, 81 x 25) and of the about picture
# (16, 400, 50 x 43) in the client area.
calculate_x=$((client_left + 346 * scale))
calculate_y=$((client_top + 388 * scale))
about_x=$((client_left + 41 * scale))
about_y=$((client_top + 421 * scale))
# Middle of the day field (336, 64, 33 x 19) in the client area; the caption's icon.
day_x=$((client_left + 352 * scale))
day_y=$((client_top + 73 * scale))
icon_x=$((12 * scale))
icon_y=$((12 * scale))

source "$root/tools/setup.sh"
sunrise_install "${SUNRISE_SCREENSHOT_PACKAGES[@]}"
if [[ ! -x $program ]]; then
  echo "screenshot: $program not found; build first" >&2
  exit 1
fi
for tool in Xvfb xdotool import openbox xprop xwininfo xmessage; do
  if ! command -v "$tool" >/dev/null; then
    echo "screenshot: $tool missing" \
      "(apt-get install -y xvfb xdotool imagemagick openbox x11-utils)" >&2
    exit 1
  fi
done

work="$(mktemp -d)"
source "$root/tools/xvfb.sh"
x_start "$display" "$work" "$screen"

# A window manager frames the about box and moves the focus between windows.
# Its own configuration, in a private folder, with no buttons in the frames
# but the close box, as the about box asks for; the main window has no frame.
mkdir -p "$work/runtime" "$work/config/openbox"
chmod 700 "$work/runtime"
sed 's|<titleLayout>.*</titleLayout>|<titleLayout>NLC</titleLayout>|' \
  /etc/xdg/openbox/rc.xml >"$work/config/openbox/rc.xml"
XDG_CONFIG_HOME="$work/config" openbox --sm-disable >"$work/openbox.log" 2>&1 &
x_track $!
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done

# A private runtime and settings folder: no clash with a copy the user runs,
# and the built-in settings.
env -u LC_ALL LANG="$locale" XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/config" \
  QT_QPA_PLATFORM=xcb "${look_env[@]}" "$program" >"$work/program.log" 2>&1 &
program_pid=$!
x_track "$program_pid"

window="$(xdotool search --sync --onlyvisible --name 'Devuvidizi' | head -n 1)"
xdotool windowactivate --sync "$window"
sleep 0.5

# The day field has the focus.
x_type_form "$key_delay_ms" 15 5 2010 55 "" 37 3 45 37 N E 1

xdotool mousemove --window "$window" "$calculate_x" "$calculate_y" click 1
# Away from the window, so that no tooltip shows; wait for the clock line.
xdotool mousemove 0 0
sleep 1.5

# Saves a window of ours with the frame the window manager gave it, if any.
snap() {
  local id=$1 file=$2 info left right top bottom
  info="$(xwininfo -id "$id")"
  local x y width height
  x="$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")"
  y="$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")"
  width="$(sed -n 's/.*Width: *//p' <<<"$info")"
  height="$(sed -n 's/.*Height: *//p' <<<"$info")"
  # _NET_FRAME_EXTENTS: left, right, top, bottom.
  read -r left right top bottom < <(
    xprop -id "$id" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ',')
  left=${left:-0} right=${right:-0} top=${top:-0} bottom=${bottom:-0}
  width=$((width + left + right))
  height=$((height + top + bottom))
  mkdir -p "$(dirname "$file")"
  import -window root -crop "${width}x${height}+$((x - left))+$((y - top))" +repage "$file"
  echo "screenshot: $file (${width}x${height})"
}

# Opens the about box from its picture; sets box to its window.
open_about_box() {
  xdotool windowactivate --sync "$window"
  xdotool mousemove --window "$window" "$about_x" "$about_y" click 1
  xdotool mousemove 0 0
  box=""
  for _ in $(seq 100); do
    box="$(xdotool search --onlyvisible --pid "$program_pid" | grep -vx "$window" | head -n 1 || true)"
    [[ -n $box ]] && break
    sleep 0.1
  done
  if [[ -z $box ]]; then
    echo "screenshot: the about box did not open" >&2
    exit 1
  fi
  sleep 0.5
}

snap "$window" "$output"
# A look: the window and the about box, with the frame the window manager gives it.
if [[ -n $look ]]; then
  open_about_box
  snap "$box" "$output_about"
  # A range warning: 32 typed over the day, a message box of the window's.
  xdotool windowactivate --sync "$window"
  xdotool mousemove --window "$window" "$day_x" "$day_y" click 1
  xdotool mousemove 0 0
  xdotool key ctrl+a
  xdotool type --delay "$key_delay_ms" 32
  message=""
  for _ in $(seq 100); do
    message="$(xdotool search --onlyvisible --pid "$program_pid" |
      grep -vx -e "$window" -e "$box" | head -n 1 || true)"
    [[ -n $message ]] && break
    sleep 0.1
  done
  if [[ -z $message ]]; then
    echo "screenshot: the warning did not open" >&2
    exit 1
  fi
  sleep 0.5
  snap "$message" "$output_message"
  exit 0
fi

# Another program's window takes the activation, away from the main window.
xmessage -geometry +16+16 -title sunrise-other "Another program" >"$work/xmessage.log" 2>&1 &
other_pid=$!
x_track "$other_pid"
other="$(xdotool search --sync --onlyvisible --name '^sunrise-other$' | head -n 1)"
xdotool windowactivate --sync "$other"
sleep 0.5
snap "$window" "$output_inactive"
kill "$other_pid" 2>/dev/null || true
other_pid=""

# Menus stand over the window; the picture takes the window's place on the screen.
snap_menu() {
  sleep 0.7
  snap "$window" "$1"
  xdotool key Escape
  sleep 0.3
}
xdotool windowactivate --sync "$window"
xdotool mousemove --window "$window" "$day_x" "$day_y" click 3
snap_menu "$output_field_menu"
xdotool mousemove --window "$window" "$icon_x" "$icon_y" click 1
xdotool mousemove 0 0
snap_menu "$output_system_menu"

# The about box, with the frame the window manager gives it.
open_about_box
snap "$box" "$output_about"

# openbox again, with its own settings: the buttons it gives the box itself.
mkdir -p "$work/config-default"
XDG_CONFIG_HOME="$work/config-default" openbox --replace --sm-disable >"$work/openbox-default.log" 2>&1 &
x_track $!
sleep 1.5
snap "$box" "$output_about_openbox"
