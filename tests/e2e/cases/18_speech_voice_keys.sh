# SPDX-License-Identifier: GPL-3.0-or-later
# The voice keys through a real speech-dispatcher: F7 steps the detail round, Shift+F7 turns
# the short sounds off and on, F5 and F6 change the rate the daemon is given, F4 reviews, F8
# silences; none reaches the program, and the choice is kept in voz.conf for the next run,
# which starts at the rate left.
. "$HERE/speech.sh"
# A folder of its own: the voice it leaves would be the other speaking cases' start.
export XDG_CONFIG_HOME="$CASE_DIR/config"
conf="$XDG_CONFIG_HOME/noctila/voz.conf"
rm -f "$conf"
start_listened_program --voz || exit 1
press F7; hear "Detalle completo" || exit 1
press F7; hear "Detalle breve" || exit 1
press F7; hear "Detalle normal" || exit 1
press shift+F7; hear "Sonidos desactivados" || exit 1
press shift+F7; hear "Sonidos activados" || exit 1
press F6; hear "Más deprisa" || exit 1
press F6; hear "Más deprisa" || exit 1
press F5; hear "Más despacio" || exit 1
# The daemon said the last words at the rate the keys left: one step up.
[ "$(tail -n 1 "$E2E_RATES" | cut -d. -f1)" = 10 ] || e2e_fail "rates given: $(tr '\n' ' ' < "$E2E_RATES")" || exit 1
press F4
wait_said_start "Menú principal" >/dev/null || exit 1
press F8
press Down; hear "Fichero" || exit 1
press F2; hear "Fichero" || exit 1  # the keys' own words are not what F2 repeats
press Escape s
wait_exit 15
status=$?
[ "$status" -eq 1 ] || e2e_fail "status $status" || exit 1
grep -qx 'rate 10' "$conf" && grep -qx 'detail normal' "$conf" && grep -qx 'earcons 1' "$conf" ||
    e2e_fail "voz.conf: $(cat "$conf" 2>&1)" || exit 1
[ ! -s "$CASE_DIR/game/stderr.txt" ] || e2e_fail "stderr: $(cat "$CASE_DIR/game/stderr.txt")" || exit 1

# The next run speaks at the rate kept, and one more step is remembered.
E2E_SAID_SEEN=$(wc -l < "$E2E_SAID")
start_speaking_program "$CASE_DIR/game" --voz
wait_window || exit 1
wait_menu || exit 1
hear "Voz activada. F2 repite lo último dicho; F3 lee la pantalla entera." || exit 1
[ "$(tail -n 1 "$E2E_RATES" | cut -d. -f1)" = 10 ] || e2e_fail "greeting at rate $(tail -n 1 "$E2E_RATES")" || exit 1
press F7; hear "Detalle completo" || exit 1
press Escape s
wait_exit 15
grep -qx 'detail completo' "$conf" || e2e_fail "voz.conf: $(cat "$conf")"
