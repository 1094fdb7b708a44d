#!/usr/bin/env bash
# Screenshots of the real program's screens under Xvfb, for docs/screenshots/.
#   scripts/screenshots.sh [GAME_DIR] [OUT_DIR]
set -u
GAME=$(cd "${1:-build/game}" && pwd)
OUT=${2:-docs/screenshots}
mkdir -p "$OUT"
OUT=$(cd "$OUT" && pwd)
HERE=$(cd "$(dirname "$0")" && pwd)
. "$HERE/../tests/e2e/lib.sh"
E2E_PROGRAM="$GAME/noctila"
E2E_GAME_DIR=$GAME
export SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0

shot() { import -window "$E2E_WINDOW" -resize 640x480 "$OUT/$1.png"; }

start_xvfb || exit 1
trap stop_xvfb EXIT
WORK=$(mktemp -d)
lay_out "$WORK/game"
start_program "$WORK/game"
wait_window || exit 1
xdotool mousemove --window "$E2E_WINDOW" 950 710  # keep the pointer in a corner
sleep 5.5
shot credits
sleep 3
for k in 1 2 3 4; do
    [ "$k" -gt 1 ] && press Down && sleep 0.4
    shot "menu_$k"
done
press i Return
sleep 0.5
shot message_box
press Return Escape
sleep 0.5
shot question_box
press Escape
sleep 0.3
kill "$E2E_PROGRAM_PID" 2>/dev/null
rm -rf "$WORK"
echo "screenshots in $OUT"
