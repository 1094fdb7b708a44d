# SPDX-License-Identifier: GPL-3.0-or-later
# Printing through a real CUPS server: the page arrives as UTF-8 text, the same page as the
# file; a stopped queue is asked about; with no server there is "Error de impresora.".
# The server's folder is one of its own in /tmp: the scheduler runs its filters as another
# user, who may not pass through the folders above the build (a clone in a private folder).
CUPS_DIR=$(mktemp -d /tmp/noctila-e2e-cups.XXXXXX) || { e2e_fail "no folder for cupsd"; exit 1; }
finish_cups() {  # its logs are kept with the case's files
    local pid
    pid=$(cat "$CUPS_DIR/cupsd.pid" 2>/dev/null)
    "$E2E_SOURCE_DIR/tests/cups/cupsd.sh" stop "$CUPS_DIR"
    for _ in $(seq 1 50); do
        [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    mkdir -p "$CASE_DIR/cups"
    cp -r "$CUPS_DIR/logs" "$CUPS_DIR/printed.txt" "$CASE_DIR/cups/" 2>/dev/null
    rm -rf "$CUPS_DIR" 2>/dev/null
}
trap finish_cups EXIT
"$E2E_SOURCE_DIR/tests/cups/cupsd.sh" start "$CUPS_DIR" >/dev/null 2>&1 ||
    { e2e_fail "cupsd would not start"; exit 1; }
export CUPS_SERVER="$CUPS_DIR/cups.sock"
PRINTED="$CUPS_DIR/printed.txt"
G="$CASE_DIR/game"
wait_printed() {
    local i
    for i in $(seq 1 100); do [ -s "$PRINTED" ] && return 0; sleep 0.1; done
    return 1
}

lay_out "$G"
start_program "$G"
wait_window || exit 1
xdotool mousemove 0 0
wait_menu || exit 1
press Return; type_text "Nadia"; press Escape   # a character
press i Return; press Return
type_text "hoja.txt"; press Return
wait_file "$G/hoja.txt" || e2e_fail "no sheet file" || exit 1

press i Return; press Tab Return                # "Impresora"
wait_printed || e2e_fail "nothing was printed" || exit 1
cmp "$PRINTED" <(iconv -f CP437 -t UTF-8 "$G/hoja.txt") ||
    e2e_fail "the printed page is not the sheet in UTF-8" || exit 1

settle
screenshot "$CASE_DIR/menu.png"
: > "$PRINTED"
"$E2E_SOURCE_DIR/tests/cups/cupsd.sh" admin "$CUPS_DIR" cupsdisable hojas
press i Return; press Tab Return
wait_changed "$CASE_DIR/menu.png" "$CASE_DIR/not_ready.png" || exit 1
press n                                                    # not retried: nothing printed
sleep 1
[ ! -s "$PRINTED" ] || e2e_fail "printed on a stopped queue" || exit 1
settle
press i Return; press Tab Return
wait_changed "$CASE_DIR/menu.png" "$CASE_DIR/not_ready_again.png" || exit 1
"$E2E_SOURCE_DIR/tests/cups/cupsd.sh" admin "$CUPS_DIR" cupsenable hojas
press s                                                    # retried once it is ready
wait_printed || e2e_fail "nothing printed after the retry" || exit 1

"$E2E_SOURCE_DIR/tests/cups/cupsd.sh" stop "$CUPS_DIR"
sleep 0.5
: > "$PRINTED"
settle
press i Return; press Tab Return
wait_changed "$CASE_DIR/menu.png" "$CASE_DIR/no_server.png" ||
    e2e_fail "no message with no server" || exit 1
press Return Escape s
wait_exit 15
status=$?
[ "$status" -eq 1 ] || e2e_fail "status $status"
