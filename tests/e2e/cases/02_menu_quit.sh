# SPDX-License-Identifier: GPL-3.0-or-later
# Start, wait out the title and the credits, look at the menu, quit with Esc and "s".
lay_out "$CASE_DIR/game"
start_program "$CASE_DIR/game"
wait_window || exit 1
wait_menu || exit 1
screenshot "$CASE_DIR/menu.png"
press Escape
settle
screenshot "$CASE_DIR/quit_question.png"
press s
wait_exit 15
status=$?
[ "$status" -eq 1 ] || e2e_fail "status $status" || exit 1
[ ! -s "$CASE_DIR/game/stderr.txt" ] || e2e_fail "stderr: $(cat "$CASE_DIR/game/stderr.txt")" || exit 1
# The menu was on the screen: the window shows more than black.
colours=$(convert "$CASE_DIR/menu.png" -format '%k' info:)
[ "$colours" -gt 50 ] || e2e_fail "menu screenshot has only $colours colours"
