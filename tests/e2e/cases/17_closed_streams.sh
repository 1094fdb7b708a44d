# SPDX-License-Identifier: GPL-3.0-or-later
# Started with its three standard streams closed (as some launchers and daemons do) and with
# NOCTILA_DEBUG set, the program still runs and ends: no file or connection it opens may take
# the place of standard error. A window file that cannot be written makes the quit say so,
# which without the streams would go into whatever took descriptor 2.
lay_out "$CASE_DIR/game"
: > "$CASE_DIR/not_a_folder"
(cd "$CASE_DIR/game" && XDG_CONFIG_HOME="$CASE_DIR/not_a_folder" NOCTILA_DEBUG=1 \
    exec "$E2E_PROGRAM" 0<&- 1>&- 2>&-) &
E2E_PROGRAM_PID=$!
echo "$E2E_PROGRAM_PID" >> "$CASE_DIR/.pids"
wait_window || exit 1
wait_menu || exit 1
press Escape
settle
press s
# Not wait_exit: a program stuck in the display's close does not heed SIGTERM.
for _ in $(seq 1 200); do
    kill -0 "$E2E_PROGRAM_PID" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$E2E_PROGRAM_PID" 2>/dev/null; then
    kill -KILL "$E2E_PROGRAM_PID"
    wait "$E2E_PROGRAM_PID" 2>/dev/null
    e2e_fail "the program never ended"
    exit 1
fi
wait "$E2E_PROGRAM_PID"
status=$?
[ "$status" -eq 1 ] || e2e_fail "status $status"
