#!/usr/bin/env bash
# Fuzzes the settings reader and writer for FUZZ_SECONDS (60 by default), under
# AddressSanitizer and UndefinedBehaviorSanitizer, starting from the seed corpus.
set -euo pipefail
source "$(dirname "$0")/common.sh"

ensure_packages cmake "${FUZZ_PACKAGES[@]}"
BUILD_DIR="${FUZZ_BUILD_DIR:-$NUMBRIO_ROOT/build-fuzz}"
CC=clang CXX=clang++ cmake -S "$NUMBRIO_ROOT" -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DNUMBRIO_FUZZ=ON -DNUMBRIO_BUILD_UI=OFF -DNUMBRIO_BUILD_BENCH=OFF -DBUILD_TESTING=OFF \
    -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
cmake --build "$BUILD_DIR" -j "$NUMBRIO_JOBS" --target ini_fuzz

# The fuzzer adds what it finds to its corpus: give it a copy, never the source tree.
WORK_DIR="$(mktemp -d)"
# The writer flushes every file it writes: memory-backed scratch space keeps the runs fast.
SCRATCH_DIR="$(mktemp -d -p /dev/shm 2>/dev/null || mktemp -d)"
trap 'rm -rf "$WORK_DIR" "$SCRATCH_DIR"' EXIT
export NUMBRIO_FUZZ_SCRATCH="$SCRATCH_DIR"
cp "$NUMBRIO_ROOT"/fuzz/corpus/* "$WORK_DIR/"
cd "$WORK_DIR"
# Inputs that break a rule are kept beside the build for a rerun.
ARTIFACTS="$BUILD_DIR/fuzz-artifacts"
mkdir -p "$ARTIFACTS"
SECONDS_TOTAL="${FUZZ_SECONDS:-60}"
LARGE_SECONDS=$((SECONDS_TOTAL / 3 > 0 ? SECONDS_TOTAL / 3 : 1))
SMALL_SECONDS=$((SECONDS_TOTAL - LARGE_SECONDS > 0 ? SECONDS_TOTAL - LARGE_SECONDS : 1))
run_fuzzer() { # seconds, then libFuzzer options
    local seconds="$1"
    shift
    "$BUILD_DIR/bin/ini_fuzz" -artifact_prefix="$ARTIFACTS/" -max_total_time="$seconds" \
        -rss_limit_mb=2048 -print_final_stats=1 "$@" "$WORK_DIR"
}
# Two thirds of the time from the small seeds, thousands of runs a second, with
# libFuzzer's length control growing the inputs as it finds new paths.
run_fuzzer "$SMALL_SECONDS" -max_len=1048576 -timeout=10
# Then a third on large ones, from seeds too large to keep in the source tree:
# long values, long lines and a file over 1 MB. Each is the file's text, then "\\." to end it, then the
# choices the target takes from the end of its input: write the file, then the
# typed readers and an Options save ("\002\000\001"), or reads and single
# writes checked line by line ("\003\002\001", cheaper on a large file).
seed() { # name, choices, then a command that prints the file's text
    local name="$1" choices="$2"
    shift 2
    { "$@"; printf "\\\\.$choices"; } >"$WORK_DIR/$name"
}
long_values() {
    printf '[lotteryvisible]\nuklotto=%s\neuromillions=%s\n[lotteryorder]\nuklotto=%s\n' \
        "$(head -c 300 /dev/zero | tr '\0' 1)" "$(head -c 5000 /dev/zero | tr '\0' 0)" \
        "$(head -c 70000 /dev/zero | tr '\0' 9)"
}
long_lines() {
    printf '[odds]\n; %s\nviewall=1\n%s=2\n[league]\nsortby=1' \
        "$(head -c 200000 /dev/zero | tr '\0' c)" "$(head -c 100000 /dev/zero | tr '\0' k)"
}
large_file() {
    cat "$NUMBRIO_ROOT/fuzz/corpus/layout.ini" | sed '/\\/,$d'
    for i in $(seq 1 24000); do printf 'filler%d=%s\n' "$i" "vvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvvv"; done
}
seed long-values.ini '\002\000\001' long_values
seed long-lines.ini '\002\000\001' long_lines
seed large.ini '\003\002\001' large_file
# Without length control every length up to the maximum is tried at once; a
# run on a file of megabytes takes seconds under the sanitizers.
run_fuzzer "$LARGE_SECONDS" -max_len=2097152 -len_control=0 -timeout=30

