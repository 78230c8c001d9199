# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the callgrind scripts of bench/, with the set-up's helpers:
#   bench_setup [PACKAGE...]      the bench's packages and those given installed
#                                 where missing, then bench_scratch
#   bench_scratch                 a scratch folder in $tmp, removed at exit and
#                                 made the run's home, so that no user setting
#                                 changes a count
#   instructions DIR COMMAND...   the command's instructions from exec to exit,
# counted by callgrind, its standard input and output as given; DIR holds the
# count's files.
# shellcheck source=../tools/setup.sh
source "$(dirname "${BASH_SOURCE[0]}")/../tools/setup.sh"

bench_setup() {
  sunrise_install "${SUNRISE_BENCH_PACKAGES[@]}" "$@"
  bench_scratch
}

bench_scratch() {
  tmp=$(mktemp -d)
  trap 'rm -rf "$tmp"' EXIT
  export HOME=$tmp XDG_CONFIG_HOME=$tmp/config
}

instructions() {
  local dir=$1
  shift
  valgrind --tool=callgrind --callgrind-out-file="$dir/cg.out" "$@" >/dev/null 2>"$dir/vg.err" ||
    { cat "$dir/vg.err" >&2; return 1; }
  callgrind_annotate "$dir/cg.out" | awk '/PROGRAM TOTALS/ && !done { gsub(",", "", $1); print $1; done = 1 }'
}
