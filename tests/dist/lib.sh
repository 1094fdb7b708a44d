# SPDX-License-Identifier: GPL-3.0-or-later
# Helpers of the distribution checks: their common start, an installed tree read from a
# build's cache, the real window under Xvfb, and stopping what they started. Sourced.

dist_fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# dist_begin BUILD_DIR WORK_DIR: BUILD, the build's absolute path; WORK, a fresh empty folder.
dist_begin() {
    BUILD=$(cd "$1" && pwd) || dist_fail "no build folder $1"
    rm -rf "$2"
    mkdir -p "$2"
    WORK=$(cd "$2" && pwd)
}

# The maintainer of the packages the tests make: nobody's real address.
DIST_TEST_CONTACT="Noctila tests <tests@noctila.invalid>"

# test_package BUILD_DIR OUT_DIR: the .deb of the build in OUT_DIR, its path in DEB. A
# sanitizer build is packaged too, as only a test may.
test_package() {
    cpack --config "$1/CPackConfig.cmake" -G DEB -B "$2" -D CPACK_PACKAGE_CONTACT="$DIST_TEST_CONTACT" \
        -D CPACK_NOCTILA_PACKAGE_SANITIZED=ON >"$2.cpack.log" 2>&1 ||
        dist_fail "cpack: $(tail -n 20 "$2.cpack.log")"
    DEB=$(ls "$2"/*.deb 2>/dev/null | head -n 1)
    [ -n "$DEB" ] || dist_fail "no .deb made"
}

# cache_value BUILD_DIR NAME: a variable of the build's CMakeCache.txt.
cache_value() { sed -n "s/^$2:[A-Z]*=//p" "$1/CMakeCache.txt"; }

# install_paths BUILD_DIR [PREFIX]: sets BINDIR, LIBEXECDIR, DATADIR (absolute, as installed)
# from the build's GNUInstallDirs settings, under its CMAKE_INSTALL_PREFIX or PREFIX.
install_paths() {
    local prefix d
    prefix=${2:-$(cache_value "$1" CMAKE_INSTALL_PREFIX)}
    for d in BINDIR LIBEXECDIR DATADIR DOCDIR MANDIR; do
        local v
        v=$(cache_value "$1" "CMAKE_INSTALL_$d")
        # An empty DATADIR means DATAROOTDIR, whose own default is share.
        [ -z "$v" ] && [ $d = DATADIR ] && v=$(cache_value "$1" CMAKE_INSTALL_DATAROOTDIR)
        [ -z "$v" ] && [ $d = DATADIR ] && v=share
        [ -z "$v" ] && [ $d = DOCDIR ] && v=share/doc/noctila
        [ -z "$v" ] && [ $d = MANDIR ] && v=share/man
        case $v in /*) ;; *) v="$prefix/$v" ;; esac
        eval "$d=\$v"
    done
}

DIST_XVFB_PID=""
# start_xvfb: an X server on a display it picks itself (-displayfd), so parallel runs never
# share one.
start_xvfb() {
    local number_file n
    number_file=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$number_file" >/dev/null 2>&1 &
    DIST_XVFB_PID=$!
    for _ in $(seq 1 100); do
        n=$(cat "$number_file")
        [ -n "$n" ] && break
        kill -0 "$DIST_XVFB_PID" 2>/dev/null || break
        sleep 0.1
    done
    rm -f "$number_file"
    [ -n "$n" ] || dist_fail "Xvfb would not start"
    export DISPLAY=":$n"
    for _ in $(seq 1 50); do
        xdpyinfo >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    dist_fail "Xvfb :$n does not answer"
}
stop_xvfb() {
    [ -n "$DIST_XVFB_PID" ] && stop_process "$DIST_XVFB_PID"
    DIST_XVFB_PID=""
}

# wait_window: the program's window id in WINDOW, within 15 s.
wait_window() {
    WINDOW=""
    for _ in $(seq 1 150); do
        WINDOW=$(xdotool search --name '^Noctila$' 2>/dev/null | head -n 1)
        [ -n "$WINDOW" ] && return 0
        sleep 0.1
    done
    return 1
}

# wait_gone PID SECONDS: the exit status of PID (a child of this shell), or 124 after SECONDS,
# when it is stopped.
wait_gone() {
    for _ in $(seq 1 $(($2 * 10))); do
        if ! kill -0 "$1" 2>/dev/null; then
            wait "$1"
            return $?
        fi
        sleep 0.1
    done
    stop_process "$1"
    return 124
}

# stop_process PID: ends a child of this shell and waits for it; one that ignores the request
# for 5 s is killed.
stop_process() {
    kill "$1" 2>/dev/null || { wait "$1" 2>/dev/null; return 0; }
    for _ in $(seq 1 50); do
        kill -0 "$1" 2>/dev/null || break
        sleep 0.1
    done
    kill -KILL "$1" 2>/dev/null
    wait "$1" 2>/dev/null
    return 0
}
