# SPDX-License-Identifier: GPL-3.0-or-later
# In a folder without the program's files it names the first one missing and stops.
mkdir -p "$CASE_DIR/game"
cp "$E2E_PROGRAM" "$CASE_DIR/game/noctila"
start_program "$CASE_DIR/game"
wait_exit 20
status=$?
[ "$status" -eq 1 ] || e2e_fail "status $status" || exit 1
expected='Error: No se encontró el fichero "SVGA256.BGI".'
[ "$(cat "$CASE_DIR/game/stderr.txt")" = "$expected" ] ||
    e2e_fail "stderr: $(cat "$CASE_DIR/game/stderr.txt")"
