#!/bin/sh
# Runs sunrise-cli's annual report into a temporary folder and checks what it
# prints, what it writes and its exit status.
# usage: check_cli_report.sh CLI human|batch|not_written
# shellcheck disable=SC2086 # $options is a list of words
cli=$1 mode=$2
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
  ;;
*)
  fail "unknown mode $mode"
  ;;
esac
