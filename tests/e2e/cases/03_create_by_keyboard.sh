# A complete Brujah by keyboard, from the menu through the freebie stage. Afterwards the
# print option finds a character (no "Antes debes crear..." box).
keys() { press "$@"; }
right() { local i; for i in $(seq 1 "$1"); do keys Right; done; }
tabs() { local i; for i in $(seq 1 "$1"); do keys Tab; done; }

lay_out "$CASE_DIR/game"
start_program "$CASE_DIR/game"
wait_window || exit 1
xdotool mousemove 0 0
sleep 8.5
keys Return                                   # "Crear personaje"
sleep 0.3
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
sleep 0.3
screenshot "$CASE_DIR/freebies.png"
tabs 1; right 1; tabs 1; right 2; tabs 9; keys Return                 # freebies
sleep 0.5
keys i
sleep 0.3
screenshot "$CASE_DIR/menu_print.png"
keys Return                                   # print: a character exists
sleep 0.6
screenshot "$CASE_DIR/after_print.png"
diff_pixels=$(compare -metric AE "$CASE_DIR/menu_print.png" "$CASE_DIR/after_print.png" null: 2>&1)
[ "$diff_pixels" = "0" ] || e2e_fail "the print option showed something: $diff_pixels pixels differ" || exit 1
keys Escape s
wait_exit 15
status=$?
[ "$status" -eq 1 ] || e2e_fail "status $status"
