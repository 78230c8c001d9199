#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The human form takes the letters the window's filters let in: N or S for the
# latitude, E or W for the longitude, a lower case one as its upper case.
# usage: check_letters.sh CLI
cli=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failed=0
run() {
  "$cli" 15.05.2010 "$1" "$2" --zone "$3" --decimal-separator , >"$dir/out" 2>"$dir/err"
}
# LATITUDE LONGITUDE ZONE, then the same place in upper case.
for pair in "33 52 s|151 12 e|10|33 52 S|151 12 E" "55 45 n|37 37 w|-2|55 45 N|37 37 W"; do
  IFS='|' read -r latitude longitude zone upperLatitude upperLongitude <<EOT
$pair
EOT
  run "$upperLatitude" "$upperLongitude" "$zone" ||
    { echo "$pair: upper case refused" >&2; failed=1; }
  mv "$dir/out" "$dir/upper"
  run "$latitude" "$longitude" "$zone" || { echo "$pair: lower case refused" >&2; failed=1; }
  cmp -s "$dir/out" "$dir/upper" || { echo "$pair: not the upper case result" >&2; failed=1; }
done
for pair in "55 45 X|37 37 E" "55 45 E|37 37 E" "55 45 N|37 37 S" "55 45 NS|37 37 E" \
  "55 45 Ы|37 37 E"; do
  IFS='|' read -r latitude longitude <<EOT
$pair
EOT
  run "$latitude" "$longitude" 3
  rc=$?
  [ "$rc" -eq 2 ] || { echo "$pair: exit status $rc, expected 2" >&2; failed=1; }
  grep -q "letter is N or S" "$dir/err" || { echo "$pair: no message" >&2; failed=1; }
done
exit $failed
