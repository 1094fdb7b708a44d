#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What the real program writes on standard error when it cannot start, in a bare
# environment (env -i: no DISPLAY, no XDG_RUNTIME_DIR, the C locale) and in others:
#   standard_error.sh PROGRAM GAME_DIR WORK_DIR
set -u
PROGRAM=$(realpath "$1")
GAME_DIR=$(realpath "$2")
WORK=$3
rm -rf "$WORK"
mkdir -p "$WORK/game" "$WORK/empty"
cp "$GAME_DIR"/*.pan "$GAME_DIR"/*.chr "$GAME_DIR"/svga256.bgi "$GAME_DIR"/leeme.txt "$WORK/game/"
failures=0
ASAN=ASAN_OPTIONS=detect_leaks=0  # the system libraries keep allocations to the end

# check NAME FOLDER WANTED_STDERR ENV...: runs the program in FOLDER under `env -i ENV...`.
check() {
    local name=$1 folder=$2 wanted=$3 status
    shift 3
    (cd "$folder" && env -i "$ASAN" "$@" "$PROGRAM" >"$WORK/$name.out" 2>"$WORK/$name.err")
    status=$?
    if [ "$status" -ne 1 ]; then
        echo "FAIL $name: exit status $status" >&2
        failures=$((failures + 1))
    fi
    if [ "$(cat "$WORK/$name.err")" != "$(printf '%b' "$wanted")" ]; then
        echo "FAIL $name: standard error was:" >&2
        cat "$WORK/$name.err" >&2
        failures=$((failures + 1))
    fi
}

vga='Error: Es necesaria una tarjeta VGA/MCGA.'
check bare "$WORK/game" "$vga"
check bare_c_locale "$WORK/game" "$vga" LANG=C LC_ALL=C
check runtime_dir_but_no_display "$WORK/game" "$vga" XDG_RUNTIME_DIR="$WORK"
check a_display_that_is_not_there "$WORK/game" "$vga" DISPLAY=:997
check missing_file_c_locale "$WORK/empty" 'Error: No se encontro el fichero "SVGA256.BGI".'
check missing_file_posix "$WORK/empty" 'Error: No se encontro el fichero "SVGA256.BGI".' \
    LC_ALL=POSIX
check missing_file_utf8 "$WORK/empty" 'Error: No se encontr\xc3\xb3 el fichero "SVGA256.BGI".' \
    LC_ALL=C.UTF-8

# NOCTILA_DEBUG: the program's message first, then what the libraries said.
(cd "$WORK/game" && env -i "$ASAN" NOCTILA_DEBUG=1 DISPLAY=:997 "$PROGRAM" 2>"$WORK/debug.err")
first=$(head -n 1 "$WORK/debug.err")
if [ "$first" != "$vga" ] || ! grep -q '^noctila: .*XDG_RUNTIME_DIR' "$WORK/debug.err" ||
    ! grep -q '^noctila: no display: .*DISPLAY :997' "$WORK/debug.err" ||
    ! grep -q '^noctila: display start 3 of 4 failed' "$WORK/debug.err" ||
    grep -v -q -e '^noctila: ' -e "^$vga\$" "$WORK/debug.err"; then
    echo "FAIL debug: standard error was:" >&2
    cat "$WORK/debug.err" >&2
    failures=$((failures + 1))
fi

# A reader that went away: the write fails (status 1), the program is not killed by a signal.
closed=$(ASAN_OPTIONS=detect_leaks=0 python3 -c '
import os, subprocess, sys
r, w = os.pipe()
os.close(r)
print(subprocess.call([sys.argv[1], "--help"], stdout=w))' "$PROGRAM")
if [ "$closed" != 1 ]; then
    echo "FAIL closed_pipe: --help into a closed pipe gave $closed" >&2
    failures=$((failures + 1))
fi

[ "$failures" -eq 0 ] && echo "standard error: ok"
[ "$failures" -eq 0 ]
