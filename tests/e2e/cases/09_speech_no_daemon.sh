# SPDX-License-Identifier: GPL-3.0-or-later
# Speech on with no daemon to be had and no espeak-ng voices either: the program answers keys
# and quits as it does with speech off, and says once on standard error that it cannot speak.
# The times are printed for the record; the case fails only when the program hangs.
. "$HERE/speech.sh"
lay_out "$CASE_DIR/game"
export ESPEAK_DATA_PATH="$CASE_DIR/no-voices"; mkdir -p "$ESPEAK_DATA_PATH/espeak-ng-data"
unset SPEECHD_ADDRESS
speech_fault_run "speech off" || exit 1
export SPEECHD_ADDRESS="unix_socket:$CASE_DIR/nowhere/sock"
speech_fault_run "no daemon" --voz || exit 1
[ "$(grep -c "no se puede hablar" "$CASE_DIR/game/stderr.txt")" -eq 1 ] ||
    e2e_fail "standard error: $(cat "$CASE_DIR/game/stderr.txt")"
