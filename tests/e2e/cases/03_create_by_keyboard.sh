# SPDX-License-Identifier: GPL-3.0-or-later
# A complete Brujah by keyboard, from the menu through the freebie stage, then printed to a
# file whose lines hold what was chosen.
keys() { press "$@"; }
repeat_key() { local k=() i; for i in $(seq 1 "$2"); do k+=("$1"); done; keys "${k[@]}"; }
right() { repeat_key Right "$1"; }
tabs() { repeat_key Tab "$1"; }

lay_out "$CASE_DIR/game"
start_program "$CASE_DIR/game"
wait_window || exit 1
xdotool mousemove 0 0
wait_menu || exit 1
keys Return                                   # "Crear personaje"
type_text "Lucia"; keys Tab; type_text "1887"; keys Tab; type_text "1912"; keys Tab
type_text "25"; keys Tab; right 3; keys Tab; right 1; tabs 2
type_text "Madrid"; keys Tab; type_text "Anarquista"; keys Tab; type_text "Noches"; keys Tab
keys Return                                   # identity accepted
tabs 2; keys Return                           # priorities
right 4; tabs 1; right 3; tabs 2; right 4; tabs 1; right 1; tabs 2; right 3; tabs 3; keys Return
right 3; tabs 1; right 3; tabs 1; right 3; tabs 8; keys Return        # talents
for _ in 1 2 3 4; do right 3; tabs 1; done; right 1; tabs 6; keys Return  # skills
right 3; tabs 1; right 2; tabs 9; keys Return                         # knowledges
right 1; tabs 1; right 1; tabs 1; right 1; tabs 1; keys Return        # disciplines
right 2; tabs 1; right 1; tabs 1; right 2; tabs 2; keys Return        # backgrounds
right 2; tabs 1; right 2; tabs 1; right 3; tabs 1; keys Return        # virtues
settle
screenshot "$CASE_DIR/freebies.png"
tabs 1; right 1; tabs 1; right 2; tabs 9; keys Return                 # freebies
keys i Return                                 # print: the destination dialog
keys Return                                   # "Fichero"
type_text "hoja.txt"; keys Return
SHEET="$CASE_DIR/game/hoja.txt"
wait_file "$SHEET" || e2e_fail "no sheet was written" || exit 1
lines=$(grep -c $'\r$' "$SHEET")
[ "$lines" -eq 57 ] || e2e_fail "the sheet has $lines lines" || exit 1
expect_line() {
    local got
    got=$(sed -n "$1p" "$SHEET" | tr -d '\r' | iconv -f CP437 -t UTF-8)
    [ "$got" = "$2" ] || e2e_fail "line $1: '$got', expected '$2'"
}
expect_line 3 "Nombre: Lucia                         Crónica: Noches" || exit 1
expect_line 4 "Clan: Brujah                          Generación: 11º" || exit 1
expect_line 6 "Refugio: Madrid                       Concepto: Anarquista" || exit 1
expect_line 13 "Destreza _________ *****  Manipulación _____ **ooo  Inteligencia _____ *oooo " || exit 1
expect_line 14 "Resistencia ______ ***oo  Apariencia _______ *oooo  Astucia __________ *oooo " || exit 1
expect_line 33 "Celeridad ________ *oooo  Aliados __________ **ooo  Conciencia _______ ***oo " || exit 1
keys Escape s
wait_exit 15
status=$?
[ "$status" -eq 1 ] || e2e_fail "status $status"
