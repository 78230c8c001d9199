# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the scripts that drive the real window: a virtual X server and
# the clean-up of everything they started. Source it, then call
#   x_start DISPLAY WORKDIR [WIDTHxHEIGHT]
#                             (exports DISPLAY, waits until the server answers;
#                             the screen is 1024x768 unless given)
#   x_track PID               (stopped on exit, last tracked first)
x_pids=()
x_work=""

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
