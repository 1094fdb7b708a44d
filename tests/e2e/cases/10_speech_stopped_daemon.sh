# SPDX-License-Identifier: GPL-3.0-or-later
# Speech on with a daemon stopped by SIGSTOP before the program starts, so that even the
# connection never completes: the program answers keys and quits on time, and says once on
# standard error that the service does not answer.
. "$HERE/speech.sh"
lay_out "$CASE_DIR/game"
start_speechd "$CASE_DIR/speech" || exit 1
stopped=$E2E_SPEECHD_PID
kill -STOP "$stopped"
speech_fault_run "stopped daemon" --voz
result=$?
kill -CONT "$stopped"
[ "$result" -eq 0 ] || exit 1
[ ! -s "$E2E_SAID" ] || e2e_fail "a stopped daemon spoke: $(cat "$E2E_SAID")"
[ "$(grep -c "no se puede hablar" "$CASE_DIR/game/stderr.txt")" -eq 1 ] ||
    e2e_fail "standard error: $(cat "$CASE_DIR/game/stderr.txt")"
