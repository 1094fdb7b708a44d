# Helpers for end-to-end cases: the real program in a real window under Xvfb, driven
# with xdotool. Sourced by run.sh.

E2E_XVFB_PID=""
E2E_PROGRAM_PID=""
E2E_WINDOW=""

e2e_fail() {
    echo "FAIL: $*" >&2
    return 1
}

# The server picks a free display itself (-displayfd, atomically): two scripts that chose one
# number at once would share one server, and the end of one would take the other's display
# away in the middle of its run, so that a start gives "Es necesaria una tarjeta VGA/MCGA".
start_xvfb() {
    local number_file n
    number_file=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$number_file" >/dev/null 2>&1 &
    E2E_XVFB_PID=$!
    for _ in $(seq 1 100); do
        n=$(cat "$number_file")
        if [ -n "$n" ]; then
            export DISPLAY=":$n"
            if xdpyinfo >/dev/null 2>&1; then
                rm -f "$number_file"
                return 0
            fi
        fi
        sleep 0.1
    done
    rm -f "$number_file"
    kill "$E2E_XVFB_PID" 2>/dev/null
    e2e_fail "Xvfb would not start"
}

stop_xvfb() {
    [ -n "$E2E_XVFB_PID" ] && kill "$E2E_XVFB_PID" 2>/dev/null && wait "$E2E_XVFB_PID" 2>/dev/null
    E2E_XVFB_PID=""
}

# lay_out DIR: a game folder with the program and its nine files.
lay_out() {
    mkdir -p "$1"
    cp "$E2E_GAME_DIR"/noctila "$E2E_GAME_DIR"/*.pan "$E2E_GAME_DIR"/*.chr \
        "$E2E_GAME_DIR"/svga256.bgi "$E2E_GAME_DIR"/leeme.txt "$1"/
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
    [ -n "$E2E_WINDOW" ] || { e2e_fail "no window"; return 1; }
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

# wait_credits: past the title (4 s) and the credits (3 s), with room for a slow start-up;
# keys pressed before the menu are thrown away by the program.
wait_credits() { sleep "${E2E_CREDITS_WAIT:-9.5}"; }

press() { xdotool key --window "$E2E_WINDOW" --delay 80 "$@"; }
type_text() { xdotool type --window "$E2E_WINDOW" --delay 150 "$1"; }

# click_at X Y [BUTTON]: a click at picture coordinates (0..319, 0..199).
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
    xdotool mousemove --window "$E2E_WINDOW" "$wx" "$wy" sleep 0.1 click "${3:-1}"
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
