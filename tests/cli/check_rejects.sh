#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs sunrise-cli's human form on an input the checks refuse: exit status 2,
# the message alone on standard error, nothing on standard output.
# usage: check_rejects.sh CLI MESSAGE [ARGS...]
cli=$1 message=$2
shift 2
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
"$cli" "$@" >"$out" 2>"$err"
rc=$?
if [ "$rc" -ne 2 ]; then
  echo "exit status $rc, expected 2" >&2
  exit 1
fi
if [ "$(cat "$err")" != "$message" ]; then
  echo "standard error: $(cat "$err"), expected: $message" >&2
  exit 1
fi
if [ -s "$out" ]; then
  echo "printed: $(cat "$out")" >&2
  exit 1
fi
