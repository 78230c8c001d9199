#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A report or chart run stopped between two chunks of its file's new bytes
# and killed there (kill -9) leaves the file as it was and nothing beside it;
# a temporary file that had a name is removed by the next run in the folder.
# Killed between the finished file's temporary name and its rename, it
# leaves the new file and nothing beside it.
# usage: check_kill.sh CLI
cli=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export HOME="$tmp" XDG_CONFIG_HOME="$tmp/config"
failures=0
fail() {
  echo "$*" >&2
  failures=$((failures + 1))
}

report=(report 01.01.2011 "59 57 N" "30 18 E" --zone 3 --report-folder "$tmp/reports/")
file="$tmp/reports/Восход и заход Солнца с 1.1.2011 на широте 59.95.html"
chart=(chart 01.01.2011 "59 57 N" "30 18 E" --zone 3 -o "$tmp/charts/year.svg")
mkdir -p "$tmp/charts"

# Waits until the process has stopped itself; false when it ended instead.
stopped() {
  for _ in $(seq 200); do
    [ "$(awk '{print $3}' "/proc/$1/stat" 2>/dev/null)" = T ] && return 0
    kill -0 "$1" 2>/dev/null || return 1
    sleep 0.05
  done
  return 1
}

# The process that stopped itself between the finished file's two names: the
# run or the child it leaves them to; false when none stopped.
stopped_placer() {
  for _ in $(seq 200); do
    local process
    for process in "$1" $(cat "/proc/$1/task/$1/children" 2>/dev/null); do
      [ "$(awk '{print $3}' "/proc/$process/stat" 2>/dev/null)" = T ] && echo "$process" &&
        return 0
    done
    kill -0 "$1" 2>/dev/null || return 1
    sleep 0.05
  done
  return 1
}

# between NAME FILE EXPECTED ARGS...: stops the run between the new file's
# temporary name and its rename over the old one, kills it there.
between() {
  local name=$1 target=$2 expected=$3
  shift 3
  local folder
  folder=$(dirname "$target")
  SUNRISE_CLI_STOP_BETWEEN_NAMES=1 "$cli" "$@" >/dev/null &
  local pid=$!
  local placer
  placer=$(stopped_placer "$pid") || fail "$name: the run did not stop between the names"
  kill -9 "$pid"
  wait "$pid" 2>/dev/null
  [ -n "$placer" ] && kill -CONT "$placer" 2>/dev/null
  # Whoever looks takes the folder's lock first, as the next writer does.
  flock "$folder" true
  cmp -s "$target" "$expected" || fail "$name: not the new file"
  local others
  others=$(ls -A "$folder" | grep -vxF "$(basename "$target")")
  [ -z "$others" ] || fail "$name: left $others"
}

# check NAME FILE CHUNK NAMED ARGS...: stops the run after CHUNK chunks, kills it.
check() {
  local name=$1 target=$2 chunk=$3 named=$4
  shift 4
  local folder
  folder=$(dirname "$target")
  cp "$target" "$tmp/before"
  if [ "$named" = 1 ]; then
    SUNRISE_CLI_STOP_AT_CHUNK=$chunk SUNRISE_CLI_NAMED_TEMPORARY=1 "$cli" "$@" >/dev/null &
  else
    SUNRISE_CLI_STOP_AT_CHUNK=$chunk "$cli" "$@" >/dev/null &
  fi
  local pid=$!
  stopped "$pid" || fail "$name: the run did not stop in its write"
  kill -9 "$pid"
  wait "$pid" 2>/dev/null
  cmp -s "$target" "$tmp/before" || fail "$name: the file changed"
  local others
  others=$(ls -A "$folder" | grep -vxF "$(basename "$target")")
  if [ "$named" = 1 ]; then
    [ "$(echo "$others" | grep -c '^\.sunrise-.*\.tmp$')" -eq 1 ] ||
      fail "$name: not one named temporary file: $others"
  else
    [ -z "$others" ] || fail "$name: left $others"
  fi
  # The next run writes in full and clears what the killed one left.
  "$cli" "$@" >/dev/null || fail "$name: the next run failed"
  others=$(ls -A "$folder" | grep -vxF "$(basename "$target")")
  [ -z "$others" ] || fail "$name: the next run left $others"
}

"$cli" "${report[@]}" >/dev/null || fail "the first report failed"
cp "$file" "$tmp/document"
for chunk in 1 3 5; do
  check "report after chunk $chunk" "$file" "$chunk" 0 "${report[@]}"
done
check "report under a name" "$file" 2 1 "${report[@]}"
# Each whole run added one whole document.
for _ in 1 2 3 4 5; do cat "$tmp/document"; done | cmp -s - "$file" ||
  fail "the report is not five whole documents"
cat "$file" "$tmp/document" >"$tmp/expected"
between "report killed between the names" "$file" "$tmp/expected" "${report[@]}"

"$cli" "${chart[@]}" || fail "the first chart failed"
check "chart" "$tmp/charts/year.svg" 1 0 "${chart[@]}"
check "chart under a name" "$tmp/charts/year.svg" 1 1 "${chart[@]}"
cp "$tmp/charts/year.svg" "$tmp/expected"
echo "an older chart" >"$tmp/charts/year.svg"
between "chart killed between the names" "$tmp/charts/year.svg" "$tmp/expected" "${chart[@]}"
[ "$failures" -eq 0 ]
