#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs sunrise-cli's annual report into a temporary folder and checks what it
# prints, what it writes and its exit status.
# usage: check_cli_report.sh CLI MODE
#   (MODE: human, batch, not_written, concurrent, disk_full, refused, settings,
#   settings_files, home_folders, precise)
# shellcheck disable=SC2086 # $options is a list of words
cli=$1 mode=$2
case $cli in /*) ;; *) cli=$PWD/$cli ;; esac
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
out=$dir/out err=$dir/err
: >"$err"
folder=$dir/Sunrise/
name="Восход и заход Солнца с 30.12.2011 на широте 59,95.html"
options="--decimal-separator , --author-name Tester --club-site-base https://club.example"
fail() {
  echo "$*" >&2
  cat "$err" >&2
  exit 1
}

case $mode in
human)
  "$cli" report 30.12.2011 "59 57 N" "30 18 E" --zone 3 --report-folder "$folder" $options \
    >"$out" 2>"$err" || fail "exit status $?"
  [ "$(cat "$out")" = "$folder$name" ] || fail "printed: $(cat "$out")"
  [ ! -s "$err" ] || fail "standard error:"
  [ -f "$folder$name" ] || fail "no file"
  # The last line credits the author given on the command line.
  printf '<br>Tester</h3></body></html>\r\n' >"$dir/last"
  tail -c "$(wc -c <"$dir/last")" "$folder$name" | cmp -s - "$dir/last" ||
    fail "the file does not end with the author's line"
  ;;
batch)
  printf 'report\t30\t12\t2011\t59\t57\tN\t30\t18\tE\t3\t1\t-6\n' |
    "$cli" --batch --report-folder "$folder" $options >"$out" 2>"$err" || fail "exit status $?"
  grep -q "^Label38	Расчеты закончены и произведена их запись в файл! \$" "$out" ||
    fail "Label38: $(grep Label38 "$out")"
  grep -q '^Text11	$' "$out" || fail "Text11 not emptied"
  [ ! -s "$err" ] || fail "standard error:"
  [ -f "$folder$name" ] || fail "no file"
  ;;
not_written)
  : >"$dir/plain"  # a file where the folder would have to be
  "$cli" report 30.12.2011 "59 57 N" "30 18 E" --zone 3 --report-folder "$dir/plain/Sunrise/" \
    $options >"$out" 2>"$err"
  rc=$?
  [ "$rc" -eq 3 ] || fail "exit status $rc, expected 3"
  grep -q "^Файл не записан: $dir/plain/Sunrise/$name\$" "$err" || fail "no failure message"
  [ ! -s "$out" ] || fail "printed a path: $(cat "$out")"
  printf 'report\t30\t12\t2011\t59\t57\tN\t30\t18\tE\t3\t1\t-6\n' |
    "$cli" --batch --report-folder "$dir/plain/Sunrise/" $options >"$out" 2>"$err"
  rc=$?
  [ "$rc" -eq 3 ] || fail "batch exit status $rc, expected 3"
  grep -q "^Label38	Файл не записан: " "$out" || fail "batch Label38: $(grep Label38 "$out")"
  [ ! -s "$err" ] || fail "batch: standard error:"
  ;;
concurrent)
  # Two runs at once for the same file: two whole documents one after the other.
  year="Восход и заход Солнца с 1.1.2011 на широте 59,95.html"
  "$cli" report 01.01.2011 "59 57 N" "30 18 E" --zone 3 --report-folder "$dir/one/" $options \
    >"$out" 2>"$err" || fail "exit status $?"
  cat "$dir/one/$year" "$dir/one/$year" >"$dir/two"
  for try in 1 2 3 4 5 6 7 8; do
    rm -rf "$folder"
    pids=
    for run in 1 2; do
      "$cli" report 01.01.2011 "59 57 N" "30 18 E" --zone 3 --report-folder "$folder" $options \
        >"$out.$run" 2>"$err" &
      pids="$pids $!"
    done
    for pid in $pids; do
      wait "$pid" || fail "try $try: exit status $?"
    done
    cmp -s "$folder$year" "$dir/two" || fail "try $try: not two whole documents"
    for run in 1 2; do
      [ "$(cat "$out.$run")" = "$folder$year" ] || fail "try $try: printed $(cat "$out.$run")"
    done
    [ ! -s "$err" ] || fail "try $try: standard error:"
  done
  ;;
disk_full)
  # The disk fills after 8 or 16 KB (the shell's blocks); a year's document is some 100 KB.
  mkdir -p "$folder"
  january="Восход и заход Солнца с 1.1.2011 на широте 59,95.html"
  printf '<html>an earlier document</html>\r\n' >"$folder$january"
  cp "$folder$january" "$dir/before"
  (
    ulimit -f 16
    # The signal of the limit as a login shell leaves it: the program ignores it itself.
    exec perl -e '$SIG{XFSZ} = "DEFAULT"; exec @ARGV or die' "$cli" report 01.01.2011 "59 57 N" "30 18 E" --zone 3 --report-folder "$folder" \
      $options >"$out" 2>"$err"
  )
  rc=$?
  [ "$rc" -eq 3 ] || fail "exit status $rc, expected 3"
  grep -q "^Файл не записан: $folder$january\$" "$err" || fail "no failure message"
  cmp -s "$folder$january" "$dir/before" || fail "the file changed"
  [ ! -s "$out" ] || fail "printed a path: $(cat "$out")"
  ;;
refused)
  # 29 February of a common year: refused before any file or folder is made.
  "$cli" report 29.02.2013 "59 57 N" "30 18 E" --zone 3 --report-folder "$folder" $options \
    >"$out" 2>"$err"
  rc=$?
  [ "$rc" -eq 2 ] || fail "exit status $rc, expected 2"
  grep -q "^Год не високосный, 28 дней в феврале!\$" "$err" || fail "no refusal message"
  [ ! -s "$out" ] || fail "printed: $(cat "$out")"
  [ ! -e "$folder" ] || fail "the folder was made: $(ls -R "$folder")"
  # The batch line as well, with the month typed "02" or "2", and 1900.
  for date in '29\t02\t2013' '29\t2\t2013' '29\t02\t1900'; do
    printf "report\t$date\t59\t57\tN\t30\t18\tE\t3\t\t-6\n" |
      "$cli" --batch --report-folder "$folder" >"$out" 2>"$err"
    grep -q "^Label1	Год не високосный, 28 дней в феврале!\$" "$out" ||
      fail "$date: no refusal: $(cat "$out")"
    [ ! -e "$folder" ] || fail "$date: the folder was made: $(ls -R "$folder")"
  done
  ;;
settings)
  # The folder from the settings file: "~/" is the home folder, a NUL is refused.
  mkdir -p "$dir/.config/Sunrise"
  ini=$dir/.config/Sunrise/sunrise.ini
  cd "$dir" || fail "no folder"  # a "~" folder would land here
  printf '[General]\nReportFolder=~/Reports/\n' >"$ini"
  HOME=$dir XDG_CONFIG_HOME=$dir/.config "$cli" report 30.12.2011 "59 57 N" "30 18 E" --zone 3 \
    $options >"$out" 2>"$err" || fail "exit status $?"
  [ "$(cat "$out")" = "$dir/Reports/$name" ] || fail "printed: $(cat "$out")"
  [ -f "$dir/Reports/$name" ] || fail "no file in the home folder's Reports"
  [ ! -s "$err" ] || fail "standard error:"
  # A comma written without quotes stays in the folder's name.
  printf '[General]\nReportFolder=~/Отчёты, 2011/\n' >"$ini"
  HOME=$dir XDG_CONFIG_HOME=$dir/.config "$cli" report 30.12.2011 "59 57 N" "30 18 E" --zone 3 \
    $options >"$out" 2>"$err" || fail "comma: exit status $?"
  [ "$(cat "$out")" = "$dir/Отчёты, 2011/$name" ] || fail "comma: printed: $(cat "$out")"
  printf 'my notes\n' >"$dir/notes.txt"
  # The file holds a NUL byte itself: the text is read as written, "\0" in it stays "\0".
  printf '[General]\nReportFolder=%s/notes.txt\000/\n' "$dir" >"$ini"
  HOME=$dir XDG_CONFIG_HOME=$dir/.config "$cli" report 30.12.2011 "59 57 N" "30 18 E" --zone 3 \
    $options >"$out" 2>"$err"
  rc=$?
  [ "$rc" -eq 3 ] || fail "NUL: exit status $rc, expected 3"
  grep -q "^Файл не записан: $dir/notes.txt?/$name\$" "$err" || fail "NUL: no failure message"
  [ "$(cat "$dir/notes.txt")" = "my notes" ] || fail "NUL: the report went into notes.txt"
  [ ! -s "$out" ] || fail "NUL: printed: $(cat "$out")"
  ;;
precise)
  # The precise method from 25 m under Moscow's zone: the head names both,
  # and 21 June's row has the minutes of the year's record.
  moscow() {
    "$cli" "$@" 21.06.2026 "55 45 N" "37 37 E" --tz Europe/Moscow --precise --height-of-eye 25
  }
  june="Восход и заход Солнца с 21.6.2026 на широте 55,75.html"
  moscow report --report-folder "$folder" $options >"$out" 2>"$err" || fail "exit status $?"
  [ "$(cat "$out")" = "$folder$june" ] || fail "printed: $(cat "$out")"
  [ ! -s "$err" ] || fail "standard error:"
  iconv -f WINDOWS-1251 -t UTF-8 "$folder$june" | tr -d '\r' >"$dir/utf8" || fail "not Windows-1251"
  sed -n 5,6p "$dir/utf8" >"$dir/notes"
  printf '%s\n' '<br>Часовой пояс Europe/Moscow: № пояса 3, летнее время 0' \
    '<br>Метод: точный (ERFA), высота глаза 25 м' | cmp -s - "$dir/notes" ||
    fail "head: $(cat "$dir/notes")"
  moscow year --format csv >"$dir/csv" 2>"$err" || fail "year: exit status $?"
  # 2026-06-21,3,03:43,21:20,... as "3 ч 43 м " and "21 ч 20 м ".
  record=$(sed -n 2p "$dir/csv")
  cells=$(echo "$record" | awk -F, '{ split($3, r, ":"); split($4, s, ":");
    printf "%d ч %d м </td><td><h3>%d ч %d м </td>", r[1], r[2], s[1], s[2] }')
  grep -qF "<tr><td><h3>21.06.2026</td><td><h3>$cells" "$dir/utf8" ||
    fail "21 June's row is not $record: $(grep 21.06.2026 "$dir/utf8")"
  ;;
settings_files)
  # A settings file that is no plain file is told, with the defaults used, and
  # nothing waits on it: a FIFO without a writer, a folder, a device.
  mkdir -p "$dir/.config/Sunrise"
  ini=$dir/.config/Sunrise/sunrise.ini
  batch_line=$(printf 'report\t30\t12\t2011\t59\t57\tN\t30\t18\tE\t3\t1\t-6')
  for kind in fifo folder device; do
    rm -rf "$ini" "$dir/Sunrise"
    case $kind in
    fifo) mkfifo "$ini" && why="it is a named pipe (FIFO), not a file" ;;
    folder) mkdir "$ini" && why="it is a folder, not a file" ;;
    device) ln -s /dev/zero "$ini" && why="it is a device, not a file" ;;
    esac
    HOME=$dir XDG_CONFIG_HOME=$dir/.config timeout 20 "$cli" report 30.12.2011 "59 57 N" \
      "30 18 E" --zone 3 --decimal-separator , >"$out" 2>"$err"
    rc=$?
    [ "$rc" -eq 0 ] || fail "$kind: exit status $rc, expected 0"
    [ "$(cat "$err")" = "sunrise-cli: settings file $ini not read ($why); the defaults are used" ] ||
      fail "$kind: standard error:"
    [ "$(cat "$out")" = "$folder$name" ] || fail "$kind: printed: $(cat "$out")"
    # The batch tells it once, before the first report's answer, and answers every line.
    printf '%s\n%s\n' "$batch_line" "$batch_line" |
      HOME=$dir XDG_CONFIG_HOME=$dir/.config timeout 20 "$cli" --batch >"$out" 2>"$err"
    rc=$?
    [ "$rc" -eq 0 ] || fail "$kind: batch exit status $rc, expected 0"
    [ "$(grep -c '^Label38	Расчеты закончены' "$out")" -eq 2 ] || fail "$kind: batch answers"
    [ "$(grep -c "not read ($why)" "$err")" -eq 1 ] || fail "$kind: batch standard error:"
  done
  ;;
home_folders)
  # "~" and "~/" are the home folder in the setting and in --report-folder
  # alike, and "~user/" of no user is refused; no folder named "~" is made
  # where the run is.
  mkdir -p "$dir/.config/Sunrise" "$dir/run"
  ini=$dir/.config/Sunrise/sunrise.ini
  cd "$dir/run" || fail "no folder"
  for folder_text in "~" "~/" "~/Reports/"; do
    expected=$dir${folder_text#\~}
    [ "$folder_text" = "~" ] && expected=$dir/
    for where in setting option; do
      if [ $where = setting ]; then
        printf 'ReportFolder=%s\n' "$folder_text" >"$ini"
        set -- report 31.12.2011 "59 57 N" "30 18 E" --zone 3
      else
        : >"$ini"
        set -- report 31.12.2011 "59 57 N" "30 18 E" --zone 3 --report-folder "$folder_text"
      fi
      HOME=$dir XDG_CONFIG_HOME=$dir/.config "$cli" "$@" >"$out" 2>"$err" ||
        fail "$folder_text in the $where: exit status $?"
      report="Восход и заход Солнца с 31.12.2011 на широте 59.95.html"
      [ "$(cat "$out")" = "$expected$report" ] ||
        fail "$folder_text in the $where: printed $(cat "$out")"
    done
  done
  for where in setting option; do
    if [ $where = setting ]; then
      printf 'ReportFolder=~no-such-user-20/x/\n' >"$ini"
      set -- report 31.12.2011 "59 57 N" "30 18 E" --zone 3
    else
      : >"$ini"
      set -- report 31.12.2011 "59 57 N" "30 18 E" --zone 3 --report-folder "~no-such-user-20/x/"
    fi
    HOME=$dir XDG_CONFIG_HOME=$dir/.config "$cli" "$@" >"$out" 2>"$err"
    rc=$?
    [ "$rc" -eq 3 ] || fail "no such user in the $where: exit status $rc, expected 3"
    grep -q "^Файл не записан: ~no-such-user-20/x/" "$err" || fail "no such user: no message"
  done
  [ -z "$(ls -A "$dir/run")" ] || fail "made in the current folder: $(ls -A "$dir/run")"
  # Without HOME and without an entry in the password database (a user id
  # that none names, which only the superuser can take) there is no home: the
  # default folder stays "~/Sunrise/" and is refused, never the root folder's.
  nobody_id=54321
  if [ "$(id -u)" -eq 0 ] && command -v setpriv >/dev/null && ! getent passwd $nobody_id >/dev/null
  then
    for home in unset empty; do
      if [ $home = unset ]; then set -- env -u HOME; else set -- env HOME=; fi
      (cd / && "$@" XDG_CONFIG_HOME=/nonexistent setpriv --reuid $nobody_id --regid $nobody_id \
        --clear-groups "$cli" report 31.12.2011 "59 57 N" "30 18 E" --zone 3 >"$out" 2>"$err")
      rc=$?
      [ "$rc" -eq 3 ] || fail "no home ($home): exit status $rc, expected 3"
      grep -q "^Файл не записан: ~/Sunrise/Восход" "$err" || fail "no home ($home): no message"
      [ ! -e /Sunrise ] || fail "no home ($home): /Sunrise made"
    done
  fi
  ;;
*)
  fail "unknown mode $mode"
  ;;
esac
