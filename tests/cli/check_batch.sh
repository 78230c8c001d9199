#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs sunrise-cli --batch on an input file and compares standard output with
# the expected file byte for byte; also checks the exit status, and that no
# clock line in either shows a minute of 60 or more.
# usage: check_batch.sh CLI INPUT EXPECTED STATUS [ARGS...]
cli=$1 input=$2 expected=$3 status=$4
shift 4
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
"$cli" --batch "$@" <"$input" >"$out" 2>"$err"
rc=$?
cat "$err" >&2
if [ "$rc" -ne "$status" ]; then
  echo "exit status $rc, expected $status" >&2
  exit 1
fi
for file in "$expected" "$out"; do
  if grep -E ' час ([6-9][0-9]|[0-9]{3,}) мин' "$file" >&2; then
    echo "a clock line with a minute of 60 or more in $file" >&2
    exit 1
  fi
done
if ! cmp -s "$out" "$expected"; then
  diff "$expected" "$out" >&2
  exit 1
fi
