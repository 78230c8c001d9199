#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# A decimal separator goes into the report's file name: anything but one
# character that is no path separator, NUL or control character is refused
# with exit 2 before any file is made, in the human and the batch form.
# usage: check_separator.sh CLI
cli=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
folder=$dir/reports/
place='30.12.2011'
line=$(printf 'report\t30\t12\t2011\t59\t57\tN\t30\t18\tE\t3\t\t-6')
tab=$(printf '\t')
message="takes exactly one character that is not a path separator, NUL or control character"
fail() {
  echo "$*" >&2
  exit 1
}
# Besides: an overlong "/", a surrogate, a code point above U+10FFFF, a lone lead byte.
for sep in / '\' /../ ab '' "$tab" "$(printf '\302\205')" "$(printf '\377')" \
  "$(printf '\340\200\257')" "$(printf '\355\240\200')" "$(printf '\364\220\200\200')" \
  "$(printf '\360\200\200\257')" "$(printf '\342\202')"; do
  "$cli" report "$place" "59 57 N" "30 18 E" --zone 3 --report-folder "$folder" \
    --decimal-separator "$sep" >"$dir/out" 2>"$dir/err"
  rc=$?
  [ $rc -eq 2 ] || fail "separator [$sep]: exit status $rc"
  grep -q -- "^--decimal-separator: $message" "$dir/err" || fail "separator [$sep]: no message"
  [ ! -s "$dir/out" ] || fail "separator [$sep]: printed $(cat "$dir/out")"
  echo "$line" | "$cli" --batch --report-folder "$folder" --decimal-separator "$sep" \
    >"$dir/out" 2>"$dir/err"
  rc=$?
  [ $rc -eq 2 ] || fail "batch, separator [$sep]: exit status $rc"
  grep -q -- "^--decimal-separator: $message" "$dir/err" || fail "batch, separator [$sep]: no message"
  [ ! -s "$dir/out" ] || fail "batch, separator [$sep]: printed $(cat "$dir/out")"
  [ -e "$dir/reports" ] && fail "separator [$sep]: a file was made: $(ls -R "$dir")"
done
# One character, also one beyond ASCII, is a separator.
for sep in , · ';' € 𝄞; do
  "$cli" report "$place" "59 57 N" "30 18 E" --zone 3 --report-folder "$folder" \
    --decimal-separator "$sep" >"$dir/out" 2>"$dir/err" || fail "separator [$sep] refused"
  [ ! -s "$dir/err" ] || fail "separator [$sep]: $(cat "$dir/err")"
  file="${folder}Восход и заход Солнца с 30.12.2011 на широте 59${sep}95.html"
  [ -f "$file" ] || fail "separator [$sep]: no file: $(ls "$folder")"
  [ "$(cat "$dir/out")" = "$file" ] || fail "separator [$sep]: printed $(cat "$dir/out")"
done
