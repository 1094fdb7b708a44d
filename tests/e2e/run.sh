#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# End-to-end cases: run.sh PROGRAM GAME_DIR WORK_DIR BUILD_DIR [CASE...]
# Each case runs on a display of its own, in WORK_DIR/CASE, so several run.sh may run at
# once (ctest gives each case its own entry: ctest -R e2e_03). Without CASE every case runs,
# one after another. E2E_ONLY=PATTERN keeps only the cases whose name matches.
set -u
E2E_PROGRAM=$1
E2E_GAME_DIR=$2
WORK=$3
E2E_BUILD_DIR=${4:-}
shift 4 2>/dev/null || shift $#
HERE=$(cd "$(dirname "$0")" && pwd)
E2E_SOURCE_DIR=$(cd "$HERE/../.." && pwd)
# shellcheck source=lib.sh
. "$HERE/lib.sh"
export ASAN_OPTIONS=detect_leaks=0  # system graphics libraries keep allocations to the end
export SDL_AUDIODRIVER=dummy
# Silent unless a case asks for speech: the desktop this runs on may have a screen reader on.
export NOCTILA_VOZ=0
export LC_ALL=C.UTF-8  # the messages are checked as UTF-8 text
export XDG_CONFIG_HOME="$WORK/config"  # the window remembered by the cases, not the user's
rm -f "$XDG_CONFIG_HOME/noctila/voz.conf"  # every case starts with the voice's defaults

if [ $# -gt 0 ]; then
    cases=()
    for name in "$@"; do cases+=("$HERE/cases/${name%.sh}.sh"); done
else
    cases=("$HERE"/cases/*.sh)
fi

passed=0
failed=0
CASE_DIR=""
trap '[ -n "$CASE_DIR" ] && stop_programs "$CASE_DIR"; stop_xvfb' EXIT
for case_file in "${cases[@]}"; do
    name=$(basename "$case_file" .sh)
    [ -n "${E2E_ONLY:-}" ] && [[ "$name" != *${E2E_ONLY}* ]] && continue
    [ -f "$case_file" ] || { echo "FAIL $name: no such case"; failed=$((failed + 1)); continue; }
    CASE_DIR="$WORK/$name"
    rm -rf "$CASE_DIR"
    mkdir -p "$CASE_DIR"
    started=$(date +%s%N)
    if start_xvfb && (. "$case_file"); then
        echo "ok   $name ($(( ($(date +%s%N) - started) / 1000000 )) ms)"
        passed=$((passed + 1))
    else
        echo "FAIL $name (its files are in $CASE_DIR)"
        failed=$((failed + 1))
    fi
    stop_programs "$CASE_DIR"
    stop_xvfb
done
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ] || exit 1
[ "$passed" -gt 0 ] || exit 77  # E2E_ONLY left nothing: skipped, as ctest is told
