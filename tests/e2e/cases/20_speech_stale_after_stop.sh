# SPDX-License-Identifier: GPL-3.0-or-later
# A daemon stopped (SIGSTOP) while the player moves on, then let go: what was said while it
# slept is never heard late; the next words are the player's newest. Three trials.
. "$HERE/speech.sh"
start_listened_program --voz || exit 1
for trial in 1 2 3; do
    kill -STOP "$E2E_SPEECHD_PID"
    press Down
    sleep 0.3
    press Down
    sleep 4  # the stuck call is broken off, and the pause before trying again goes by
    kill -CONT "$E2E_SPEECHD_PID"
    sleep 0.5
    lines=$(wc -l < "$E2E_SAID")
    press Up
    wait_said_start "Fichero" >/dev/null || exit 1
    late=$(tail -n +"$((lines + 1))" "$E2E_SAID" | grep -vxF Fichero | tr '\n' '|')
    [ -z "$late" ] || e2e_fail "trial $trial: said late: $late" || exit 1
    press Up
    wait_said_start "Crear personaje" >/dev/null || exit 1
done
press Escape s
wait_exit 15
status=$?
[ "$status" -eq 1 ] || e2e_fail "status $status"
