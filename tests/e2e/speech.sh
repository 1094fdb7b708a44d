# SPDX-License-Identifier: GPL-3.0-or-later
# A private speech-dispatcher for the cases that listen to the program: its one output
# module writes each text it is given as one line of a file instead of speaking. Sourced by
# a case after lib.sh.

E2E_SPEECHD_PID=""
E2E_SAID=""
E2E_RATES=""

# start_speechd DIR: the daemon, its configuration and socket in DIR, what is said in
# DIR/said.txt; clients are pointed at it through SPEECHD_ADDRESS. The module needs a voice
# for the language and an audio method, or the daemon refuses it: ALSA's null device.
start_speechd() {
    local dir=$1
    mkdir -p "$dir/modules"
    E2E_SAID="$dir/said.txt"
    E2E_RATES="$dir/rates.txt"  # the rate each text was said at, line for line
    : > "$E2E_SAID"
    cat > "$dir/speechd.conf" <<CONF
AddModule "file" "sd_generic" "file.conf"
DefaultModule file
LanguageDefaultModule "es" "file"
DefaultLanguage "es"
AudioOutputMethod "alsa"
AudioALSADevice "null"
LogDir "$dir"
CONF
    # One line per text: the text is never cut at punctuation (the delimiter is a control
    # character no text holds) and reaches the file as UTF-8.
    cat > "$dir/modules/file.conf" <<CONF
GenericExecuteSynth "printf '%s\\\\n' \\'\$DATA\\' >> $E2E_SAID; echo \$RATE >> $E2E_RATES"
GenericMaxChunkLength 100000
GenericDelimiters "@DELIMITER@"
GenericLanguage "es" "es" "utf-8"
AddVoice "es" "MALE1" "es"
CONF
    sed -i "s/@DELIMITER@/$(printf '\037')/" "$dir/modules/file.conf"
    # Its own pid file: daemons of cases running at once would otherwise refuse each other.
    speech-dispatcher -s -C "$dir" -c unix_socket -S "$dir/sock" -t 0 -P "$dir/pid" \
        >"$dir/daemon.txt" 2>&1 &
    E2E_SPEECHD_PID=$!
    [ -n "${CASE_DIR:-}" ] && echo "$E2E_SPEECHD_PID" >> "$CASE_DIR/.pids"
    export SPEECHD_ADDRESS="unix_socket:$dir/sock"
    for _ in $(seq 1 100); do
        [ -S "$dir/sock" ] && return 0
        kill -0 "$E2E_SPEECHD_PID" 2>/dev/null || break
        sleep 0.05
    done
    e2e_fail "speech-dispatcher would not start (see $dir/daemon.txt)"
}

# wait_said TEXT: waits up to 10 s for a line of what was said to be exactly TEXT.
wait_said() {
    for _ in $(seq 1 100); do
        grep -qxF -- "$1" "$E2E_SAID" && return 0
        sleep 0.1
    done
    e2e_fail "never said '$1'; said: $(tail -n 5 "$E2E_SAID" | tr '\n' '|')"
}

# wait_said_start TEXT: waits up to 10 s for a line said after the last one looked at to
# begin with TEXT; that line becomes the last one looked at. Gives the line.
E2E_SAID_SEEN=0
wait_said_start() {
    local found
    for _ in $(seq 1 100); do
        found=$(tail -n +"$((E2E_SAID_SEEN + 1))" "$E2E_SAID" |
            awk -v p="$1" 'index($0, p) == 1 { print NR; exit }')
        if [ -n "$found" ]; then
            E2E_SAID_SEEN=$((E2E_SAID_SEEN + found))
            sed -n "${E2E_SAID_SEEN}p" "$E2E_SAID"
            return 0
        fi
        sleep 0.1
    done
    e2e_fail "never said '$1...' after line $E2E_SAID_SEEN; said: $(tail -n 5 "$E2E_SAID" | tr '\n' '|')"
}

# hear TEXT: as wait_said_start, for the whole line.
hear() {
    local line
    line=$(wait_said_start "$1") || return 1
    [ "$line" = "$1" ] || e2e_fail "said '$line', expected '$1'"
}

# said_in_order TEXT...: each TEXT is a line of what was said, each after the one before.
said_in_order() {
    local from=1 line
    for text in "$@"; do
        line=$(tail -n +"$from" "$E2E_SAID" | grep -nxF -m 1 -- "$text" | cut -d: -f1)
        [ -n "$line" ] || {
            e2e_fail "'$text' was not said after line $from; said: $(tr '\n' '|' < "$E2E_SAID")"
            return 1
        }
        from=$((from + line))
    done
}

# last_said: the last line said.
last_said() { tail -n 1 "$E2E_SAID"; }

# start_speaking_program DIR ARG...: the program in DIR with ARGs, standard error to
# DIR/stderr.txt.
start_speaking_program() {
    local dir=$1
    shift
    (cd "$dir" && exec "$E2E_PROGRAM" "$@" 2>"$dir/stderr.txt") &
    E2E_PROGRAM_PID=$!
    [ -n "${CASE_DIR:-}" ] && echo "$E2E_PROGRAM_PID" >> "$CASE_DIR/.pids"
}

# start_listened_program ARG...: a private daemon, the game laid out, and the program in it with
# ARGs, up to its menu being said.
start_listened_program() {
    start_speechd "$CASE_DIR/speech" || return 1
    lay_out "$CASE_DIR/game"
    start_speaking_program "$CASE_DIR/game" "$@"
    wait_window || return 1
    xdotool mousemove 0 0
    wait_menu || return 1
    hear "Menú principal. Crear personaje"
}

# press_until_said KEY TEXT: presses KEY and gives how long, in milliseconds, until the daemon
# has written TEXT (10 s at most): the key's way through the program, the daemon and its
# output module.
press_until_said() {
    local start before
    before=$(said_count "$2")
    start=$(now_ms)
    press "$1"
    for _ in $(seq 1 1000); do
        [ "$(said_count "$2")" -gt "$before" ] && break
        sleep 0.01
    done
    echo $(( $(now_ms) - start ))
}

# type_heard TEXT: types TEXT a character at a time, each once the one before was said (a
# newer utterance cuts off an older one, and one not yet taken is dropped for it).
type_heard() {
    local i c before
    for ((i = 0; i < ${#1}; i++)); do
        c=${1:i:1}
        before=$(said_count "$c")
        type_text "$c"
        for _ in $(seq 1 100); do
            [ "$(said_count "$c")" -gt "$before" ] && break
            sleep 0.05
        done
    done
}

# said_count TEXT: how many lines of what was said are exactly TEXT.
said_count() { grep -cxF -- "$1" "$E2E_SAID"; }

# now_ms: the clock, in milliseconds.
now_ms() { echo $(( $(date +%s%N) / 1000000 )); }

# key_to_picture_ms KEY: presses KEY on the menu and gives how long the picture took to
# change, in milliseconds (10 s at most).
key_to_picture_ms() {
    local before="$CASE_DIR/.before.png" now="$CASE_DIR/.now.png" start differing
    grab_picture "$before" || return 1
    start=$(now_ms)
    press "$1"
    for _ in $(seq 1 1000); do
        if grab_picture "$now"; then
            differing=$(compare -metric AE "$now" "$before" null: 2>&1)
            [[ "$differing" =~ ^[0-9]+$ ]] && [ "$differing" -gt 0 ] && break
        fi
        sleep 0.01
    done
    echo $(( $(now_ms) - start ))
}

# speech_fault_run NAME ARG...: one run from the menu to the quit; prints the key's and the quit's
# times in milliseconds.
speech_fault_run() {
    local name=$1 key_ms quit_ms start status
    shift
    start_speaking_program "$CASE_DIR/game" "$@"
    wait_window || return 1
    xdotool mousemove 0 0
    wait_menu || return 1
    [ -n "${KILL_AFTER_MENU:-}" ] && { wait_said "Menú principal. Crear personaje" || return 1; kill -KILL "$KILL_AFTER_MENU"; }
    key_ms=$(key_to_picture_ms Down) || return 1
    [ "$key_ms" -lt 10000 ] || e2e_fail "$name: the menu did not answer Down" || return 1
    start=$(now_ms)
    press Escape s
    wait_exit 15
    status=$?
    quit_ms=$(( $(now_ms) - start ))
    [ "$status" -eq 1 ] || e2e_fail "$name: status $status (124: it did not quit)" || return 1
    echo "$name: menu answered a key in $key_ms ms, quit (with the 3 s farewell) in $quit_ms ms"
}
