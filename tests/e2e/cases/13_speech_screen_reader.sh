# SPDX-License-Identifier: GPL-3.0-or-later
# Without --voz the program speaks when the desktop says a screen reader runs, and stays
# silent when NOCTILA_VOZ=0 says no or the desktop says none runs: a private session bus
# with the accessibility bus launcher on it, its ScreenReaderEnabled set one way and then the
# other. Everything the bus and the launcher keep goes into the case's folder (settings in
# memory only).
. "$HERE/speech.sh"
start_speechd "$CASE_DIR/speech" || exit 1
lay_out "$CASE_DIR/game"
export HOME="$CASE_DIR/home" XDG_CONFIG_HOME="$CASE_DIR/home/config"
export XDG_CACHE_HOME="$CASE_DIR/home/cache" XDG_DATA_HOME="$CASE_DIR/home/data"
export XDG_RUNTIME_DIR="$CASE_DIR/run" GSETTINGS_BACKEND=memory
mkdir -p "$HOME" && mkdir -m 700 -p "$XDG_RUNTIME_DIR"
unset NOCTILA_VOZ

dbus-daemon --session --nofork --print-address=3 3>"$CASE_DIR/bus" 2>"$CASE_DIR/bus.txt" &
echo $! >> "$CASE_DIR/.pids"
for _ in $(seq 1 100); do [ -s "$CASE_DIR/bus" ] && break; sleep 0.05; done
export DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$CASE_DIR/bus")
[ -n "$DBUS_SESSION_BUS_ADDRESS" ] || e2e_fail "no session bus" || exit 1
/usr/libexec/at-spi-bus-launcher >"$CASE_DIR/launcher.txt" 2>&1 &
echo $! >> "$CASE_DIR/.pids"
status_property() {
    gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
        --method "org.freedesktop.DBus.Properties.$1" org.a11y.Status ScreenReaderEnabled "${@:2}"
}
for _ in $(seq 1 100); do status_property Get >/dev/null 2>&1 && break; sleep 0.05; done

# run_and_quit: the program from its start to its quit, no option given.
run_and_quit() {
    start_speaking_program "$CASE_DIR/game"
    wait_window || return 1
    xdotool mousemove 0 0
    wait_menu || return 1
    settle || return 1
    press Escape s
    wait_exit 15
    local status=$?
    [ "$status" -eq 1 ] || e2e_fail "status $status"
}

status_property Set '<true>' >/dev/null || e2e_fail "the launcher took no setting" || exit 1
run_and_quit || exit 1
said_in_order "Voz activada. F2 repite lo último dicho; F3 lee la pantalla entera." \
    "Menú principal. Crear personaje" "¿ Salir al DOS ? Sí" || exit 1

# silent_run WHY: a run from start to quit in which nothing is said.
silent_run() {
    local lines
    lines=$(wc -l < "$E2E_SAID")
    run_and_quit || return 1
    sleep 0.5
    [ "$(wc -l < "$E2E_SAID")" -eq "$lines" ] ||
        e2e_fail "spoke $1: $(tail -n +"$((lines + 1))" "$E2E_SAID")"
}
NOCTILA_VOZ=0 silent_run "with NOCTILA_VOZ=0" || exit 1
status_property Set '<false>' >/dev/null || exit 1
silent_run "with no screen reader" || exit 1
