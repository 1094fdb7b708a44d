# SPDX-License-Identifier: GPL-3.0-or-later
# Under a real window manager (openbox), which frames the window: a window moved by the player
# opens where it was left, run after run, and closing it through the manager ends the program
# as its own quit does, remembering the window.
command -v openbox >/dev/null || { e2e_fail "openbox is not installed"; exit 1; }
# This case's own window file, and nothing of the manager's written outside it.
export XDG_CONFIG_HOME="$CASE_DIR/config" XDG_CACHE_HOME="$CASE_DIR/cache"
export XDG_DATA_HOME="$CASE_DIR/data"
openbox --sm-disable >"$CASE_DIR/openbox.log" 2>&1 &
WM_PID=$!
trap 'kill "$WM_PID" 2>/dev/null' EXIT
for _ in $(seq 1 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' ||
    { e2e_fail "openbox did not start"; exit 1; }
lay_out "$CASE_DIR/game"

# The window's inside on the screen, "X,Y", once the manager has framed it and it holds still.
inside_at() {
    local before="" now
    for _ in $(seq 1 100); do
        if xprop -id "$E2E_WINDOW" _NET_FRAME_EXTENTS 2>/dev/null | grep -q ' = '; then
            now=$(xwininfo -id "$E2E_WINDOW" 2>/dev/null |
                sed -n 's/.*Absolute upper-left [XY]: *//p' | paste -sd,)
            [ -n "$now" ] && [ "$now" = "$before" ] && { echo "$now"; return 0; }
            before=$now
        fi
        sleep 0.1
    done
    return 1
}
# What the manager and the server say of the window, for a failure's message.
window_state() {
    echo "window $E2E_WINDOW; now named Noctila: $(xdotool search --name '^Noctila$' 2>/dev/null |
        paste -sd' '); extents: $(xprop -id "$E2E_WINDOW" _NET_FRAME_EXTENTS 2>&1 | head -n 1);" \
        "map state: $(xwininfo -id "$E2E_WINDOW" 2>&1 | sed -n 's/.*Map State: *//p')"
}
# Closes the window as a player does, with the manager's Alt+F4, and waits for the end.
close_window() {
    xdotool windowactivate --sync "$E2E_WINDOW" key alt+F4 2>/dev/null
    wait_exit 15
    local status=$?
    [ "$status" -eq 1 ] || e2e_fail "closed by the window manager: status $status"
}

start_program "$CASE_DIR/game"
wait_window || exit 1
inside_at >/dev/null || { e2e_fail "the window was never framed ($(window_state))"; exit 1; }
xdotool windowmove --sync "$E2E_WINDOW" 300 200
left=$(inside_at) || { e2e_fail "no position after the move"; exit 1; }
close_window || exit 1
[ -s "$XDG_CONFIG_HOME/noctila/window.conf" ] || { e2e_fail "no window file"; exit 1; }
echo "moved by the player to $left"
for run in 2 3 4; do
    start_program "$CASE_DIR/game"
    wait_window || exit 1
    at=$(inside_at) || {
        e2e_fail "run $run: the window was never framed ($(window_state))"
        exit 1
    }
    close_window || exit 1
    echo "run $run opened at $at"
    [ "$at" = "$left" ] || { e2e_fail "run $run opened at $at, wanted $left"; exit 1; }
done
[ ! -s "$CASE_DIR/game/stderr.txt" ] || e2e_fail "stderr: $(cat "$CASE_DIR/game/stderr.txt")"
