# SPDX-License-Identifier: GPL-3.0-or-later
# The X server goes away under the running program: it ends through its own end (status 1,
# the window remembered), saying nothing; with NOCTILA_DEBUG, only its own "noctila: " notes.
export XDG_CONFIG_HOME="$CASE_DIR/config"  # this case's own window file
conf="$XDG_CONFIG_HOME/noctila/window.conf"
lay_out "$CASE_DIR/game"

# lose_display: starts the program, and ends its display once the window is there.
lose_display() {
    rm -f "$conf"
    start_program "$CASE_DIR/game"
    wait_window || return 1
    xdotool windowsize --sync "$E2E_WINDOW" 700 500
    settle || return 1
    kill "$E2E_XVFB_PID"
    wait "$E2E_XVFB_PID" 2>/dev/null
    E2E_XVFB_PID=""
    wait_exit 15
    local status=$?
    [ "$status" -eq 1 ] || { e2e_fail "status $status once the display was gone"; return 1; }
    grep -q '^width 700$' "$conf" && grep -q '^height 500$' "$conf" ||
        { e2e_fail "window not remembered: $(tr '\n' ' ' <"$conf" 2>&1)"; return 1; }
}

lose_display || exit 1
[ ! -s "$CASE_DIR/game/stderr.txt" ] ||
    { e2e_fail "stderr: $(cat "$CASE_DIR/game/stderr.txt")"; exit 1; }

start_xvfb || exit 1
export NOCTILA_DEBUG=1
lose_display || exit 1
said="$CASE_DIR/game/stderr.txt"
grep -q '^noctila: the display went away' "$said" && ! grep -v -q '^noctila: ' "$said" ||
    { e2e_fail "with NOCTILA_DEBUG, stderr: $(cat "$said")"; exit 1; }
