#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every fuzz target at once, for longer than the tests do:   long_run.sh BUILD_DIR [SECONDS]
# Prints each target's executed-inputs figure; fails when any target found a fault.
set -u
BUILD=$1
SECONDS_EACH=${2:-120}
HERE=$(cd "$(dirname "$0")" && pwd)
WORK="$BUILD/tests/fuzz-long"
targets=()
for seeds in "$HERE"/corpus/*/; do targets+=("$(basename "$seeds")"); done
mkdir -p "$WORK"
pids=()
for t in "${targets[@]}"; do
    "$HERE/run.sh" "$BUILD/tests/fuzz/${t}_fuzz" "$HERE/corpus/$t" "$WORK/$t" "$SECONDS_EACH" \
        > "$WORK/$t.txt" 2>&1 &
    pids+=($!)
done
failed=0
for i in "${!targets[@]}"; do
    wait "${pids[$i]}" || failed=1
    cat "$WORK/${targets[$i]}.txt"
done
exit $failed
