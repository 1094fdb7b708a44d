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

# --- Start-up, and the Windows program under Wine -------------------------------------------
# Start-up as a player sees it, the Linux program and noctila.exe under Wine measured alike on
# the run's Xvfb: from the process started to its window mapped (looked for every 20 ms), and
# to the menu's picture shown (the title and the credits held as the program holds them;
# looked for every 0.1 s, as wait_menu does, each look a screenshot). Under Wine, in a prefix
# of its own made for the run (as the Windows tests make theirs), with the pointer off the
# window: the wake-ups and CPU at the menu as the Linux program's are measured (then with the
# pointer resting over the window), the wineserver's beside them, and the peak resident
# memory after the same player session as the Linux program's, of the program's process and
# of every process of the prefix (Wine's own services and desktop with it).

ms_since() { echo $(( ($(date +%s%N) - $1) / 1000000 )); }

# startup_figures T0: of the program just started at T0, the milliseconds to its window
# mapped (E2E_WINDOW, focused; up to 60 s) in STARTUP_WINDOW and to the menu in STARTUP_MENU.
startup_figures() {
    STARTUP_WINDOW="" STARTUP_MENU="" E2E_WINDOW=""
    for _ in $(seq 1 3000); do
        E2E_WINDOW=$(xdotool search --onlyvisible --name '^Noctila$' 2>/dev/null | head -n 1)
        [ -n "$E2E_WINDOW" ] && break
        sleep 0.02
    done
    [ -n "$E2E_WINDOW" ] || return 1
    STARTUP_WINDOW=$(ms_since "$1")
    xdotool windowfocus --sync "$E2E_WINDOW" 2>/dev/null || true
    wait_menu >/dev/null || return 1
    STARTUP_MENU=$(ms_since "$1")
}

# The pointer in the screen's corner, off any window (the program draws its own over the
# picture, which wait_menu would not know).
pointer_away() { xdotool mousemove 1279 1023 2>/dev/null; }

linux_startup() {
    local t0
    CASE_DIR="$WORK/startup"
    E2E_BUILD_DIR=$BUILD
    lay_out "$CASE_DIR"
    pointer_away
    t0=$(date +%s%N)
    start_program "$CASE_DIR"
    startup_figures "$t0"
    linux_window=$STARTUP_WINDOW linux_menu=$STARTUP_MENU
    press Escape s
    wait_exit 10 >/dev/null
    figures "Linux start-up" "${linux_window:-}" "${linux_menu:-}"
}

# The processes of the Wine prefix PREFIX (those with it in their environment).
prefix_pids() {
    local p
    for p in /proc/[0-9]*; do
        grep -qzxF "WINEPREFIX=$1" "$p/environ" 2>/dev/null && echo "${p#/proc/}"
    done
}

# Keys through XTEST to the focused window, slowly: Wine drops keys sent to a window
# (xdotool's --window) and loses quicker ones.
wine_press() { xdotool key --delay 80 "$@"; }
wine_type() { xdotool type --delay 80 "$1"; }

windows_figures() {
    local exe="$BUILD/windows-build/src/host/win32/noctila.exe" folder prefix t0 pid server p
    WINDOWS_SKIPPED=""
    if [ "$SHORT" = 1 ]; then
        WINDOWS_SKIPPED="left out of the short run (the Windows tests run it under Wine)"
    elif ! command -v wine >/dev/null || ! command -v wineboot >/dev/null; then
        WINDOWS_SKIPPED="no Wine (scripts/install-deps --windows)"
    elif [ ! -f "$exe" ]; then
        WINDOWS_SKIPPED="no cross build in $BUILD/windows-build (x86_64-w64-mingw32-g++-posix missing, or NOCTILA_WINDOWS_TESTS off)"
    fi
    if [ -n "$WINDOWS_SKIPPED" ]; then
        echo "== the Windows program under Wine: skipped, $WINDOWS_SKIPPED"
        return 0
    fi
    echo "== the Windows program under Wine (${SECONDS_TO_MEASURE} s each)"
    folder="$WORK/windows/Noctila"
    prefix="$WORK/windows/prefix"
    mkdir -p "$folder"
    cp "$exe" "$folder/" && copy_resources "$GAME" "$folder" || { failed "no Windows folder"; return 0; }
    # Wine's settings for its own commands alone: the prefix's processes are told by them.
    local wine_env=(WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winealsa.drv=d")
    # The prefix's desktop on this display: made without one, its server ended before.
    if ! env "${wine_env[@]}" DISPLAY="" wineboot -i >/dev/null 2>&1 ||
        ! env "${wine_env[@]}" wineserver -w; then
        failed "wineboot -i in $prefix"
        return 0
    fi
    CASE_DIR="$WORK/windows"
    E2E_BUILD_DIR=$BUILD  # the artwork's previews of the menu
    pointer_away
    # Started as a player starts it: no wineserver running yet.
    t0=$(date +%s%N)
    (cd "$folder" && exec env "${wine_env[@]}" wine noctila.exe >"$WORK/windows/stdout.txt" 2>"$WORK/windows/stderr.txt") &
    pid=$!
    startup_figures "$t0"
    wine_window=$STARTUP_WINDOW wine_menu=$STARTUP_MENU
    figures "Wine start-up" "${wine_window:-}" "${wine_menu:-}"
    server=""
    for p in $(prefix_pids "$prefix"); do
        [[ $(cat "/proc/$p/comm" 2>/dev/null) == wineserver* ]] && server=$p
    done
    sleep 1  # the menu drawn is not yet the menu waiting for keys
    read -r wine_menu_cpu wine_menu_main wine_menu_all < <(idle_figures "$pid")
    read -r _ _ wine_server_all < <(idle_figures "${server:-0}")
    xdotool mousemove --window "$E2E_WINDOW" 200 160 2>/dev/null
    sleep 1
    read -r wine_over_cpu wine_over_main wine_over_all < <(idle_figures "$pid")
    pointer_away
    figures "Wine at the menu" "${wine_menu_cpu:-}" "${wine_menu_main:-}" "${wine_menu_all:-}" \
        "${wine_server_all:-}" "${wine_over_cpu:-}" "${wine_over_main:-}" "${wine_over_all:-}"

    # The Linux program's session, at Wine's pace.
    xdotool windowfocus --sync "$E2E_WINDOW" 2>/dev/null || true
    wine_press i Return; sleep 0.5
    wine_press Return c Return; sleep 0.5
    wine_type "Nadia"; wine_press Escape
    wine_press f Return; sleep 0.3; wine_type "Uno"; wine_press Tab Tab Return
    wine_press i Return; sleep 0.3; wine_press Return; sleep 0.3; wine_type "hoja.txt"
    wine_press Return; sleep 0.5
    wine_press F1; sleep 8  # title and credits again
    [ -f "$folder/hoja.txt" ] || failed "the session under Wine wrote no sheet"
    wine_peak=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")
    wine_peak_all=0
    for p in $(prefix_pids "$prefix"); do
        wine_peak_all=$((wine_peak_all + $(awk '/VmHWM/ {print $2}' "/proc/$p/status" 2>/dev/null || echo 0)))
    done
    figures "peak memory under Wine" "${wine_peak:-}" "$wine_peak_all"
    wine_press Escape; sleep 0.5; wine_press s
    for _ in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$pid" 2>/dev/null; then
        failed "noctila.exe did not end on Escape, s"
        kill "$pid" 2>/dev/null
    fi
    wait "$pid" 2>/dev/null
    env "${wine_env[@]}" wineserver -k 2>/dev/null
    env "${wine_env[@]}" wineserver -w 2>/dev/null
}

windows_summary() {
    echo "start-up, Linux:              window mapped after $linux_window ms, the menu after $linux_menu ms"
    if [ -n "$WINDOWS_SKIPPED" ]; then
        echo "the Windows program:          skipped, $WINDOWS_SKIPPED"
        return
    fi
    echo "start-up, Windows under Wine: window mapped after $wine_window ms, the menu after $wine_menu ms"
    echo "Wine, waiting at the menu:    $wine_menu_cpu % of one core, wake-ups/s $wine_menu_main (main thread), $wine_menu_all (all threads), $wine_server_all (wineserver)"
    echo "Wine, the pointer over it:    $wine_over_cpu % of one core, wake-ups/s $wine_over_main (main thread), $wine_over_all (all threads)"
    echo "Wine, peak resident memory:   $((wine_peak / 1024)) MB ($wine_peak kB) the program's process, $((wine_peak_all / 1024)) MB with Wine's own of its prefix"
}

# --- Speech's delays ----------------------------------------------------------------------
# A key to the text left in the speech worker's mailbox (speech_key_to_request, with the
# daemon answering, above), and a key to the first samples of espeak-ng's voice queued on the
# sound output, with speech-dispatcher pointed at a socket that is not there
# (espeak_key_to_sound, bench/speech_bench.cpp). Medians of five runs; once in the short run.
espeak_figures() {
    local repeated=()
    [ "$SHORT" = 0 ] && repeated=(--benchmark_min_time=0.02 --benchmark_repetitions=5
        --benchmark_report_aggregates_only=true)
    echo "speech through espeak-ng, no speech-dispatcher:"
    bench '^espeak' env SDL_VIDEODRIVER=offscreen SPEECHD_ADDRESS="unix_socket:$WORK/nowhere/sock" \
        "$BUILD/bench/noctila_bench" --benchmark_filter='^espeak' "${repeated[@]}" >"$WORK/espeak.txt"
    cat "$WORK/espeak.txt"
    # "NAME TIME UNIT": the median where repeated, else the one figure.
    key_to_request=$(awk '/^speech_key_to_request/ {print $2, $3; exit}' "$WORK/speech.txt" 2>/dev/null)
    key_to_sound=$(awk '/^espeak_key_to_sound/ && (!/_mean|_stddev|_cv/) {f = $2 " " $3}
        /^espeak_key_to_sound.*_median/ {f = $2 " " $3} END {print f}' "$WORK/espeak.txt")
    figures "key to sound through espeak-ng" "${key_to_sound%% *}"
}

speech_summary() {
    echo "a key to the speech request:  ${key_to_request:-(no daemon to measure with)} (the text in the speech worker's mailbox)"
    echo "a key to espeak-ng's sound:   $key_to_sound (its first samples queued on the sound output)"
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
        --benchmark_filter='^speech' >"$WORK/speech.txt"
    cat "$WORK/speech.txt"
    kill -STOP "$E2E_SPEECHD_PID"
    echo "speech, daemon stopped (SIGSTOP):"
    bench '^speech' env SDL_VIDEODRIVER=offscreen "$BUILD/bench/noctila_bench" \
        --benchmark_filter='^speech'
    kill -CONT "$E2E_SPEECHD_PID"
    kill "$E2E_SPEECHD_PID"
    unset SPEECHD_ADDRESS
fi
espeak_figures
bench '^scripted' "$BUILD/bench/noctila_session_bench"
bench '^(program|hoja|command)' "$BUILD/bench/noctila_hoja_bench"
if [ "$SHORT" = 0 ]; then
    echo "== start-up to the window and to the menu"
    linux_startup
fi
windows_figures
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
speech_summary
[ "$SHORT" = 0 ] && windows_summary
exit "$FAILED"
