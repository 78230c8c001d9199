#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Kills sunrise-cli report and chart runs (kill -9) at random moments of
# their file's write, again and again, and checks after each kill that the
# file is whole (the old one or the new one) and that nothing else lies
# beside it, looking under the folder's lock as a writer does. Not run by
# ./test: some minutes of work.
# usage: tools/kill_soak.sh CLI [RUNS] [FOLDER]
#   RUNS kills of each kind (default 500); FOLDER on the file system to test
#   (default: a new one below the temporary folder). SUNRISE_CLI_NAMED_TEMPORARY=1
#   in the environment tests the named temporary files instead, whose strays
#   the next run must remove.
set -u
cli=$1 runs=${2:-500}
work=$(mktemp -d "${3:-${TMPDIR:-/tmp}}/kill-soak.XXXXXX")
trap 'rm -rf "$work"' EXIT
export HOME="$work" XDG_CONFIG_HOME="$work/config"
# A report file that already holds this many documents: its copy makes the
# write a good part of the run.
old_documents=20

report=(report 01.01.2011 "59 57 N" "30 18 E" --zone 3 --report-folder "$work/reports/")
report_file="$work/reports/Восход и заход Солнца с 1.1.2011 на широте 59.95.html"
chart=(chart 01.01.2011 "59 57 N" "30 18 E" --zone 3 -o "$work/charts/year.svg")
chart_file="$work/charts/year.svg"
mkdir -p "$work/reports" "$work/charts"

milliseconds() { echo $(($(date +%s%N) / 1000000)); }

# The median wall time of five runs, in milliseconds.
median_run() {
  local times=()
  for _ in 1 2 3 4 5; do
    local start end
    start=$(milliseconds)
    "$cli" "$@" >/dev/null 2>&1
    end=$(milliseconds)
    times+=($((end - start)))
  done
  printf '%s\n' "${times[@]}" | sort -n | sed -n 3p
}

# strays FOLDER NAME: the names in the folder other than NAME.
strays() { ls -A "$1" | grep -vxF "$2"; }

# soak KIND FILE ARGS...: kills the runs, counts what each kill left.
soak() {
  local kind=$1 file=$2
  shift 2
  local folder name
  folder=$(dirname "$file")
  name=$(basename "$file")
  local span
  span=$(median_run "$@")
  local kept=0 replaced=0 torn=0 stray=0 cleaned=0 late=0
  for run in $(seq "$runs"); do
    # The chart starts from another year's, so that old and new differ.
    [ "$kind" = chart ] && cp "$work/old.chart" "$file"
    cp "$file" "$work/before"
    [ "$kind" = report ] && cat "$work/before" "$work/document" >"$work/expected.report"
    # Uniform over the whole run and a little beyond, in microseconds.
    local delay=$((RANDOM * 32768 + RANDOM))
    delay=$((delay % (span * 1100 + 1)))
    "$cli" "$@" >/dev/null 2>&1 &
    local pid=$!
    sleep "$(printf '0.%06d' "$delay")"
    kill -9 "$pid" 2>/dev/null || late=$((late + 1))
    wait "$pid" 2>/dev/null
    # The naming of the new file outlives a kill of its writer by a moment;
    # whoever looks takes the folder's lock first, as the next writer does.
    flock "$folder" true
    if cmp -s "$file" "$work/before"; then
      kept=$((kept + 1))
    elif cmp -s "$file" "$work/expected.$kind"; then
      replaced=$((replaced + 1))
    else
      torn=$((torn + 1))
      cp "$file" "$work/torn.$kind.$run"
    fi
    if [ -n "$(strays "$folder" "$name")" ]; then
      stray=$((stray + 1))
      # The next run in the folder must take them away.
      "$cli" "$@" >/dev/null 2>&1
      [ -z "$(strays "$folder" "$name")" ] && cleaned=$((cleaned + 1))
    fi
  done
  echo "$kind: $runs kills over ${span} ms runs (+10%): old file kept $kept," \
    "new file whole $replaced, torn $torn, kills after the end $late," \
    "kills that left a stray file $stray (removed by the next run: $cleaned)"
  [ "$torn" -eq 0 ] && [ "$stray" -eq "$cleaned" ]
}

"$cli" "${report[@]}" >/dev/null || exit 1
cp "$report_file" "$work/document"
for _ in $(seq $((old_documents - 1))); do cat "$work/document"; done >>"$report_file"
"$cli" chart 01.01.2012 "59 57 N" "30 18 E" --zone 3 -o "$chart_file" >/dev/null 2>&1 || exit 1
cp "$chart_file" "$work/old.chart"
"$cli" "${chart[@]}" >/dev/null 2>&1 || exit 1
cp "$chart_file" "$work/expected.chart"
# The chart's bytes change with today's date only; the kills run within one day.
status=0
soak report "$report_file" "${report[@]}" || status=1
soak chart "$chart_file" "${chart[@]}" || status=1
exit $status
