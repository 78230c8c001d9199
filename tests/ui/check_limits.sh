#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# check_limits.sh FIRST_IDLE: the window's start in a child under process
# limits gets to its first idle, where the thread that reads fontconfig
# cannot be made. A stack limit larger than the address space's makes every
# new thread's stack fail to map, the main thread's own stack unharmed.
set -u
program=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
status=0
run() {
  local what=$1
  shift
  (
    "$@"
    HOME=$dir XDG_CONFIG_HOME=$dir/config XDG_RUNTIME_DIR=$dir QT_QPA_PLATFORM=offscreen \
      exec timeout 60 "$program"
  ) >"$dir/out" 2>"$dir/err"
  local rc=$?
  if [ "$rc" -ne 0 ] || [ "$(cat "$dir/out")" != idle ]; then
    echo "$what: exit status $rc, output $(cat "$dir/out")" >&2
    cat "$dir/err" >&2
    status=1
  fi
}
run "no limit" true
run "no thread" eval 'ulimit -s 4000000 && ulimit -v 2000000'
exit $status
