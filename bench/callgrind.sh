#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Instructions per batch `calc` line, per report day, per year's day under a
# zone, per year as CSV and as JSON and per one-shot run, counted by callgrind.
#   bench/callgrind.sh [BIN_DIR] [LINES]
# A line: (LINES lines - 1 line) / (LINES - 1), on bench/batch_lines.py's lines.
# A report day: (a year from 1 January - the report of 31 December alone) / 364.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bin=${1:-$here/../build/bin}
lines=${2:-20000}
cli=$bin/sunrise-cli
# shellcheck source=instructions.sh
source "$here/instructions.sh"
bench_setup


python3 "$here/batch_lines.py" "$lines" >"$tmp/many.txt"
head -n 1 "$tmp/many.txt" >"$tmp/one.txt"
many=$(instructions "$tmp" "$cli" --batch --decimal-separator , <"$tmp/many.txt")
one=$(instructions "$tmp" "$cli" --batch --decimal-separator , <"$tmp/one.txt")
echo "batch calc line: $(((many - one) / (lines - 1))) instructions ($lines varied lines)"

report() {
  local place=$1 latitude=$2 longitude=$3 zone=$4
  rm -rf "$tmp/reports"
  local year day
  year=$(instructions "$tmp" "$cli" report 01.01.2011 "$latitude" "$longitude" --zone "$zone" \
    --report-folder "$tmp/reports/" </dev/null)
  rm -rf "$tmp/reports"
  day=$(instructions "$tmp" "$cli" report 31.12.2011 "$latitude" "$longitude" --zone "$zone" \
    --report-folder "$tmp/reports/" </dev/null)
  echo "report day, $place: $(((year - day) / 364)) instructions (2011, into a file)"
}
report "59°57' N 30°18' E" "59 57 N" "30 18 E" 3
report "70° N 25° E, polar" "70 0 N" "25 0 E" 2

# A day of the year under a zone of the database, early and late: the zone's
# changes are read once a year, whatever the year; the typed zone beside it.
zone_day() {
  local year=$1
  shift
  local whole one
  whole=$(instructions "$tmp" "$cli" year "01.01.$year" "52 31 N" "13 24 E" "$@" --format csv </dev/null)
  one=$(instructions "$tmp" "$cli" year "31.12.$year" "52 31 N" "13 24 E" "$@" --format csv </dev/null)
  echo "year's day $year $*: $(((whole - one) / 364)) instructions"
}
zone_day 2011 --tz Europe/Berlin
zone_day 9999 --tz Europe/Berlin
zone_day 2011 --zone 1

# The same year's records as CSV and as JSON, exec to exit.
year_as() {
  instructions "$tmp" "$cli" year 01.01.2011 "59 57 N" "30 18 E" --zone 3 --format "$1" </dev/null
}
csv=$(year_as csv)
json=$(year_as json)
echo "year 2011 as CSV: $csv instructions, as JSON: $json ($(python3 -c "print(f'{$json / $csv:.2f}')")x)"

# One-shot runs, from exec to exit, the dynamic loader included: a script that
# asks for single days pays this for each.
oneshot=$(instructions "$tmp" "$cli" 15.05.2010 "55 45 N" "37 37 E" --zone 3 --summer 1 </dev/null)
echo "one-shot one-day form: $oneshot instructions (loader included)"
help=$(instructions "$tmp" "$cli" --help </dev/null)
echo "one-shot --help: $help instructions"
