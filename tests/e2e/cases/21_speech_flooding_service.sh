# SPDX-License-Identifier: GPL-3.0-or-later
# A speech service that answers the start of a connection and then floods every answer without
# end: the program answers keys and quits on time, its memory does not grow without bound,
# and it says once that the service does not answer.
. "$HERE/speech.sh"
lay_out "$CASE_DIR/game"
export ESPEAK_DATA_PATH="$CASE_DIR/no-voices"; mkdir -p "$ESPEAK_DATA_PATH/espeak-ng-data"
python3 - "$CASE_DIR/flood.sock" <<'PY' >"$CASE_DIR/flood.txt" 2>&1 &
import os, socket, sys, threading
path = sys.argv[1]
server = socket.socket(socket.AF_UNIX)
server.bind(path)
server.listen(8)
flood = b"200-" + b"x" * 65536 + b"\r\n"
def serve(c):
    f = c.makefile("rb")
    try:
        for line in f:
            if line.startswith(b"SET"):
                c.sendall(b"208 OK\r\n")
            else:
                while True:
                    c.sendall(flood)
    except OSError:
        pass
while True:
    c, _ = server.accept()
    threading.Thread(target=serve, args=(c,), daemon=True).start()
PY
echo $! >> "$CASE_DIR/.pids"
for _ in $(seq 1 100); do [ -S "$CASE_DIR/flood.sock" ] && break; sleep 0.05; done
export SPEECHD_ADDRESS="unix_socket:$CASE_DIR/flood.sock"
start_speaking_program "$CASE_DIR/game" --voz
wait_window || exit 1
xdotool mousemove 0 0
wait_menu || exit 1
peak=0
for _ in $(seq 1 16); do
    press Down
    rss=$(awk '/^VmRSS/ { print $2 }' "/proc/$E2E_PROGRAM_PID/status" 2>/dev/null || echo 0)
    [ "${rss:-0}" -gt "$peak" ] && peak=$rss
    sleep 0.5
done
echo "peak resident memory over 8 s of flooding: $((peak / 1024)) MB"
# An endless reader grows by hundreds of megabytes a second; the program's own, under the
# sanitizers, is well under this.
[ "$peak" -lt $((900 * 1024)) ] || e2e_fail "memory grew to $((peak / 1024)) MB" || exit 1
key_ms=$(key_to_picture_ms Up) || exit 1
[ "$key_ms" -lt 10000 ] || e2e_fail "the menu did not answer" || exit 1
press Escape s
wait_exit 15
status=$?
[ "$status" -eq 1 ] || e2e_fail "status $status" || exit 1
[ "$(grep -c "no se puede hablar" "$CASE_DIR/game/stderr.txt")" -eq 1 ] ||
    e2e_fail "standard error: $(cat "$CASE_DIR/game/stderr.txt")"
