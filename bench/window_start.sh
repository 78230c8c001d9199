#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Instructions from exec to idle of the window (build/bin/window_idle, which
# runs sunrise's own start and ends at the event loop's first wait after the
# window's first paint) and of a bare Qt Widgets window with one label
# (build/bin/bare_window, the same ending), under Xvfb, counted by callgrind.
#   bench/window_start.sh [BIN_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
bin=${1:-$root/build/bin}
work=$(mktemp -d)
source "$root/tools/xvfb.sh"
x_start "${BENCH_DISPLAY:-:97}" "$work"
mkdir -p "$work/runtime" "$work/config"
chmod 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/config" QT_QPA_PLATFORM=xcb

# shellcheck source=instructions.sh
source "$here/instructions.sh"
window=$(instructions "$work" "$bin/window_idle")
bare=$(instructions "$work" "$bin/bare_window")
echo "exec to idle: the window $window instructions, a bare Qt window $bare"
