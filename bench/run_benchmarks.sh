#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every speed and memory figure, measured side by side in one run under Xvfb.
#   bench/run_benchmarks.sh [--short] [BUILD_DIR] [GAME_DIR]
#   (defaults: build/bench, the Release build with benchmarks that make bench makes, and
#   its game/ folder). --short, as make test runs it: every part once,
#   briefly, to see that each runs and gives its figures, whatever they are.
# The status is 1 when a part failed or gave no figures.
set -u
SHORT=0
[ "${1:-}" = --short ] && { SHORT=1; shift; }
BUILD=$(cd "${1:-build/bench}" && pwd)
GAME=$(cd "${2:-$BUILD/game}" && pwd)
if [ "$SHORT" = 1 ]; then
    SECONDS_TO_MEASURE=${IDLE_SECONDS:-0.2}
    BRIEFLY=(--benchmark_min_time=0.001)
else
    SECONDS_TO_MEASURE=${IDLE_SECONDS:-10}
    BRIEFLY=()
fi
FAILED=0
failed() {
    echo "FAIL: $*" >&2
    FAILED=1
}
# bench PATTERN PROGRAM [ARGS...]: the figures of the benchmark program whose names match
# PATTERN. A program that fails, reports an error or gives no such figure fails the run.
bench() {
    local pattern=$1 out status
    shift
    out=$("$@" "${BRIEFLY[@]}" 2>&1)
    status=$?
    grep -E "$pattern" <<<"$out"
    if [ "$status" -ne 0 ] || grep -q 'ERROR OCCURRED' <<<"$out" || ! grep -qE "$pattern" <<<"$out"; then
        failed "$* (status $status): $(tail -n 3 <<<"$out")"
    fi
}
# figures NAME VALUE...: each a number, else the measurement failed.
figures() {
    local name=$1 v
    shift
    for v in "$@"; do
        [[ $v =~ ^[0-9]+(\.[0-9]+)?$ ]] || failed "$name: no figure (\"$v\")"
    done
}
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

# Wake-ups: voluntary context switches (each a return from a blocking wait) over the
# measuring time, per second, of the main thread (/proc/PID/task/PID/status) and of all the
# process's threads (SDL's and the sound's included), counting each thread from when it is
# first seen.
switches() {  # PID: "tid count" for each thread
    local t
    for t in /proc/"$1"/task/*; do
        awk -v tid="${t##*/}" '/^voluntary_ctxt_switches/ {print tid, $2}' "$t/status" 2>/dev/null
    done
}
# idle_figures PID: "CPU_PERCENT MAIN_WAKEUPS_PER_S ALL_WAKEUPS_PER_S" over the measuring time.
idle_figures() {
    local a b hz before after
    hz=$(getconf CLK_TCK)
    before=$(switches "$1")
    a=$(ticks "$1")
    sleep "$SECONDS_TO_MEASURE"
    b=$(ticks "$1")
    after=$(switches "$1")
    awk -v d=$((b - a)) -v hz="$hz" -v s="$SECONDS_TO_MEASURE" -v pid="$1" \
        -v before="$before" -v after="$after" 'BEGIN {
            n = split(before, x, "\n"); for (i = 1; i <= n; i++) { split(x[i], f, " "); old[f[1]] = f[2] }
            n = split(after, x, "\n")
            for (i = 1; i <= n; i++) {
                split(x[i], f, " "); w = f[2] - (f[1] in old ? old[f[1]] : 0)
                all += w; if (f[1] == pid) main = w
            }
            printf "%.2f %.1f %.1f", 100 * d / hz / s, main / s, all / s }'
}

start_xvfb || exit 1
trap stop_xvfb EXIT
WORK=$(mktemp -d)
lay_out "$WORK/game"
export XDG_CONFIG_HOME="$WORK/config"  # the window remembered here, not in the user's folder

echo "== waiting for input (real program under Xvfb, ${SECONDS_TO_MEASURE} s each)"
start_program "$WORK/game"
wait_window || exit 1
sleep 8
read -r menu menu_main menu_all < <(idle_figures "$E2E_PROGRAM_PID")
press i Return
sleep 0.5
read -r box box_main box_all < <(idle_figures "$E2E_PROGRAM_PID")
press Return c Return  # close the box; "Crear personaje": the identity page waits
sleep 0.5
read -r page page_main page_all < <(idle_figures "$E2E_PROGRAM_PID")
figures "waiting" "${menu:-}" "${menu_main:-}" "${menu_all:-}" "${box:-}" "${box_main:-}" \
    "${box_all:-}" "${page:-}" "${page_main:-}" "${page_all:-}"

echo "== a player session: peak resident memory"
type_text "Nadia"; press Escape                  # a character
press f Return; sleep 0.3; type_text "Uno"; press Tab Tab Return
press i Return; sleep 0.3; press Return; sleep 0.3; type_text "hoja.txt"; press Return
sleep 0.5
if [ "$SHORT" = 0 ]; then
    press F1; sleep 8                             # title and credits again
fi
peak=$(awk '/VmHWM/ {print $2}' "/proc/$E2E_PROGRAM_PID/status")
figures "peak memory" "${peak:-}"
press Escape s
wait_exit 10 >/dev/null
status=$?
[ "$status" -le 1 ] || failed "the program did not end on Escape, s (status $status)"

"$BUILD/bench/noctila_busy_poll" &
busy_pid=$!
sleep 1
busy=$(cpu_percent "$busy_pid")
kill "$busy_pid"

"$BUILD/bench/noctila_wait_events" &
floor_pid=$!
sleep 1
read -r floor floor_main floor_all < <(idle_figures "$floor_pid")
kill "$floor_pid"
figures "the loops" "${busy:-}" "${floor:-}" "${floor_main:-}" "${floor_all:-}"

echo "== benchmarks"
bench '^startup' "$BUILD/bench/noctila_bench" --benchmark_filter=startup
bench '^(present|expand|label|key)' env SDL_VIDEODRIVER=offscreen "$BUILD/bench/noctila_bench" \
    --benchmark_filter='^(present|expand|label|key)'
# Speech's cost to the program's thread, with a private daemon that answers, then stopped.
. "$HERE/../tests/e2e/speech.sh"
if start_speechd "$WORK/speech"; then
    echo "speech, daemon answering:"
    bench '^speech' env SDL_VIDEODRIVER=offscreen "$BUILD/bench/noctila_bench" \
        --benchmark_filter='^speech'
    kill -STOP "$E2E_SPEECHD_PID"
    echo "speech, daemon stopped (SIGSTOP):"
    bench '^speech' env SDL_VIDEODRIVER=offscreen "$BUILD/bench/noctila_bench" \
        --benchmark_filter='^speech'
    kill -CONT "$E2E_SPEECHD_PID"
    kill "$E2E_SPEECHD_PID"
    unset SPEECHD_ADDRESS
fi
bench '^scripted' "$BUILD/bench/noctila_session_bench"
bench '^(program|hoja|command)' "$BUILD/bench/noctila_hoja_bench"
rm -rf "$WORK"

# The browser page of the same build (tests/web builds it), in headless Chromium; the short
# run leaves it to the browser tests, which drive the same page.
if [ "$SHORT" = 0 ] && [ -f "$BUILD/web/index.html" ]; then
    echo "== the browser page"
    node "$HERE/web/web_bench.mjs" "$BUILD/web"
fi

echo "== summary"
echo "waiting at the menu:          $menu % of one core, wake-ups/s $menu_main (main thread), $menu_all (all threads)"
echo "waiting in a message box:     $box % of one core, wake-ups/s $box_main (main thread), $box_all (all threads)"
echo "waiting on a wizard page:     $page % of one core, wake-ups/s $page_main (main thread), $page_all (all threads)"
echo "a window only waiting events: $floor % of one core, wake-ups/s $floor_main (main thread), $floor_all (all threads)"
echo "a loop polling unpaused:      $busy % of one core"
echo "peak resident memory:         $((${peak:-0} / 1024)) MB (${peak:-?} kB) over the session"
exit "$FAILED"
