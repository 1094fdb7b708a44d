# SPDX-License-Identifier: GPL-3.0-or-later
# A player who cannot see the screen: with the keyboard and the voice alone, a Brujah is
# made page by page, saved in slot 1, loaded back over a new empty character, and its sheet
# printed to a file. Every key waits for what the player would hear before it.
. "$HERE/speech.sh"
keys() { press "$@"; }
repeat_key() { local k=() i; for i in $(seq 1 "$2"); do k+=("$1"); done; keys "${k[@]}"; }
right() { repeat_key Right "$1"; }
tabs() { repeat_key Tab "$1"; }

start_speechd "$CASE_DIR/speech" || exit 1
lay_out "$CASE_DIR/game"
start_speaking_program "$CASE_DIR/game" --voz
wait_window || exit 1
xdotool mousemove 0 0
hear "Menú principal. Crear personaje" || exit 1

keys Return
hear "Identidad. Nombre: campo de texto, vacío." || exit 1
type_text "Lucia"; hear "a" || exit 1
keys Tab; type_text "1887"; keys Tab; type_text "1912"; keys Tab; type_text "25"; keys Tab
hear "Naturaleza: selector, Arquitecto, 1 de 22." || exit 1
right 3; keys Tab; right 1; tabs 2
hear "Refugio: campo de texto, vacío." || exit 1
type_text "Madrid"; keys Tab; type_text "Anarquista"; keys Tab; type_text "Noches"; keys Tab
hear "Aceptar: botón." || exit 1
keys Return
wait_said_start "Prioridades. " >/dev/null || exit 1
tabs 2; hear "Aceptar: botón." || exit 1
keys Return
hear "Atributos. Físicos: 7 puntos. Fuerza: puntuación, 1 de 5." || exit 1
keys Right; hear "2 de 5. Quedan 6 puntos." || exit 1
right 3; tabs 1; right 3; tabs 2; right 4; tabs 1; right 1; tabs 2; right 3; tabs 3
hear "Aceptar: botón." || exit 1
keys Return
wait_said_start "Talentos. " >/dev/null || exit 1
right 3; tabs 1; right 3; tabs 1; right 3; tabs 8; keys Return
wait_said_start "Técnicas. " >/dev/null || exit 1
for _ in 1 2 3 4; do right 3; tabs 1; done; right 1; tabs 6; keys Return
wait_said_start "Conocimientos. " >/dev/null || exit 1
right 3; tabs 1; right 2; tabs 9; keys Return
wait_said_start "Disciplinas. " >/dev/null || exit 1
right 1; tabs 1; right 1; tabs 1; right 1; tabs 1; keys Return
wait_said_start "Trasfondos. " >/dev/null || exit 1
right 2; tabs 1; right 1; tabs 1; right 2; tabs 2; keys Return
wait_said_start "Virtudes. " >/dev/null || exit 1
right 2; tabs 1; right 2; tabs 1; right 3; tabs 1; keys Return
wait_said_start "Puntos gratuitos, página 1 de 7. Cada punto cuesta 5. Atributos. Puntos Gratuitos: 15 puntos." >/dev/null || exit 1
tabs 1; right 1; hear "5 de 5. Quedan 10 puntos." || exit 1
tabs 1; right 2; tabs 9
hear "Aceptar: botón." || exit 1
keys Return
hear "Personaje terminado. Menú principal. Crear personaje" || exit 1

# Saved in slot 1 with the label "Lucia".
keys Down; hear "Fichero" || exit 1
keys Return; hear "Fichero. Ranura 1: vacía." || exit 1
type_text "Lucia"; hear "a" || exit 1
keys Return; hear "Cargar: botón" || exit 1
keys Tab; hear "Grabar: botón" || exit 1
keys Return; hear "Grabado en la ranura 1. Menú principal. Fichero" || exit 1
[ -f "$CASE_DIR/game/pj001.dat" ] || e2e_fail "no save file" || exit 1

# A new character, left empty; then Lucia loaded back over it.
keys Up; hear "Crear personaje" || exit 1
keys Return; hear "¿ Crear nuevo presonaje ? Sí" || exit 1
keys Return; hear "Identidad. Nombre: campo de texto, vacío." || exit 1
keys Escape; hear "Menú principal. Crear personaje" || exit 1
keys Down; hear "Fichero" || exit 1
keys Return; hear "Fichero. Ranura 1: Lucia." || exit 1
keys Return; hear "Cargar: botón" || exit 1
keys Return; hear "Cargado: Lucia. Menú principal. Fichero" || exit 1

# The sheet, to a file.
keys Down; hear "Imprimir" || exit 1
keys Return; hear "Imprimir la hoja. Fichero: botón." || exit 1
keys Return; hear "Imprimir en un fichero. Nombre fichero: campo de texto, vacío." || exit 1
type_text "hoja.txt"; hear "t" || exit 1
keys Return; hear "Hoja grabada en hoja.txt. Menú principal. Imprimir" || exit 1
SHEET="$CASE_DIR/game/hoja.txt"
wait_file "$SHEET" || e2e_fail "no sheet was written" || exit 1
got=$(sed -n 3p "$SHEET" | tr -d '\r' | iconv -f CP437 -t UTF-8)
[ "$got" = "Nombre: Lucia                         Crónica: Noches" ] ||
    e2e_fail "sheet line 3: '$got'" || exit 1

keys Escape; hear "¿ Salir al DOS ? Sí" || exit 1
keys s
wait_exit 15
status=$?
[ "$status" -eq 1 ] || e2e_fail "status $status" || exit 1
[ ! -s "$CASE_DIR/game/stderr.txt" ] || e2e_fail "stderr: $(cat "$CASE_DIR/game/stderr.txt")"
