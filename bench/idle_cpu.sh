#!/usr/bin/env bash
# CPU the real program uses per second while it waits for input, under Xvfb, beside a loop
# that polls without pausing, in the same run.
#   bench/idle_cpu.sh [BUILD_DIR] [GAME_DIR] [SECONDS]   (defaults: the Release build of make run)
set -u
BUILD=${1:-build/release}
GAME=$(cd "${2:-build/game}" && pwd)
SECONDS_TO_MEASURE=${3:-10}
HERE=$(cd "$(dirname "$0")" && pwd)
. "$HERE/../tests/e2e/lib.sh"
E2E_PROGRAM="$GAME/noctila"
E2E_GAME_DIR=$GAME
export SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
# cpu_percent PID: share of one core used over the measuring time.
cpu_percent() {
    local a b hz
    hz=$(getconf CLK_TCK)
    a=$(ticks "$1")
    sleep "$SECONDS_TO_MEASURE"
    b=$(ticks "$1")
    awk -v d=$((b - a)) -v hz="$hz" -v s="$SECONDS_TO_MEASURE" 'BEGIN { printf "%.2f", 100 * d / hz / s }'
}

start_xvfb || exit 1
trap stop_xvfb EXIT
WORK=$(mktemp -d)
lay_out "$WORK/game"
start_program "$WORK/game"
wait_window || exit 1
sleep 8  # title and credits
menu=$(cpu_percent "$E2E_PROGRAM_PID")
press i Return  # "Antes debes crear o cargar un personaje."
sleep 0.5
box=$(cpu_percent "$E2E_PROGRAM_PID")
kill "$E2E_PROGRAM_PID"

"$BUILD/bench/noctila_busy_poll" &
busy_pid=$!
sleep 1
busy=$(cpu_percent "$busy_pid")
kill "$busy_pid"
rm -rf "$WORK"
echo "waiting at the menu:        $menu % of one core"
echo "waiting in a message box:   $box % of one core"
echo "a loop polling unpaused:    $busy % of one core"
