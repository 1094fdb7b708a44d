#!/usr/bin/env bash
# Every speed and memory figure, measured side by side in one run under Xvfb.
#   bench/run_benchmarks.sh [BUILD_DIR] [GAME_DIR]   (defaults: the Release build of make run)
set -u
BUILD=$(cd "${1:-build/release}" && pwd)
GAME=$(cd "${2:-build/game}" && pwd)
SECONDS_TO_MEASURE=${IDLE_SECONDS:-10}
HERE=$(cd "$(dirname "$0")" && pwd)
. "$HERE/../tests/e2e/lib.sh"
E2E_PROGRAM="$GAME/noctila"
E2E_GAME_DIR=$GAME
export SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
cpu_percent() {  # share of one core used by PID over the measuring time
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

echo "== waiting for input (real program under Xvfb, ${SECONDS_TO_MEASURE} s each)"
start_program "$WORK/game"
wait_window || exit 1
sleep 8
menu=$(cpu_percent "$E2E_PROGRAM_PID")
press i Return
sleep 0.5
box=$(cpu_percent "$E2E_PROGRAM_PID")
press Return Return  # close the box; start a character: the identity page waits
sleep 0.5
page=$(cpu_percent "$E2E_PROGRAM_PID")

echo "== a player session: peak resident memory"
type_text "Nadia"; press Escape                  # a character
press f Return; sleep 0.3; type_text "Uno"; press Tab Tab Return
press i Return; sleep 0.3; press Return; sleep 0.3; type_text "hoja.txt"; press Return
sleep 0.5
press F1; sleep 8                                 # title and credits again
peak=$(awk '/VmHWM/ {print $2}' "/proc/$E2E_PROGRAM_PID/status")
press Escape s
wait_exit 10 >/dev/null

"$BUILD/bench/noctila_busy_poll" &
busy_pid=$!
sleep 1
busy=$(cpu_percent "$busy_pid")
kill "$busy_pid"

echo "== benchmarks"
"$BUILD/bench/noctila_bench" --benchmark_filter=startup 2>/dev/null | grep -E '^startup'
SDL_VIDEODRIVER=offscreen "$BUILD/bench/noctila_bench" --benchmark_filter='^(present|expand|label|key)' \
    2>/dev/null | grep -E '^(present|expand|label|key)'
"$BUILD/bench/noctila_session_bench" 2>/dev/null | grep -E '^scripted'
"$BUILD/bench/noctila_hoja_bench" 2>/dev/null | grep -E '^(program|hoja|command)'
rm -rf "$WORK"

echo "== summary"
echo "waiting at the menu:          $menu % of one core"
echo "waiting in a message box:     $box % of one core"
echo "waiting on a wizard page:     $page % of one core"
echo "a loop polling unpaused:      $busy % of one core"
echo "peak resident memory:         $((peak / 1024)) MB ($peak kB) over the session"
