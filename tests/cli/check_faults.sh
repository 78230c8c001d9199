#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Exit statuses and messages of sunrise-cli when things go wrong around it,
# and a batch fed one line at a time.
# usage: check_faults.sh CLI GROUP
#   (GROUP: output_errors, limits, input_errors, batch_status, long_line, resource_limits,
#   one_at_a_time)
cli=$1 group=$2
here=$(dirname "$0")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export HOME="$tmp" XDG_CONFIG_HOME="$tmp/config"
failures=0

# expect NAME STATUS PATTERN: the last run's status and a pattern its stderr
# must hold (an empty one: nothing on stderr).
expect() {
  if [ "$rc" -ne "$2" ]; then
    echo "$1: exit status $rc, expected $2" >&2
    failures=$((failures + 1))
  elif { [ -n "$3" ] && ! grep -q "$3" "$tmp/err"; } || { [ -z "$3" ] && [ -s "$tmp/err" ]; }; then
    echo "$1: standard error lacks \"$3\":" >&2
    cat "$tmp/err" >&2
    failures=$((failures + 1))
  fi
}

# Runs the command with SIGPIPE and SIGXFSZ as a login shell leaves them, whatever
# the test runner set, so that the program meets the real signals.
with_default_signals() {
  perl -e '$SIG{PIPE} = $SIG{XFSZ} = "DEFAULT"; exec @ARGV or die "$ARGV[0]: $!\n"' "$@"
}
# Runs the command with standard output a pipe whose reader is gone.
into_closed_pipe() {
  perl -e 'pipe(my $r, my $w) or die; close $r; open(STDOUT, ">&", $w) or die;
    $SIG{PIPE} = "DEFAULT"; exec @ARGV or die "$ARGV[0]: $!\n"' "$@"
}

# quiet NAME: the last run printed nothing on standard output.
quiet() {
  if [ -s "$tmp/out" ]; then
    echo "$1: printed on standard output:" >&2
    head -c 2000 "$tmp/out" >&2
    failures=$((failures + 1))
  fi
}

good=$(cat "$here/worked_example.in")
tab=$(printf '\t')
# A one-day report into a folder that cannot be made (a file stands in its place).
report="report${tab}31${tab}12${tab}2010${tab}55${tab}45${tab}N${tab}37${tab}37${tab}E${tab}3${tab}${tab}-6"
: >"$tmp/file"
unwritable="$tmp/file/reports/"

case $group in
output_errors)
  "$cli" --batch <"$here/worked_example.in" >/dev/full 2>"$tmp/err"
  rc=$?; expect "batch into a full device" 4 "standard output"
  "$cli" --batch <"$here/worked_example.in" >&- 2>"$tmp/err"
  rc=$?; expect "batch into a closed standard output" 4 "standard output"
  # More than one buffer's worth: the run stops at the first failed write.
  for i in $(seq 200); do echo "$good"; done >"$tmp/many"
  "$cli" --batch <"$tmp/many" >/dev/full 2>"$tmp/err"
  rc=$?; expect "long batch into a full device" 4 "standard output"
  "$cli" 15.05.2010 "55 45 N" "37 37 E" --zone 3 >/dev/full 2>"$tmp/err"
  rc=$?; expect "human form into a full device" 4 "standard output"
  # The voyage's records, more than a buffer's worth: the system's reason.
  for format in text csv json; do
    LC_ALL=C "$cli" voyage "$here/../voyage/routes/atlantic_east_west.csv" --moon --format $format \
      >/dev/full 2>"$tmp/err"
    rc=$?; expect "voyage as $format into a full device" 4 \
      "^sunrise-cli: standard output: No space left on device$"
  done
  # A chart onto a pipe: refused, and the pipe is left for its reader.
  mkfifo "$tmp/pipe.svg"
  "$cli" chart 01.01.2011 "59 57 N" "30 18 E" --zone 3 -o "$tmp/pipe.svg" >"$tmp/out" 2>"$tmp/err"
  rc=$?; expect "chart onto a pipe" 3 "^sunrise-cli: $tmp/pipe.svg: not a regular file$"
  quiet "chart onto a pipe"
  if [ ! -p "$tmp/pipe.svg" ]; then
    echo "chart onto a pipe: the pipe was replaced" >&2
    failures=$((failures + 1))
  fi
  ;;
limits)
  # Past the size limit the system's reason is told, as on a full disk (in
  # English, whatever the locale), and the signal of the limit kills nothing.
  (ulimit -f 4 && LC_ALL=C with_default_signals "$cli" chart 01.01.2011 "59 57 N" "30 18 E" \
    --zone 3 -o "$tmp/big.png" >"$tmp/out" 2>"$tmp/err")
  rc=$?; expect "chart past the size limit" 3 "big.png: File too large$"
  quiet "chart past the size limit"
  ls -A "$tmp" >"$tmp/names"
  if grep -q big "$tmp/names"; then
    echo "chart past the size limit left $(grep big "$tmp/names")" >&2
    failures=$((failures + 1))
  fi
  (ulimit -f 4 && LC_ALL=C with_default_signals "$cli" year 01.01.2011 "59 57 N" "30 18 E" \
    --zone 3 --format csv >"$tmp/year.csv" 2>"$tmp/err")
  rc=$?; expect "year past the size limit" 4 "^sunrise-cli: standard output: File too large$"
  # A reader that is gone: told like any other failed write, not a death by SIGPIPE.
  LC_ALL=C into_closed_pipe "$cli" year 01.01.2011 "59 57 N" "30 18 E" --zone 3 --format csv \
    2>"$tmp/err"
  rc=$?; expect "year into a closed pipe" 4 "^sunrise-cli: standard output: Broken pipe$"
  LC_ALL=C into_closed_pipe "$cli" 15.05.2010 "55 45 N" "37 37 E" --zone 3 2>"$tmp/err"
  rc=$?; expect "one day into a closed pipe" 4 "^sunrise-cli: standard output: Broken pipe$"
  LC_ALL=C into_closed_pipe "$cli" --batch <"$here/worked_example.in" 2>"$tmp/err"
  rc=$?; expect "batch into a closed pipe" 4 "^sunrise-cli: standard output: Broken pipe$"
  ;;
input_errors)
  "$cli" --batch <"$tmp" >"$tmp/out" 2>"$tmp/err"
  rc=$?; expect "batch reading a folder" 4 "standard input: Is a directory"
  quiet "batch reading a folder"
  "$cli" --batch <&- >"$tmp/out" 2>"$tmp/err"
  rc=$?; expect "batch with standard input closed" 4 "standard input"
  quiet "batch with standard input closed"
  # Left non-blocking by the program before: the batch waits for its line.
  { sleep 1; echo "$good"; } | perl -MFcntl -e \
    'fcntl(STDIN, F_SETFL, fcntl(STDIN, F_GETFL, 0) | O_NONBLOCK) or die; exec @ARGV' \
    "$cli" --batch >"$tmp/out" 2>"$tmp/err"
  rc=$?; expect "batch on a non-blocking pipe" 0 ""
  if ! grep -q "^Label1${tab}Восход" "$tmp/out"; then
    echo "the batch on a non-blocking pipe gave no answer" >&2
    failures=$((failures + 1))
  fi
  # A terminal would act on an escape sequence in the echoed command word.
  printf 'fly\033]0;title\007\n' | "$cli" --batch >"$tmp/out" 2>"$tmp/err"
  rc=$?; expect "a command word with control characters" 1 'unknown command "fly?]0;title?"'
  quiet "a command word with control characters"
  ;;
batch_status)
  printf '%s\nfly\n%s\n' "$good" "$report" | "$cli" --batch --report-folder "$unwritable" \
    >/dev/null 2>"$tmp/err"
  rc=$?; expect "malformed line, then a report not written" 1 "unknown command"
  printf '%s\n%s\nfly\n' "$report" "$good" | "$cli" --batch --report-folder "$unwritable" \
    >/dev/null 2>"$tmp/err"
  rc=$?; expect "report not written, then a malformed line" 1 "unknown command"
  printf '%s\n%s\n' "$report" "$good" | "$cli" --batch --report-folder "$unwritable" \
    >/dev/null 2>"$tmp/err"
  rc=$?; expect "report not written" 3 ""
  printf '%s\n%s\n' "$report" "$good" | "$cli" --batch --report-folder "$tmp/reports/" \
    >/dev/null 2>"$tmp/err"
  rc=$?; expect "report written" 0 ""
  ;;
long_line)
  # 20 million TABs, then a good line, within 400 MB of address space: the
  # long line is refused and the next one still answered.
  { head -c 20000000 /dev/zero | tr '\0' '\t'; echo; echo "$good"; } >"$tmp/long"
  (ulimit -v 400000 && exec "$cli" --batch <"$tmp/long" >"$tmp/out" 2>"$tmp/err")
  rc=$?; expect "a line of TABs" 1 "line 1: longer than 65536 bytes"
  if ! grep -q "^Label1${tab}" "$tmp/out"; then
    echo "the line after the long one got no answer" >&2
    failures=$((failures + 1))
  fi
  # The longest line is read (and its command word echoed cut short), one
  # byte more is not.
  { head -c 65536 /dev/zero | tr '\0' x; echo; head -c 65537 /dev/zero | tr '\0' x; echo
    echo "$good"; } >"$tmp/long"
  "$cli" --batch <"$tmp/long" >"$tmp/out" 2>"$tmp/err"
  rc=$?; expect "the longest line" 1 "^line 1: unknown command \"x\{32\}…\"$"
  expect "one byte more" 1 "^line 2: longer than 65536 bytes$"
  if [ "$(wc -l <"$tmp/err")" -ne 2 ] || ! grep -q "^Label1${tab}" "$tmp/out"; then
    echo "the longest lines: not two messages and an answer" >&2
    failures=$((failures + 1))
  fi
  # 100 million bytes within 120 MB: the line cannot be held at all.
  { head -c 100000000 /dev/zero | tr '\0' '\t'; echo; echo "$good"; } >"$tmp/long"
  (ulimit -v 120000 && exec "$cli" --batch <"$tmp/long" >"$tmp/out" 2>"$tmp/err")
  rc=$?; expect "a line too long to hold" 1 "line 1: longer than 65536 bytes"
  if ! grep -q "^Label1${tab}" "$tmp/out"; then
    echo "the line after the one too long got no answer" >&2
    failures=$((failures + 1))
  fi
  ;;
resource_limits)
  # A stack limit larger than the address space leaves no room for a new
  # thread's stack: the PNG, whose drawing would wait for ever on Qt's
  # threads, is refused with the reason; the SVG needs none.
  no_thread() { ulimit -s 4000000 && ulimit -v 2000000 && LC_ALL=C exec timeout 60 "$@"; }
  (no_thread "$cli" chart 01.01.2011 "59 57 N" "30 18 E" --zone 3 -o "$tmp/chart.png" \
    >"$tmp/out" 2>"$tmp/err")
  rc=$?; expect "PNG without threads" 3 \
    "chart.png: the threads that draw a PNG cannot start (Resource temporarily unavailable); an SVG needs none$"
  [ ! -e "$tmp/chart.png" ] || { echo "PNG without threads: a file was left" >&2; failures=$((failures + 1)); }
  (no_thread "$cli" chart 01.01.2011 "59 57 N" "30 18 E" --zone 3 -o "$tmp/chart.svg" \
    >"$tmp/out" 2>/dev/null)
  rc=$?; : >"$tmp/err"; expect "SVG without threads" 0 ""
  # Memory that cannot be had ends the run with a message and status 5, not
  # an abort: a route of a million points (39 MB, below the file's cap) in
  # 200 MB of address space.
  awk 'BEGIN {
    print "time,latitude,longitude"
    split("31 28 31 30 31 30 31 31 30 31 30 31", days, " ")
    y = 2026; m = 1; d = 1
    for (n = 0; n < 1000000; d++) {
      if (d > days[m]) { d = 1; m++ }
      if (m > 12) { m = 1; y++ }
      for (minute = 0; minute < 1440 && n < 1000000; minute++) {
        printf "%04d-%02d-%02dT%02d:%02dZ,58 30.0 N,005 00.0 E\n", y, m, d, minute / 60, minute % 60
        n++
      }
    }
  }' >"$tmp/route.csv"
  (ulimit -v 200000 && exec "$cli" voyage "$tmp/route.csv" >"$tmp/out" 2>"$tmp/err")
  rc=$?; expect "a million waypoints in 200 MB" 5 "^sunrise-cli: out of memory$"
  # A settings file of 2 GB (sparse) is not read into 1 GB.
  mkdir -p "$XDG_CONFIG_HOME/Sunrise"
  { echo AuthorName=x; head -c 1048576 /dev/zero | tr '\0' ' '; } >"$XDG_CONFIG_HOME/Sunrise/sunrise.ini"
  truncate -s 2G "$XDG_CONFIG_HOME/Sunrise/sunrise.ini"
  (ulimit -v 1000000 && exec "$cli" report 31.12.2011 "59 57 N" "30 18 E" --zone 3 \
    --report-folder "$tmp/reports/" >"$tmp/out" 2>"$tmp/err")
  rc=$?; expect "a settings file of 2 GB" 0 \
    "^sunrise-cli: settings file .*/sunrise.ini not read (it is larger than 1 MiB); the defaults are used$"
  rm -f "$XDG_CONFIG_HOME/Sunrise/sunrise.ini"
  ;;
one_at_a_time)
  # A program that writes a line and waits for the answer before the next.
  mkfifo "$tmp/in" "$tmp/out"
  "$cli" --batch --decimal-separator , <"$tmp/in" >"$tmp/out" 2>"$tmp/err" &
  pid=$!
  exec 3>"$tmp/in" 4<"$tmp/out"
  for round in 1 2; do
    echo "$good" >&3
    answer=
    IFS= read -r -t 10 answer <&4 || true
    if [ "$answer" != "Label1${tab}Восход солнца в 5 час 19 мин" ]; then
      echo "round $round: no answer while the input stays open (got \"$answer\")" >&2
      failures=$((failures + 1))
      break
    fi
    # The rest of the answer: its lines up to the empty one.
    while IFS= read -r -t 10 answer <&4 && [ -n "$answer" ]; do :; done
  done
  exec 3>&-
  wait "$pid"
  rc=$?; expect "one line at a time" 0 ""
  exec 4<&-
  ;;
*)
  echo "unknown group $group" >&2
  exit 2
  ;;
esac
[ "$failures" -eq 0 ]
