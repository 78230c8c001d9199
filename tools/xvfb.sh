# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the scripts that drive the real window: a virtual X server, the
# program started under a window manager, its windows found and saved, and
# the clean-up of everything they started. Source it, then call
#   x_start DISPLAY WORKDIR [WIDTHxHEIGHT]
#                             (exports DISPLAY, waits until the server answers;
#                             the screen is 1024x768 unless given)
#   x_track PID               (stopped on exit, last tracked first)
#   x_window PROGRAM [VAR=VALUE...]
#                             (openbox, then PROGRAM in Russian regional
#                             settings with a runtime and a settings folder of
#                             its own in WORKDIR, the variables added; run in
#                             the folder $x_folder when that is set)
#   x_find_window TITLE [PICTURE]
#                             (prints the id of the first visible window whose
#                             title matches, waiting up to 10 s; without one,
#                             the screen is saved as PICTURE, if given)
#   x_grab WINDOW FILE [PICTURE [below]]
#                             (saves the window's place on the screen, or in a
#                             picture of the screen taken before (or "" for
#                             the screen now), as FILE; with "below", down to
#                             the screen's bottom, where a menu may hang)
x_pids=()
x_work=""
x_folder=""

x_cleanup() {
  local i
  for ((i = ${#x_pids[@]} - 1; i >= 0; i--)); do
    kill "${x_pids[i]}" 2>/dev/null || true
  done
  wait 2>/dev/null || true
  [[ -n $x_work ]] && rm -rf "$x_work"
}
trap x_cleanup EXIT

x_track() { x_pids+=("$1"); }

x_start() {
  x_work=$2
  Xvfb "$1" -screen 0 "${3:-1024x768}x24" -nolisten tcp >"$x_work/xvfb.log" 2>&1 &
  x_track $!
  export DISPLAY="$1"
  local _
  for _ in $(seq 100); do
    xdotool getdisplaygeometry >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  echo "Xvfb did not start on $1" >&2
  return 1
}

x_window() {
  local program=$1
  shift
  mkdir -p "$x_work/runtime" "$x_work/config"
  chmod 700 "$x_work/runtime"
  openbox --sm-disable >"$x_work/openbox.log" 2>&1 &
  x_track $!
  sleep 1
  (cd "${x_folder:-.}" && exec env -u LC_ALL LANG=ru_RU.UTF-8 XDG_RUNTIME_DIR="$x_work/runtime" \
    XDG_CONFIG_HOME="$x_work/config" QT_QPA_PLATFORM=xcb "$@" "$program" \
    >"$x_work/program.log" 2>&1) &
  x_track $!
}

# Types the texts into the form from the day field on, in its Tab order (day,
# month, year, latitude degrees, «Вычислить», longitude degrees, zone, latitude
# and longitude minutes, their letters, summer hour), an empty text passing a
# place by; the focus stays in the last text's field.
x_type_form() {
  local delay=$1
  shift
  while (($# > 1)); do
    [[ -n $1 ]] && xdotool type --delay "$delay" "$1"
    xdotool key --delay "$delay" Tab
    shift
  done
  xdotool type --delay "$delay" "$1"
}

# Windows that come and go meanwhile may fail a search.
x_find_window() {
  local id _
  for _ in $(seq 100); do
    id="$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1)" || true
    [[ -n $id ]] && echo "$id" && return 0
    sleep 0.1
  done
  echo "$(basename "$0"): no window \"$1\"" >&2
  [[ -n ${2:-} ]] && import -window root "$2"
  return 1
}

x_grab() {
  local info x y width height
  info="$(xwininfo -id "$1")"
  x="$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")"
  y="$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")"
  width="$(sed -n 's/.*Width: *//p' <<<"$info")"
  height="$(sed -n 's/.*Height: *//p' <<<"$info")"
  if [[ ${4:-} == below ]]; then
    height=$(($(xwininfo -root | sed -n 's/.*Height: *//p') - y))
  fi
  if [[ -n ${3:-} ]]; then
    convert "$3" -crop "${width}x${height}+${x}+${y}" +repage "$2"
  else
    import -window root -crop "${width}x${height}+${x}+${y}" +repage "$2"
  fi
  echo "screenshot: $2 (${width}x${height})"
}
