# SPDX-License-Identifier: GPL-3.0-or-later
# A daemon stopped (SIGSTOP) while the player moves on, then let go: what was said while it
# slept is never heard late; the next words are the player's newest. Three trials let go at
# once, one let go after the stuck call was broken off.
. "$HERE/speech.sh"
start_listened_program --voz || exit 1
for pause in 0.6 0.6 0.6 4; do
    lines=$(wc -l < "$E2E_SAID")
    kill -STOP "$E2E_SPEECHD_PID"
    press Down
    sleep 0.3
    press Down
    sleep "$pause"
    kill -CONT "$E2E_SPEECHD_PID"
    # Let go at once, the newest is said; after the broken connection it was dropped with it.
    if [ "$pause" = 4 ]; then sleep 1; else wait_said_start "Imprimir" >/dev/null || exit 1; fi
    late=$(tail -n +"$((lines + 1))" "$E2E_SAID" | grep -vxF -e Imprimir -e "Crear personaje" | tr '\n' '|')
    [ -z "$late" ] || e2e_fail "let go after $pause s: said late: $late" || exit 1
    press Up
    wait_said_start "Fichero" >/dev/null || exit 1
    press Up
    wait_said_start "Crear personaje" >/dev/null || exit 1
done
press Escape s
wait_exit 15
status=$?
[ "$status" -eq 1 ] || e2e_fail "status $status"
