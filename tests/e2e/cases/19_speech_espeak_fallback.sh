# SPDX-License-Identifier: GPL-3.0-or-later
# No speech-dispatcher to be had: the program speaks through espeak-ng, its sound through the
# program's own output (SDL's disk audio driver writes what would be heard), and says nothing
# on standard error. Without espeak-ng's voices either, it says so once and beeps.
. "$HERE/speech.sh"
lay_out "$CASE_DIR/game"
export SPEECHD_ADDRESS="unix_socket:$CASE_DIR/nowhere/sock"
export SDL_AUDIODRIVER=disk SDL_DISKAUDIODELAY=10

# heard FILE: how many bytes of FILE are not silence.
heard() { [ -f "$1" ] && tr -d '\000' < "$1" | wc -c || echo 0; }

export SDL_DISKAUDIOFILE="$CASE_DIR/espeak.raw"
start_speaking_program "$CASE_DIR/game" --voz
wait_window || exit 1
wait_menu || exit 1
for _ in $(seq 1 100); do [ "$(heard "$SDL_DISKAUDIOFILE")" -gt 20000 ] && break; sleep 0.1; done
[ "$(heard "$SDL_DISKAUDIOFILE")" -gt 20000 ] || e2e_fail "no voice came out" || exit 1
press Escape s
wait_exit 15
status=$?
[ "$status" -eq 1 ] || e2e_fail "status $status" || exit 1
[ ! -s "$CASE_DIR/game/stderr.txt" ] || e2e_fail "stderr: $(cat "$CASE_DIR/game/stderr.txt")" || exit 1

export SDL_DISKAUDIOFILE="$CASE_DIR/beeps.raw" ESPEAK_DATA_PATH="$CASE_DIR/no-voices"; mkdir -p "$ESPEAK_DATA_PATH/espeak-ng-data"
start_speaking_program "$CASE_DIR/game" --voz
wait_window || exit 1
wait_menu || exit 1
for _ in $(seq 1 100); do grep -q "no se puede hablar" "$CASE_DIR/game/stderr.txt" && break; sleep 0.1; done
for _ in $(seq 1 50); do [ "$(heard "$SDL_DISKAUDIOFILE")" -gt 5000 ] && break; sleep 0.1; done
[ "$(heard "$SDL_DISKAUDIOFILE")" -gt 5000 ] || e2e_fail "no beeps" || exit 1
press Escape s
wait_exit 15
[ "$(grep -c "no se puede hablar" "$CASE_DIR/game/stderr.txt")" -eq 1 ] ||
    e2e_fail "standard error: $(cat "$CASE_DIR/game/stderr.txt")"
