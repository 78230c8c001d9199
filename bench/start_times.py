#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Wall time from starting each program to the end of its start: its first
paint (--first-paint) and its first idle, as bench/start_end.hpp ends them.
Each run starts every program to both ends in turn; prints the medians of
RUNS runs and the fastest.
  bench/start_times.py RUNS PROGRAM...
"""
import statistics
import subprocess
import sys
import time


def run_once(program, ending):
    # The program writes CLOCK_MONOTONIC in nanoseconds as it ends; so does
    # time.monotonic_ns() here.
    start = time.monotonic_ns()
    out = subprocess.run([program] + ending, capture_output=True, text=True, check=True).stdout
    return (int(out.split()[-1]) - start) / 1e6


def main():
    runs = int(sys.argv[1])
    programs = sys.argv[2:]
    endings = (("first paint", ["--first-paint"]), ("idle", []))
    # Every run starts each program to each end in turn, so that a change in
    # the machine's load falls on all of them alike.
    times = {(program, name): [] for program in programs for name, _ in endings}
    for _ in range(runs):
        for name, ending in endings:
            for program in programs:
                times[(program, name)].append(run_once(program, ending))
    for name, _ in endings:
        # On a loaded machine the fastest run is the one least held up by others.
        medians = [statistics.median(times[(program, name)]) for program in programs]
        fastest = [min(times[(program, name)]) for program in programs]
        shown = ", ".join(
            f"{program.rsplit('/', 1)[-1]} {median:.1f} ms (fastest {least:.1f})"
            for program, median, least in zip(programs, medians, fastest))
        ratio = (f"; {medians[0] / medians[-1]:.2f}× the last ({fastest[0] / fastest[-1]:.2f}×"
                 " fastest)" if len(programs) > 1 else "")
        print(f"exec to {name}, median of {runs}: {shown}{ratio}")


main()
