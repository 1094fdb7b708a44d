# SPDX-License-Identifier: GPL-3.0-or-later
# A whole player session with the installed program: a Nosferatu by keyboard and a Toreador
# by mouse, both saved; then load, walk over and rename the first, save it over its slot,
# print it to a file, delete the second. Files are checked byte for byte. Quitting and
# loading in a new start is case 04's; here the load comes in the same session, after the
# Toreador, so the Nosferatu can only come back from its file.
[ -n "$E2E_BUILD_DIR" ] || { e2e_fail "no build folder given"; exit 1; }
PREFIX="$CASE_DIR/prefix"
cmake --install "$E2E_BUILD_DIR" --prefix "$PREFIX" >/dev/null || { e2e_fail "install failed"; exit 1; }
export XDG_DATA_HOME="$CASE_DIR/data"
G="$XDG_DATA_HOME/noctila"
E2E_PROGRAM="$PREFIX/bin/noctila"
n=0
shot() { n=$((n + 1)); settle; import -window "$E2E_WINDOW" "$CASE_DIR/$(printf %02d $n)_$1.png"; }
repeat_key() { local keys=() i; for i in $(seq 1 "$2"); do keys+=("$1"); done; press "${keys[@]}"; }
right() { repeat_key Right "$1"; }
tabs() { repeat_key Tab "$1"; }
clicks() { click_at "$1" "$2" "$3"; }  # X Y COUNT
accept() { click_at 90 185; }   # "Aceptar" on the creation pages

start_program "$CASE_DIR"
wait_window || exit 1
wait_menu || exit 1
shot menu

# --- A Nosferatu, by keyboard.
press Return
type_text "Nadia"; press Tab; type_text "1901"; press Tab; type_text "1930"; press Tab
type_text "29"; press Tab; right 2; press Tab; right 5; press Tab; right 3; press Tab
type_text "Cloacas"; press Tab; type_text "Espia"; press Tab; type_text "Madrid"; press Tab
shot identity; press Return
shot priorities; tabs 2; press Return
right 4; tabs 1; right 3; tabs 2; right 4; tabs 1; right 1; tabs 1; right 3; shot attributes
tabs 3; press Return
for _ in 1 2 3 4; do right 3; tabs 1; done; right 1; shot talents; tabs 6; press Return
right 3; tabs 1; right 3; tabs 1; right 3; shot skills; tabs 8; press Return
right 3; tabs 1; right 2; shot knowledges; tabs 9; press Return
right 1; tabs 1; right 1; tabs 1; right 1; shot disciplines; tabs 1; press Return
right 2; tabs 1; right 1; tabs 3; right 2; shot backgrounds; tabs 6; press Return
right 2; tabs 1; right 2; tabs 1; right 3; shot virtues; tabs 1; press Return
tabs 1; right 1; tabs 1; right 2; shot freebies; tabs 8; press Return
press f Return; type_text "Nosferatu"; shot file_dialog; press Tab Tab Return
wait_file "$G/pj001.dat"

# --- A Toreador, by mouse (only the name is typed).
press c Return                                # "¿ Crear nuevo presonaje ?": the box
shot create_question; press s
type_text "Marco"
settle                                        # typed before the first click is taken
clicks 257 92 1                               # nature: one step
clicks 257 122 4                              # clan: Toreador
shot toreador_identity; accept
shot toreador_priorities; accept
clicks 150 41 2; clicks 150 51 1; clicks 150 89 4; clicks 150 99 3; clicks 150 137 4
clicks 150 147 1; shot toreador_attributes; accept
clicks 150 51 3; clicks 150 61 2; accept                   # talents: 5
for y in 51 61 71 81; do clicks 150 $y 3; done; clicks 150 91 1; accept   # 13
for y in 51 61 71; do clicks 150 $y 3; done; accept        # knowledges: 9
clicks 150 61 1; clicks 150 71 1; clicks 150 121 1; accept # disciplines
clicks 150 71 2; clicks 150 81 1; clicks 150 131 2; accept # backgrounds
clicks 150 50 3; clicks 150 60 2; clicks 150 71 2; shot toreador_virtues; accept
clicks 150 61 1; clicks 150 71 2; shot toreador_freebies; click_at 190 185
settle                                        # every click taken before the keys
press f Return; press Down; type_text "Toreador"; press Tab Tab Return
wait_file "$G/pj002.dat"
cp "$G/pj002.dat" "$CASE_DIR/pj002_saved.dat" 2>/dev/null

# --- Then: load slot 1, walk over it renaming it, save over it, print, delete slot 2.
press f Return; press Return Return                              # "Cargar" slot 1
press c Return; press n                                          # walk over it
press BackSpace BackSpace BackSpace BackSpace BackSpace
type_text "Nadine"; shot walk_identity
tabs 9; press Return
settle
for _ in 1 2 3 4 5 6 7; do accept; done                          # pages 3 to 9, unchanged
shot walk_freebies; click_at 190 185                             # no points left to spend
settle
press f Return; press Tab Tab Return
shot overwrite_question; press s
press i Return; shot print_destination; press Return
type_text "hoja.txt"; shot print_file_name; press Return
wait_file "$G/hoja.txt"
press f Return; press Down; press Tab Tab Tab Return
shot delete_question; press s; press Escape; press Escape
press Escape; shot quit_question; press s
sleep 1; shot farewell
wait_exit 15
status=$?
[ "$status" -eq 1 ] || { e2e_fail "status $status"; exit 1; }
[ ! -s "$CASE_DIR/stderr.txt" ] || { e2e_fail "stderr: $(cat "$CASE_DIR/stderr.txt")"; exit 1; }
python3 "$E2E_SOURCE_DIR/tests/e2e/check_session.py" "$G" "$CASE_DIR/pj002_saved.dat" ||
    { e2e_fail "the session's files differ from what was expected"; exit 1; }
