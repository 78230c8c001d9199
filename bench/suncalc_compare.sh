#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# sunrise-cli against node's suncalc, side by side in one run, on the same
# varied calc lines (bench/batch_lines.py):
#   sunrise-cli --batch: reading, the whole Calculate command, printing the state;
#   suncalc doing the same work: reading, getTimes, nine times and the day length;
#   suncalc's getTimes alone: the calls only, the reading of the lines taken out;
#   and, in instructions, sunrise-cli's own day computation (core::computeDay) in the
#   same run, the counterpart of getTimes alone.
# Per day = (N days - 1 day) / (N - 1), in instructions (callgrind, node with
# --single-threaded so that no compiler thread counts) and in CPU time (best of three).
#   bench/suncalc_compare.sh [BIN_DIR] [INSTRUCTION_LINES] [CPU_LINES]
# NODE_OWN_THREADS=1 runs node with its compiler and collector threads, all counted.
# valgrind, node and npm come from the system's packages when missing; suncalc is installed
# into a scratch folder (SUNCALC_DIR to keep it between runs).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bin=${1:-$here/../build/bin}
instruction_lines=${2:-20000}
cpu_lines=${3:-200000}
suncalc_version=1.9.0
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# shellcheck source=../tools/setup.sh
source "$here/../tools/setup.sh"
sunrise_install "${SUNRISE_BENCH_PACKAGES[@]}" "${SUNRISE_NODE_PACKAGES[@]}"
command -v npm >/dev/null || sunrise_install npm
scratch=${SUNCALC_DIR:-$tmp/suncalc}
if [ ! -f "$scratch/node_modules/suncalc/suncalc.js" ]; then
  npm install --silent --no-audit --no-fund --prefix "$scratch" "suncalc@$suncalc_version" >/dev/null
fi
export NODE_PATH=$scratch/node_modules

node_flags=--single-threaded
[ "${NODE_OWN_THREADS:-}" = 1 ] && node_flags=

python3 - "$tmp" "$bin/sunrise-cli" "$here" "$instruction_lines" "$cpu_lines" "$node_flags" <<'PY'
import re, resource, subprocess, sys
tmp, cli, here = sys.argv[1], sys.argv[2], sys.argv[3]
instruction_lines, cpu_lines = int(sys.argv[4]), int(sys.argv[5])
node = ["node"] + sys.argv[6].split()
RUNS = 3

def lines_file(count):
    path = f"{tmp}/lines{count}.txt"
    with open(path, "w") as out:
        subprocess.run(["python3", f"{here}/batch_lines.py", str(count)], stdout=out, check=True)
    return path

profiles = {}

def profile(command, input_file):
    """callgrind_annotate's inclusive counts of one run, every function listed."""
    key = (tuple(command), input_file)
    if key not in profiles:
        out = f"{tmp}/cg.out"
        with open(input_file) as stdin:
            subprocess.run(["valgrind", "--tool=callgrind", f"--callgrind-out-file={out}"] + command,
                           stdin=stdin, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                           check=True)
        profiles[key] = subprocess.run(
            ["callgrind_annotate", "--inclusive=yes", "--threshold=100", out],
            capture_output=True, text=True).stdout
    return profiles[key]

def count(pattern, text):
    return int(re.search(pattern, text).group(1).replace(",", ""))

def instructions(command, input_file):
    return count(r"([\d,]+) \(100.0%\)\s+PROGRAM TOTALS", profile(command, input_file))

# The day's computation inside the same sunrise-cli run: the counterpart of getTimes
# alone, with the reading, the input checks, the texts and the printing left out.
def computation(command, input_file):
    return count(r"([\d,]+) \([^)]*\)\s+\S*:sunrise::core::computeDay\(",
                 profile(command, input_file))

def cpu(command, input_file):
    best = None
    for _ in range(RUNS):
        before = resource.getrusage(resource.RUSAGE_CHILDREN)
        with open(input_file) as stdin:
            subprocess.run(command, stdin=stdin, stdout=subprocess.DEVNULL, check=True)
        after = resource.getrusage(resource.RUSAGE_CHILDREN)
        used = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
        best = used if best is None else min(best, used)
    return best

ours = [cli, "--batch", "--decimal-separator", ","]
same_work = node + [f"{here}/suncalc_batch.js"]
times = node + [f"{here}/suncalc_times.js"]

def report(title, unit, measure, count, scale, inner=None):
    many, one = lines_file(count), lines_file(1)
    per_day = lambda c, m=measure: (m(c, many) - m(c, one)) / (count - 1) * scale
    a = per_day(ours)
    b = per_day(same_work)
    # Both runs read all the lines; only the number of calls differs.
    c = (measure(times + [str(count)], many) - measure(times + ["1"], many)) / (count - 1) * scale
    print(f"{title}, {count} varied days")
    print(f"  sunrise-cli --batch            {a:10.3f} {unit}")
    print(f"  suncalc, the same work         {b:10.3f} {unit}   {b / a:5.1f} x sunrise-cli")
    print(f"  suncalc getTimes alone         {c:10.3f} {unit}   {c / a:5.1f} x sunrise-cli")
    if inner:
        d = per_day(ours, inner)
        print(f"  sunrise-cli's computeDay alone {d:10.3f} {unit}   getTimes alone {c / d:5.1f} x it")

report("Instructions per day (callgrind)", "", instructions, instruction_lines, 1, computation)
report("CPU time per day", "us", cpu, cpu_lines, 1e6)
PY
