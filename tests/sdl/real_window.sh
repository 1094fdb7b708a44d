#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program's window under Xvfb with no window manager, driven with xdotool:
#   real_window.sh PROGRAM GAME_DIR WORK_DIR
# the first window's size, the picture filling 1366x700 and 1920x1080 with only the aspect
# borders (measured in screenshots), Alt+Enter twice, the pointer leaving the window, and the
# window remembered by the next run. Screenshots stay in WORK_DIR.
set -u
HERE=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../e2e/lib.sh
. "$HERE/../e2e/lib.sh"
PROGRAM=$(realpath "$1")
GAME_DIR=$(realpath "$2")
WORK=$3
export ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy
export NOCTILA_VOZ=0  # silent, whatever screen reader the desktop runs
rm -rf "$WORK"
mkdir -p "$WORK/game" "$WORK/config"
copy_resources "$GAME_DIR" "$WORK/game"
export XDG_CONFIG_HOME="$WORK/config"
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

start_xvfb 1920x1080x24 || exit 1
PROGRAM_PID=""
cleanup() {
    [ -n "$PROGRAM_PID" ] && kill "$PROGRAM_PID" 2>/dev/null
    stop_xvfb
    wait 2>/dev/null
}
trap cleanup EXIT

start() {
    (cd "$WORK/game" && exec "$PROGRAM" 2>"$WORK/stderr.txt") &
    PROGRAM_PID=$!
    WINDOW=""
    for _ in $(seq 1 100); do
        WINDOW=$(xdotool search --name '^Noctila$' 2>/dev/null | head -n 1)
        [ -n "$WINDOW" ] && break
        sleep 0.1
    done
    [ -n "$WINDOW" ] || { echo "FAIL: no window" >&2; exit 1; }
    xdotool windowfocus --sync "$WINDOW" 2>/dev/null || true
}
size_of() { xdotool getwindowgeometry "$WINDOW" | sed -n 's/.*Geometry: //p'; }
# borders SHOT: "left right top bottom" black borders around the lit picture.
borders() {
    local box w h bw bh bx by
    read -r box w h < <(convert "$1" -fuzz 3% -format '%@ %w %h' info:)
    bw=${box%%x*}
    bh=${box#*x}
    bh=${bh%%+*}
    bx=$(echo "$box" | cut -d+ -f2)
    by=$(echo "$box" | cut -d+ -f3)
    echo "$bx $((w - bx - bw)) $by $((h - by - bh))"
}
# near A B: |A - B| <= 3 (a picture edge may be dark, and 4:3 of an odd size is not whole).
near() { [ $(($1 - $2)) -le 3 ] && [ $(($2 - $1)) -le 3 ]; }
expect_borders() {  # SHOT LEFT RIGHT TOP BOTTOM
    local l r t b
    read -r l r t b < <(borders "$1")
    echo "$(basename "$1"): borders left $l right $r top $t bottom $b"
    near "$l" "$2" && near "$r" "$3" && near "$t" "$4" && near "$b" "$5" ||
        fail "$(basename "$1"): borders $l $r $t $b, wanted about $2 $3 $4 $5"
}

xdotool mousemove 1 1  # away from where the window will be
start
[ "$(size_of)" = "960x720" ] || fail "first window $(size_of), wanted 960x720 (80 % of 1920x1080)"
sleep "${CREDITS_WAIT:-9.5}"  # the title and the credits, to the menu
import -window "$WINDOW" "$WORK/first.png"
expect_borders "$WORK/first.png" 0 0 0 0

xdotool windowsize --sync "$WINDOW" 1366 700
sleep 0.5
import -window "$WINDOW" "$WORK/1366x700.png"
expect_borders "$WORK/1366x700.png" 216 217 0 0

# Full screen without a window manager: the window is made the screen's size by hand.
xdotool key --window "$WINDOW" alt+Return
sleep 0.8
[ "$(size_of)" = "1920x1080" ] || fail "full screen gave a window of $(size_of)"
import -window root "$WORK/fullscreen.png"
expect_borders "$WORK/fullscreen.png" 240 240 0 0
xdotool key --window "$WINDOW" alt+Return
sleep 0.8
[ "$(size_of)" = "1366x700" ] || fail "back from full screen the window is $(size_of)"
import -window "$WINDOW" "$WORK/back.png"
expect_borders "$WORK/back.png" 216 217 0 0
compare -metric AE "$WORK/1366x700.png" "$WORK/back.png" null: 2>"$WORK/back.diff"
[ "$(cat "$WORK/back.diff")" = "0" ] ||
    fail "after Alt+Enter twice the picture differs in $(cat "$WORK/back.diff") pixels"

# The pointer: drawn where the mouse is over the window, gone once it has left.
xdotool mousemove 1900 1000
sleep 0.5
import -window "$WINDOW" "$WORK/no_pointer.png"
xdotool mousemove --window "$WINDOW" 1000 400
sleep 0.5
import -window "$WINDOW" "$WORK/pointer_in.png"
xdotool mousemove --window "$WINDOW" 1362 400 sleep 0.1 mousemove 1900 1000
sleep 0.5
import -window "$WINDOW" "$WORK/pointer_out.png"
compare -metric AE "$WORK/no_pointer.png" "$WORK/pointer_in.png" null: 2>"$WORK/in.diff"
compare -metric AE "$WORK/no_pointer.png" "$WORK/pointer_out.png" null: 2>"$WORK/out.diff"
echo "pointer: $(cat "$WORK/in.diff") pixels changed inside, $(cat "$WORK/out.diff") after leaving"
[ "$(cat "$WORK/in.diff")" -gt 100 ] 2>/dev/null || fail "no pointer drawn over the window"
[ "$(cat "$WORK/out.diff")" = "0" ] || fail "the pointer stayed after the mouse left"

# The window is remembered: the next run opens it as this one left it.
xdotool windowmove --sync "$WINDOW" 100 50
xdotool key --window "$WINDOW" --delay 200 Escape s
for _ in $(seq 1 80); do
    kill -0 "$PROGRAM_PID" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$PROGRAM_PID" 2>/dev/null && fail "the program did not end"
wait "$PROGRAM_PID" 2>/dev/null
PROGRAM_PID=""
conf="$XDG_CONFIG_HOME/noctila/window.conf"
grep -q '^width 1366$' "$conf" && grep -q '^height 700$' "$conf" &&
    grep -q '^fullscreen 0$' "$conf" || fail "window file: $(tr '\n' ' ' <"$conf" 2>&1)"
[ -s "$WORK/stderr.txt" ] && fail "standard error: $(cat "$WORK/stderr.txt")"
start
sleep 1
[ "$(size_of)" = "1366x700" ] || fail "the second run's window is $(size_of)"
pos=$(xdotool getwindowgeometry "$WINDOW" | sed -n 's/.*Position: \([0-9,]*\).*/\1/p')
[ "$pos" = "100,50" ] || fail "the second run's window is at $pos, wanted 100,50"

[ "$failures" -eq 0 ] && echo "real window: ok"
[ "$failures" -eq 0 ]
