#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Every installed document that sunrise-cli --help and the manual page point
# to is one the installation puts there: the tree installed under /usr into a
# folder of its own, and each /usr/share/doc/sunrise path they name looked up.
# usage: check_pointed_docs.sh CMAKE BUILD_DIR SUNRISE_CLI MANUAL
set -eu
cmake=$1 build=$2 cli=$3 manual=$4
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
"$cmake" --install "$build" --prefix "$root/usr" >"$root/install.log" ||
  { cat "$root/install.log" >&2; exit 1; }
# The page writes a hyphen as \-.
named=$({ "$cli" --help; "$cli" year --help; sed 's/\\-/-/g' "$manual"; } |
  grep -o '/usr/share/doc/sunrise/[A-Za-z0-9._/-]*[A-Za-z0-9]' | sort -u)
if [ -z "$named" ]; then
  echo "neither the help nor $manual points to an installed document" >&2
  exit 1
fi
status=0
for path in $named; do
  if [ ! -s "$root$path" ]; then
    echo "$path is named but not installed" >&2
    status=1
  fi
done
exit "$status"
