# SPDX-License-Identifier: GPL-3.0-or-later
# Speech on with a daemon killed once the menu has been said, and no espeak-ng voices to fall
# back on: the program answers keys and quits on time, and says once on standard error that
# it cannot speak.
. "$HERE/speech.sh"
lay_out "$CASE_DIR/game"
export ESPEAK_DATA_PATH="$CASE_DIR/no-voices"; mkdir -p "$ESPEAK_DATA_PATH/espeak-ng-data"
start_speechd "$CASE_DIR/speech" || exit 1
export NOCTILA_VOZ=1  # speech switched on by the environment this time
KILL_AFTER_MENU=$E2E_SPEECHD_PID speech_fault_run "daemon killed mid-run" || exit 1
[ "$(grep -c "no se puede hablar" "$CASE_DIR/game/stderr.txt")" -eq 1 ] ||
    e2e_fail "standard error: $(cat "$CASE_DIR/game/stderr.txt")"
