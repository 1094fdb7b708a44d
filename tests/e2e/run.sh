#!/usr/bin/env bash
# End-to-end cases: run.sh PROGRAM GAME_DIR WORK_DIR
set -u
E2E_PROGRAM=$1
E2E_GAME_DIR=$2
WORK=$3
E2E_BUILD_DIR=${4:-}
HERE=$(cd "$(dirname "$0")" && pwd)
E2E_SOURCE_DIR=$(cd "$HERE/../.." && pwd)
# shellcheck source=lib.sh
. "$HERE/lib.sh"
export ASAN_OPTIONS=detect_leaks=0  # system graphics libraries keep allocations to the end
export SDL_AUDIODRIVER=dummy
export LC_ALL=C.UTF-8  # the messages are checked as UTF-8 text
export XDG_CONFIG_HOME="$WORK/config"  # the window remembered by the cases, not the user's

rm -rf "$WORK"
mkdir -p "$WORK"
start_xvfb || exit 1
trap stop_xvfb EXIT

passed=0
failed=0
for case_file in "$HERE"/cases/*.sh; do
    name=$(basename "$case_file" .sh)
    # E2E_ONLY=PATTERN runs only the cases whose name matches.
    [ -n "${E2E_ONLY:-}" ] && [[ "$name" != *${E2E_ONLY}* ]] && continue
    CASE_DIR="$WORK/$name"
    mkdir -p "$CASE_DIR"
    if (. "$case_file"); then
        echo "ok   $name"
        passed=$((passed + 1))
    else
        echo "FAIL $name"
        failed=$((failed + 1))
    fi
    stop_programs "$CASE_DIR"
done
echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
