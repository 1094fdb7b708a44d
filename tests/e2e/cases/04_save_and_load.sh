# SPDX-License-Identifier: GPL-3.0-or-later
# Create a character, save it in slot 1 under a typed label, quit; start again, load slot 1
# and save it into slot 11: the two files hold the same character.
lay_out "$CASE_DIR/game"
G="$CASE_DIR/game"
start_program "$G"
wait_window || exit 1
wait_menu || exit 1
press Return
type_text "Lucia Brujah"; press Escape       # kept, though the creation stopped there
press f Return
type_text "Primera"; press Tab Tab Return
wait_file "$G/pj001.dat"
[ -f "$G/pj001.dat" ] || e2e_fail "pj001.dat was not written" || exit 1
[ "$(stat -c %s "$G/pj001.dat")" -eq 669 ] || e2e_fail "pj001.dat is not 669 bytes" || exit 1
[ "$(head -c 18 "$G/pj001.dat" | tr '\032' '#')" = "PJ-NOCTILA#Primera" ] ||
    e2e_fail "header: $(head -c 18 "$G/pj001.dat" | od -c | head -2)" || exit 1
press Escape s
wait_exit 15 || true

start_program "$G"
wait_window || exit 1
wait_menu || exit 1
press f Return
press Return Return                          # "Cargar" on slot 1
press f Return
press Right; type_text "Copia"; press Tab Tab Return
wait_file "$G/pj011.dat"
[ -f "$G/pj011.dat" ] || e2e_fail "pj011.dat was not written" || exit 1
cmp <(tail -c +26 "$G/pj001.dat") <(tail -c +26 "$G/pj011.dat") ||
    e2e_fail "the loaded character differs from the saved one" || exit 1
press Escape s
wait_exit 15
status=$?
[ "$status" -eq 1 ] || e2e_fail "status $status"
