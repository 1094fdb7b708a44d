#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Screenshots of the real program's screens under Xvfb, for docs/screenshots/. The window
# opens at 960x720 and shows the 320x200 picture at 4:3, as players see it; every picture
# is kept at 640x480, the same shape.
#   scripts/screenshots.sh [GAME_DIR] [OUT_DIR]
set -u
status=0
GAME=$(cd "${1:-build/game}" && pwd)
OUT=${2:-docs/screenshots}
mkdir -p "$OUT"
OUT=$(cd "$OUT" && pwd)
HERE=$(cd "$(dirname "$0")" && pwd)
. "$HERE/../tests/e2e/lib.sh"
E2E_PROGRAM="$GAME/noctila"
E2E_GAME_DIR=$GAME
export SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0

# Sampled, not blended, down to 640x480: each picture pixel stays two columns wide and
# the files keep few colours.
shot() {
    sleep 0.3
    import -window "$E2E_WINDOW" "$WORK/window.png"
    convert "$WORK/window.png" -filter point -resize '640x480!' -define png:exclude-chunks=date,time "$OUT/$1.png"
}
right() { local i; for i in $(seq 1 "$1"); do press Right; done; }
tabs() { local i; for i in $(seq 1 "$1"); do press Tab; done; }
back_tabs() { local i; for i in $(seq 1 "$1"); do press shift+Tab; done; }

start_xvfb || exit 1
trap stop_xvfb EXIT
WORK=$(mktemp -d)
lay_out "$WORK/game"
start_program "$WORK/game"
wait_window || exit 1
xdotool mousemove --window "$E2E_WINDOW" 950 710  # keep the pointer in a corner
geometry=$(xdotool getwindowgeometry --shell "$E2E_WINDOW")
echo "window $(echo "$geometry" | sed -n 's/^WIDTH=//p')x$(echo "$geometry" | sed -n 's/^HEIGHT=//p')"
sleep 2
shot title
# The moon, as the window shows it, must be round within 3 %: its bright disc measured on
# the screenshot, stars opened away.
moon=$(convert "$OUT/title.png" -crop 140x110+466+26 +repage -colorspace gray -threshold 60% \
    -morphology Open Disk:2 -format '%@' info:)
moon=${moon%%+*}
echo "the title's moon: $moon pixels at 4:3"
awk -v s="$moon" 'BEGIN { split(s, d, "x"); r = d[2] / d[1]; exit !(r > 0.97 && r < 1.03) }' ||
    { echo "the moon is not round on the screen" >&2; status=1; }
sleep 3.5
shot credits
sleep 3
for k in 1 2 3 4; do
    [ "$k" -gt 1 ] && press Down && sleep 0.4
    shot "menu_$k"
done
cp "$OUT/menu_1.png" "$OUT/menu_option1.png"
press i Return
sleep 0.5
shot message_box
press Return Escape
sleep 0.5
shot question_box
press Escape
sleep 0.3

# A Nosferatu by keyboard, page after page.
press c Return
sleep 0.4
type_text "Nadia de las Cloacas"; press Tab; type_text "1901"; press Tab
type_text "15 de marzo de 1930"; press Tab   # longer than the field: it stops at 13
type_text "29"; press Tab; right 2; press Tab; right 5; press Tab; right 3; press Tab
type_text "Cloacas de Lavapies"; press Tab; type_text "Espia"; press Tab
type_text "Madrid de noche"
shot page_1_identity
press Tab Return
shot page_2_priorities
tabs 2; press Return
right 4; tabs 1; right 3; tabs 2; right 4; tabs 1; right 1; tabs 1; right 3
shot page_3_attributes
tabs 3; press Return
for _ in 1 2 3 4; do right 3; tabs 1; done; right 1
shot page_4_talents
tabs 6; press Return
right 3; tabs 1; right 3; tabs 1; right 3; tabs 8; press Return
right 3; tabs 1; right 2; tabs 9; press Return
right 1; tabs 1; right 1; tabs 1; right 1
shot page_7_disciplines
tabs 1; press Return
right 2; tabs 1; right 1; tabs 3; right 2
shot page_8_backgrounds
tabs 6; press Return
right 2; tabs 1; right 2; tabs 1; right 3
shot page_9_virtues
tabs 1; press Return
sleep 0.3
shot freebie_page_1
back_tabs 3; press Return                 # "Anterior": round to the last page
shot freebie_page_7
back_tabs 4; press Return                 # "Siguiente": back to the first
sleep 0.3
tabs 1; right 1; tabs 1; right 2; tabs 8; press Return
sleep 0.4

# Saving it, then saving over it.
press f Return; sleep 0.4; type_text "Nosferatu"
shot file_dialog
press Tab Tab Return; sleep 0.5
press f Return; sleep 0.4; press Tab Tab Return
shot file_dialog_overwrite
press s; sleep 0.5

# Printing to a file.
press i Return
shot print_destination
press Return; sleep 0.3; type_text "hoja.txt"
shot print_file_name
press Return; sleep 0.5

press Escape; sleep 0.4; press s
sleep 1
shot farewell
sleep 3
kill "$E2E_PROGRAM_PID" 2>/dev/null

# The marble is never shown alone: its picture file as the window shows it.
convert "$GAME/../previews/marble.png" -filter point -resize '640x480!' -define png:exclude-chunks=date,time "$OUT/marble.png" 2>/dev/null ||
    echo "no preview of the marble in $GAME/../previews"
rm -rf "$WORK"
echo "screenshots in $OUT"
exit "$status"
