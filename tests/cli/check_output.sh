#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs sunrise-cli with the given arguments, compares standard output with the
# expected file byte for byte and checks the exit status. Standard error is
# passed on, so that a test can match it.
# usage: check_output.sh EXPECTED STATUS CLI [ARGS...]
expected=$1 status=$2
shift 2
out=$(mktemp)
trap 'rm -f "$out"' EXIT
"$@" >"$out"
rc=$?
if [ "$rc" -ne "$status" ]; then
  echo "exit status $rc, expected $status" >&2
  exit 1
fi
if ! cmp -s "$out" "$expected"; then
  diff "$expected" "$out" >&2
  exit 1
fi
