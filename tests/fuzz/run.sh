#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# One fuzz target, bounded:   run.sh FUZZER SEEDS WORK_DIR SECONDS
# First every committed seed in SEEDS is run once, the same inputs on every run; then the
# fuzzer mutates from them for SECONDS with a fixed seed (FUZZ_SEED), keeping what it finds
# in WORK_DIR/corpus and any crashing input in WORK_DIR. It prints how many inputs ran.
set -u
FUZZER=$1
SEEDS=$2
WORK=$3
SECONDS_EACH=$4
name=$(basename "$FUZZER")
rm -rf "$WORK"
mkdir -p "$WORK/corpus"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}

shopt -s nullglob
seeds=("$SEEDS"/*)
[ ${#seeds[@]} -gt 0 ] || { echo "$name: no seeds in $SEEDS"; exit 1; }
if ! "$FUZZER" -artifact_prefix="$WORK/" "${seeds[@]}" > "$WORK/replay.log" 2>&1; then
    tail -n 40 "$WORK/replay.log"
    echo "$name: a committed seed fails"
    exit 1
fi
echo "$name: ${#seeds[@]} seeds replayed"

if ! "$FUZZER" -max_total_time="$SECONDS_EACH" -seed="${FUZZ_SEED:-1}" -max_len=70000 \
    -print_final_stats=1 -artifact_prefix="$WORK/" "$WORK/corpus" "$SEEDS" > "$WORK/fuzz.log" 2>&1; then
    tail -n 40 "$WORK/fuzz.log"
    echo "$name: failed; the input is in $WORK"
    exit 1
fi
units=$(sed -n 's/^stat::number_of_executed_units: *//p' "$WORK/fuzz.log")
echo "$name: $units inputs executed (number_of_executed_units) in $SECONDS_EACH s, $(ls "$WORK/corpus" | wc -l) new corpus units"
