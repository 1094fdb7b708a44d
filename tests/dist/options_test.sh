#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# --help, --version, -h, -V and wrong options, for the program and for the installed
# launcher: answered on the right stream with the right status, without a window (there is
# no display here) and without a game folder.
#   options_test.sh BUILD_DIR WORK_DIR
set -u
. "$(dirname "$0")/lib.sh"
dist_begin "$1" "$2"
DESTDIR="$WORK/root" cmake --install "$BUILD" >"$WORK/install.log" || dist_fail "install failed"
install_paths "$BUILD"
VERSION=$(cache_value "$BUILD" CMAKE_PROJECT_VERSION)
[ -n "$VERSION" ] || dist_fail "no version in the build's cache"
export HOME="$WORK/home" XDG_DATA_HOME="$WORK/data" LC_ALL=C.UTF-8 ASAN_OPTIONS=detect_leaks=0
unset DISPLAY WAYLAND_DISPLAY
mkdir -p "$HOME"

# check COMMAND... : runs it in an empty folder; sets out, err, status.
check() {
    local dir="$WORK/cwd"
    rm -rf "$dir"
    mkdir -p "$dir"
    (cd "$dir" && exec "$@") >"$WORK/out" 2>"$WORK/err"
    status=$?
    out=$(cat "$WORK/out")
    err=$(cat "$WORK/err")
    [ -z "$(ls -A "$dir")" ] || dist_fail "$*: wrote $(ls -A "$dir")"
    [ ! -e "$XDG_DATA_HOME" ] || dist_fail "$*: made the game folder"
    [ -z "$(ls -A "$HOME")" ] || dist_fail "$*: wrote in HOME: $(ls -A "$HOME")"
}

for noctila in "$BUILD/game/noctila" "$WORK/root$BINDIR/noctila"; do
    for opt in -h --help; do
        check "$noctila" $opt
        [ "$status" -eq 0 ] || dist_fail "$noctila $opt: status $status ($err)"
        [ -z "$err" ] || dist_fail "$noctila $opt wrote to standard error: $err"
        [[ $out == "Uso: noctila [opción]"* ]] || dist_fail "$noctila $opt: $out"
        [[ $out == *"--version"* ]] || dist_fail "$noctila $opt does not name --version"
        [[ $out == *"--voz"*"F2"*"F3"* ]] || dist_fail "$noctila $opt does not tell --voz and its keys"
    done
    for opt in -V --version; do
        check "$noctila" $opt
        [ "$status" -eq 0 ] || dist_fail "$noctila $opt: status $status ($err)"
        [ -z "$err" ] || dist_fail "$noctila $opt wrote to standard error: $err"
        [ "$(echo "$out" | head -n 1)" = "Noctila $VERSION" ] || dist_fail "$noctila $opt: $out"
        [[ $out == *"GPL"* ]] || dist_fail "$noctila $opt names no licence"
    done
    for args in --bogus -x "--help extra" "-V -h" partida "--voz --voz" "--voz -h"; do
        # shellcheck disable=SC2086
        check "$noctila" $args
        [ "$status" -eq 2 ] || dist_fail "$noctila $args: status $status"
        [ -z "$out" ] || dist_fail "$noctila $args wrote to standard output: $out"
        [[ $err == "noctila: "*$'\n'"Pruebe «noctila --help» para más información." ]] ||
            dist_fail "$noctila $args: $err"
        [ "$args" != "--voz -h" ] || [[ $err == *"«-h»"* ]] || dist_fail "$noctila $args: $err"
    done
done
echo "options: ok"
