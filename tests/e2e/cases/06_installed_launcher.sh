# SPDX-License-Identifier: GPL-3.0-or-later
# Installed for a player: the launcher makes the game folder, copies the artwork there and
# runs the program in it; a second start keeps a picture the player replaced.
[ -n "$E2E_BUILD_DIR" ] || { e2e_fail "no build folder given"; exit 1; }
PREFIX="$CASE_DIR/prefix"
cmake --install "$E2E_BUILD_DIR" --prefix "$PREFIX" >/dev/null || { e2e_fail "install failed"; exit 1; }
for f in bin/noctila libexec/noctila/noctila share/noctila/menu.pan share/noctila/leeme.txt \
         share/applications/noctila.desktop share/icons/hicolor/64x64/apps/noctila.png; do
    [ -e "$PREFIX/$f" ] || { e2e_fail "not installed: $f"; exit 1; }
done
export XDG_DATA_HOME="$CASE_DIR/data"
GAME="$XDG_DATA_HOME/noctila"

# run_once N [MENU_PREVIEW]: starts the installed program, looks at the menu and quits; the
# program's exit status, or 125 when the menu never came.
run_once() {
    E2E_PROGRAM="$PREFIX/bin/noctila"
    (cd "$CASE_DIR" && exec "$E2E_PROGRAM" 2>"$CASE_DIR/stderr.txt") &
    E2E_PROGRAM_PID=$!
    echo "$E2E_PROGRAM_PID" >> "$CASE_DIR/.pids"
    wait_window || return 125
    wait_menu "${2:-}" || return 125
    screenshot "$CASE_DIR/menu_$1.png"
    press Escape s
    wait_exit 15
}

run_once 1
status=$?
[ "$status" -eq 1 ] || { e2e_fail "status $status"; exit 1; }
[ "$(ls "$GAME" | wc -l)" -eq 9 ] || { e2e_fail "game folder: $(ls "$GAME")"; exit 1; }

# The player drops in a picture of their own, named as a DOS disk would.
rm "$GAME/menu.pan"
cp "$GAME/marmol.pan" "$GAME/MENU.PAN"
run_once 2 marble.png
status=$?
[ "$status" -eq 1 ] || { e2e_fail "second status $status"; exit 1; }
[ ! -e "$GAME/menu.pan" ] || { e2e_fail "the launcher put menu.pan back"; exit 1; }
cmp -s "$GAME/MENU.PAN" "$GAME/marmol.pan" || { e2e_fail "the replaced picture changed"; exit 1; }
