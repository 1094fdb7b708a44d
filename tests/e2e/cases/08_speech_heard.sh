# SPDX-License-Identifier: GPL-3.0-or-later
# The program speaks through a real speech-dispatcher: what the player hears, in order, as
# the menu, a page, typing and a question go by; the two speech keys repeat and read the
# page and never reach the program.
. "$HERE/speech.sh"
start_speechd "$CASE_DIR/speech" || exit 1
lay_out "$CASE_DIR/game"
start_speaking_program "$CASE_DIR/game" --voz
wait_window || exit 1
xdotool mousemove 0 0
wait_menu || exit 1
wait_said "Menú principal. Crear personaje" || exit 1
ms=$(press_until_said Down "Fichero")
wait_said "Fichero" || exit 1
echo "key to the daemon's output: $ms ms"
press F2
for _ in $(seq 1 100); do [ "$(said_count Fichero)" -ge 2 ] && break; sleep 0.1; done
[ "$(said_count Fichero)" -eq 2 ] || e2e_fail "F2 did not say the last words again" || exit 1
press F3
wait_said_start "Menú principal: Crear personaje, Fichero, Imprimir, Salir. Elegida: Fichero. " >/dev/null || exit 1
press Up
wait_said "Crear personaje" || exit 1
press Return
wait_said "Identidad. Nombre: campo de texto, vacío." || exit 1
type_text "A"; wait_said "mayúscula A" || exit 1
type_heard "na"
press F2
for _ in $(seq 1 100); do [ "$(said_count a)" -ge 2 ] && break; sleep 0.05; done
press BackSpace
wait_said "Borrado a" || exit 1
press Tab
wait_said "Año de nacimiento: campo de texto, vacío." || exit 1
press Escape
wait_said "Menú principal. Crear personaje" || exit 1
press Escape
wait_said "¿ Salir al DOS ? Sí" || exit 1
press Tab
wait_said "No" || exit 1
press Tab
for _ in $(seq 1 100); do [ "$(said_count Sí)" -ge 1 ] && break; sleep 0.05; done
press s
wait_exit 15
status=$?
[ "$status" -eq 1 ] || e2e_fail "status $status" || exit 1
said_in_order "Voz activada. F2 repite lo último dicho; F3 lee la pantalla entera." \
    "Menú principal. Crear personaje" "Fichero" "Fichero" \
    "Crear personaje" "Identidad. Nombre: campo de texto, vacío." "mayúscula A" "n" "a" "a" \
    "Borrado a" "Año de nacimiento: campo de texto, vacío." "Menú principal. Crear personaje" \
    "¿ Salir al DOS ? Sí" "No" "Sí" || exit 1
# F2 in the name field was not typed: the name kept "An", erased from "Ana".
[ "$(said_count 'Borrado <')" -eq 0 ] || e2e_fail "F2 reached the program" || exit 1
[ ! -s "$CASE_DIR/game/stderr.txt" ] || e2e_fail "stderr: $(cat "$CASE_DIR/game/stderr.txt")"
