# SPDX-License-Identifier: GPL-3.0-or-later
# Helpers for end-to-end cases: the real program in a real window under Xvfb, driven
# with xdotool. Sourced by run.sh, one case on one display, and by every other script that
# needs a display of its own (tests/sdl/real_window.sh, the benchmarks, the screenshots).

E2E_XVFB_PID=""
E2E_PROGRAM_PID=""
E2E_WINDOW=""

e2e_fail() {
    echo "FAIL: $*" >&2
    return 1
}

# start_xvfb [SCREEN]: a display of our own, SCREEN (WIDTHxHEIGHTxDEPTH) by default
# 1280x1024x24. Xvfb takes the first free display number itself and tells it on a
# descriptor once it is ready, so scripts started together never share one.
# -noreset: by default the server starts over whenever its last client leaves (each xdotool
# and xdpyinfo), and a program connecting just then is turned away.
start_xvfb() {
    local screen=${1:-1280x1024x24} fd_file
    fd_file=$(mktemp "${TMPDIR:-/tmp}/noctila-display.XXXXXX") ||
        { e2e_fail "no temporary file for the display number"; return 1; }
    Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$fd_file" >/dev/null 2>&1 &
    E2E_XVFB_PID=$!
    for _ in $(seq 1 200); do
        if grep -q '^[0-9]' "$fd_file" 2>/dev/null; then
            export DISPLAY=":$(head -n 1 "$fd_file")"
            if xdpyinfo >/dev/null 2>&1; then
                rm -f "$fd_file"
                settle_keyboard
                return 0
            fi
        fi
        kill -0 "$E2E_XVFB_PID" 2>/dev/null || break
        sleep 0.05
    done
    rm -f "$fd_file"
    kill "$E2E_XVFB_PID" 2>/dev/null
    E2E_XVFB_PID=""
    e2e_fail "Xvfb would not start"
}

# settle_keyboard: one key through XTEST (xdotool key without --window) before any client
# is on the display. The first such key switches the server's keyboard to the XTEST device,
# and every client is told its key map changed: a window manager then drops and takes again
# its key grabs, and a key sent while it does so (Alt+F4, under load) went to the program
# instead and was lost. Done here, nobody is there to be told.
settle_keyboard() {
    xdotool key shift 2>/dev/null || true
}

stop_xvfb() {
    [ -n "$E2E_XVFB_PID" ] && kill "$E2E_XVFB_PID" 2>/dev/null && wait "$E2E_XVFB_PID" 2>/dev/null
    E2E_XVFB_PID=""
}

# The program's list of the files it needs in its folder.
E2E_RESOURCE_LIST="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/src/common/resource_files.inc"

# copy_resources FROM TO: the files of that list, from one game folder into another.
copy_resources() {
    local name
    for name in $(sed -n 's/^RESOURCE_FILE([A-Z_]*, "\([^"]*\)")$/\1/p' "$E2E_RESOURCE_LIST"); do
        cp "$1/$name" "$2/" || return 1
    done
}

# lay_out DIR: a game folder with the program and its nine files.
lay_out() {
    mkdir -p "$1"
    cp "$E2E_GAME_DIR"/noctila "$1"/ && copy_resources "$E2E_GAME_DIR" "$1"
}

# start_program DIR: runs the program in DIR, standard error to DIR/stderr.txt.
start_program() {
    (cd "$1" && exec "$E2E_PROGRAM" 2>"$1/stderr.txt") &
    E2E_PROGRAM_PID=$!
    [ -n "${CASE_DIR:-}" ] && echo "$E2E_PROGRAM_PID" >> "$CASE_DIR/.pids"
}

# stop_programs DIR: ends whatever a case left running.
stop_programs() {
    [ -f "$1/.pids" ] || return 0
    local pid
    for pid in $(cat "$1/.pids"); do kill "$pid" 2>/dev/null; done
    rm -f "$1/.pids"
}

# wait_window: the program's window, focused. Fails when none appears within 10 s.
wait_window() {
    E2E_WINDOW=""
    for _ in $(seq 1 100); do
        E2E_WINDOW=$(xdotool search --name '^Noctila$' 2>/dev/null | head -n 1)
        [ -n "$E2E_WINDOW" ] && break
        sleep 0.1
    done
    [ -n "$E2E_WINDOW" ] || {
        e2e_fail "no window on $DISPLAY (the display $(xdpyinfo >/dev/null 2>&1 && echo answers ||
            echo does not answer); Xvfb $E2E_XVFB_PID $(kill -0 "$E2E_XVFB_PID" 2>/dev/null &&
            echo running || echo gone))"
        return 1
    }
    xdotool windowfocus --sync "$E2E_WINDOW" 2>/dev/null || true
}

# wait_exit SECONDS: the program's exit status, or 124 when it is still running.
wait_exit() {
    local limit=$(( $1 * 10 ))
    for _ in $(seq 1 "$limit"); do
        if ! kill -0 "$E2E_PROGRAM_PID" 2>/dev/null; then
            wait "$E2E_PROGRAM_PID"
            return $?
        fi
        sleep 0.1
    done
    kill "$E2E_PROGRAM_PID" 2>/dev/null
    wait "$E2E_PROGRAM_PID" 2>/dev/null
    return 124
}

# grab_picture FILE: what the window shows of the 320x200 picture, one pixel per picture
# pixel (the window stretches it to 320x240 and scales it up).
grab_picture() {
    local geometry w h k rw rh ox oy
    geometry=$(xdotool getwindowgeometry --shell "$E2E_WINDOW" 2>/dev/null) || return 1
    w=$(echo "$geometry" | sed -n 's/^WIDTH=//p')
    h=$(echo "$geometry" | sed -n 's/^HEIGHT=//p')
    k=$(( w / 320 < h / 240 ? w / 320 : h / 240 ))
    [ "$k" -gt 0 ] || return 1
    rw=$(( 320 * k )); rh=$(( 240 * k ))
    ox=$(( (w - rw) / 2 )); oy=$(( (h - rh) / 2 ))
    import -window "$E2E_WINDOW" miff:- 2>/dev/null |
        convert - -crop "${rw}x${rh}+${ox}+${oy}" +repage -sample '320x200!' "$1" 2>/dev/null
}

# wait_menu [PREVIEW]: until the window shows the main menu with its first option lit, which
# the program draws once it has thrown away the keys pressed during the title and the
# credits. The menu is told by the artwork's own previews: PREVIEW (menu.png when not given:
# a player may have replaced the menu's picture) with the lit option of menu_option1.png
# over it; only the mouse pointer may differ. Up to 60 s, for a slow start on a busy machine.
wait_menu() {
    local previews="$E2E_BUILD_DIR/previews" background=${1:-menu.png}
    local expected="$CASE_DIR/.menu_expected_$background" now="$CASE_DIR/.menu_now.png"
    local differing=""
    [ -n "$E2E_BUILD_DIR" ] || { e2e_fail "no build folder given for the menu's preview"; return 1; }
    if [ ! -f "$expected" ]; then
        convert "$previews/$background" -sample '320x200!' \
            \( "$previews/menu_option1.png" -sample '320x200!' -crop 130x15+94+63 \) \
            -geometry +94+63 -composite "$expected" ||
            { e2e_fail "no preview of the menu"; return 1; }
    fi
    for _ in $(seq 1 400); do
        if grab_picture "$now"; then
            differing=$(compare -metric AE "$now" "$expected" null: 2>&1)
            [[ "$differing" =~ ^[0-9]+$ ]] && [ "$differing" -lt "${E2E_MENU_PIXELS:-400}" ] &&
                return 0
        fi
        sleep 0.1
    done
    e2e_fail "the menu did not appear (last picture: $now, $differing pixels differ)"
}

# settle: until the window's picture holds still, so the program has dealt with every key
# and click sent so far. Keys and clicks reach the program through separate queues, so this
# stands between typing and clicking.
settle() {
    local before="" now
    for _ in $(seq 1 100); do
        now=$(import -window "$E2E_WINDOW" rgb:- 2>/dev/null | md5sum)
        [ "$now" = "$before" ] && return 0
        before=$now
        sleep 0.05
    done
    e2e_fail "the picture never held still"
}

# The program queues keys and clicks, so they need no pause between them.
press() { xdotool key --window "$E2E_WINDOW" --delay "${E2E_KEY_DELAY:-15}" "$@"; }
type_text() { xdotool type --window "$E2E_WINDOW" --delay "${E2E_KEY_DELAY:-15}" "$1"; }

# click_at X Y [COUNT]: COUNT clicks (1 when not given) at picture coordinates
# (0..319, 0..199).
click_at() {
    local geometry w h k rw rh ox oy wx wy
    geometry=$(xdotool getwindowgeometry --shell "$E2E_WINDOW")
    w=$(echo "$geometry" | sed -n 's/^WIDTH=//p')
    h=$(echo "$geometry" | sed -n 's/^HEIGHT=//p')
    # The picture fills the window at 4:3 (NOCTILA_SCALE=integer: whole multiples only).
    if [ "${NOCTILA_SCALE:-}" = integer ]; then
        k=$(( w / 320 < h / 240 ? w / 320 : h / 240 ))
        rw=$(( 320 * k )); rh=$(( 240 * k ))
    elif [ $(( w * 240 )) -lt $(( h * 320 )) ]; then
        rw=$w; rh=$(( (w * 240 + 160) / 320 ))
    else
        rh=$h; rw=$(( (h * 320 + 120) / 240 ))
    fi
    ox=$(( (w - rw) / 2 )); oy=$(( (h - rh) / 2 ))
    wx=$(( ox + ($1 * rw + rw / 2) / 320 ))
    wy=$(( oy + ($2 * rh + rh / 2) / 200 ))
    xdotool mousemove --window "$E2E_WINDOW" "$wx" "$wy" \
        click --repeat "${3:-1}" --delay "${E2E_KEY_DELAY:-15}" 1
}

# wait_file PATH: waits up to 10 s for PATH to exist and stop growing.
wait_file() {
    local i size=-1 now
    for i in $(seq 1 100); do
        if [ -f "$1" ]; then
            now=$(stat -c %s "$1")
            [ "$now" = "$size" ] && [ "$now" -gt 0 ] && return 0
            size=$now
        fi
        sleep 0.1
    done
    [ -f "$1" ]
}

# screenshot FILE: the whole screen as a PNG.
screenshot() { import -window root "$1"; }

# wait_changed BEFORE AFTER: until the screen, held still, differs from the screenshot BEFORE
# (a message box the program opens once a slow question is answered); AFTER is the last
# screenshot. Up to 20 s.
wait_changed() {
    local differing=0
    for _ in $(seq 1 40); do
        settle || return 1
        screenshot "$2"
        differing=$(compare -metric AE "$1" "$2" null: 2>&1)
        [ "$differing" != "0" ] && return 0
        sleep 0.2
    done
    e2e_fail "the screen stayed as in $1"
}
