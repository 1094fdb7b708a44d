# SPDX-License-Identifier: GPL-3.0-or-later
# The session bus named in DBUS_SESSION_BUS_ADDRESS is stopped (SIGSTOP): SDL would wait on it
# for half a minute before the window; the window comes as usual, and the program quits.
lay_out "$CASE_DIR/game"
dbus-daemon --session --nofork --print-address=3 3>"$CASE_DIR/bus" 2>"$CASE_DIR/bus.txt" &
bus=$!
echo "$bus" >> "$CASE_DIR/.pids"
for _ in $(seq 1 100); do [ -s "$CASE_DIR/bus" ] && break; sleep 0.05; done
export DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$CASE_DIR/bus")
[ -n "$DBUS_SESSION_BUS_ADDRESS" ] || e2e_fail "no session bus" || exit 1
kill -STOP "$bus"
unset NOCTILA_VOZ  # the screen reader's question goes to the stopped bus too
start=$(date +%s%N)
start_program "$CASE_DIR/game"
wait_window
found=$?
echo "window after $(( ($(date +%s%N) - start) / 1000000 )) ms"
kill -CONT "$bus"
[ "$found" -eq 0 ] || exit 1
wait_menu || exit 1
press Escape s
wait_exit 15
status=$?
[ "$status" -eq 1 ] || e2e_fail "status $status"
