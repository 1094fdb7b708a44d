# SPDX-License-Identifier: GPL-3.0-or-later
# Alt+PrintScreen (SysRq, and the desktop's screenshot key) tapped during the title is gone by
# the time the menu listens; tapped while the menu waits, it is the emergency exit.
lay_out "$CASE_DIR/game"
start_program "$CASE_DIR/game"
wait_window || exit 1
press alt+Print
wait_menu || exit 1
kill -0 "$E2E_PROGRAM_PID" 2>/dev/null || e2e_fail "the program ended at the menu" || exit 1
press alt+Print
wait_exit 15
status=$?
[ "$status" -eq 3 ] || e2e_fail "status $status" || exit 1
grep -q '^Abnormal program termination' "$CASE_DIR/game/stderr.txt" ||
    e2e_fail "stderr: $(cat "$CASE_DIR/game/stderr.txt")"
