#!/usr/bin/env bash
# The terminal commands against a plain C++ program that prints the same lines
# (bench/cli/cli_reference.cpp), started alternately in one run, each first in
# turn: one draw ("numbrio --draw euromillions", the start), a million lines
# ("--lines 1000000", the drawing) and a million lines checked against a result
# ("--check", beside bench/cli/check_reference.cpp). For each, processor time (user + system) and
# wall time of every run, their medians, and the median of each run's ratio to
# the reference beside it. Usage: scripts/measure_cli.sh [runs]
set -euo pipefail
source "$(dirname "$0")/common.sh"

RUNS="${1:-31}"
BUILD_DIR="${BUILD_DIR:-$NUMBRIO_ROOT/build}"
ensure_packages "${PROGRAM_PACKAGES[@]}" python3
if [ ! -f "$BUILD_DIR/CMakeCache.txt" ]; then
    configure_and_build "$BUILD_DIR"
fi
cmake --build "$BUILD_DIR" -j "$NUMBRIO_JOBS" --target numbrio numbrio_cli_reference numbrio_check_reference
PROGRAM="$BUILD_DIR/program/numbrio"
REFERENCE="$BUILD_DIR/bin/numbrio_cli_reference"
CHECK_REFERENCE="$BUILD_DIR/bin/numbrio_check_reference"
LINES="$(mktemp -t numbrio-lines.XXXXXX)"
trap 'rm -f "$LINES"' EXIT
"$PROGRAM" --draw euromillions --lines 1000000 >"$LINES"
# Both must say the same of every line before their times mean anything.
cmp -s <("$PROGRAM" --check euromillions --result "12 19 23 33 41 + 3 8" "$LINES") <("$CHECK_REFERENCE" "$LINES") ||
    { echo "the check and its reference differ" >&2; exit 1; }
echo "load average at the start: $(cut -d' ' -f1-3 /proc/loadavg)"

python3 - "$RUNS" "$PROGRAM" "$REFERENCE" "$CHECK_REFERENCE" "$LINES" <<'PYTHON'
import os, statistics, subprocess, sys, time

runs, program, reference, check_reference, lines = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4], sys.argv[5]
cases = [
    ("one draw", [program, "--draw", "euromillions"], [reference, "1"], 1.3),
    ("a million lines", [program, "--draw", "euromillions", "--lines", "1000000"],
     [reference, "1000000"], 1.5),
    ("a million lines checked", [program, "--check", "euromillions", "--result", "12 19 23 33 41 + 3 8", lines],
     [check_reference, lines], 2.0),
]

def timed(command):
    """Processor and wall time of one run, in ms; its output goes to /dev/null."""
    with open(os.devnull, "wb") as sink:
        start = time.perf_counter()
        child = subprocess.Popen(command, stdout=sink)
        _, status, usage = os.wait4(child.pid, 0)
        wall = (time.perf_counter() - start) * 1000
    if status != 0:
        sys.exit(f"{command} ended with status {status}")
    return (usage.ru_utime + usage.ru_stime) * 1000, wall

for name, ours, theirs, target in cases:
    program_cpu, program_wall, reference_cpu, reference_wall = [], [], [], []
    for run in range(runs):
        order = [(ours, program_cpu, program_wall), (theirs, reference_cpu, reference_wall)]
        if run % 2:
            order.reverse()
        for command, cpu, wall in order:
            c, w = timed(command)
            cpu.append(c)
            wall.append(w)
    cpu_ratio = statistics.median(p / max(r, 0.001) for p, r in zip(program_cpu, reference_cpu))
    wall_ratio = statistics.median(p / r for p, r in zip(program_wall, reference_wall))
    print(f"{name}: program {statistics.median(program_cpu):.2f} ms processor, "
          f"{statistics.median(program_wall):.2f} ms wall; reference "
          f"{statistics.median(reference_cpu):.2f} ms processor, "
          f"{statistics.median(reference_wall):.2f} ms wall ({runs} runs each)")
    print(f"  median ratio to the reference of the same run: processor {cpu_ratio:.2f}x, "
          f"wall {wall_ratio:.2f}x (target {target}x)")
PYTHON
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
