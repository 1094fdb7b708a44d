# SPDX-License-Identifier: GPL-3.0-or-later
# Helpers of the distribution checks: an installed tree read from a build's cache, and the
# real window under Xvfb. Sourced.

dist_fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# cache_value BUILD_DIR NAME: a variable of the build's CMakeCache.txt.
cache_value() { sed -n "s/^$2:[A-Z]*=//p" "$1/CMakeCache.txt"; }

# install_paths BUILD_DIR: sets BINDIR, LIBEXECDIR, DATADIR (absolute, as installed) from the
# build's GNUInstallDirs settings.
install_paths() {
    local prefix d
    prefix=$(cache_value "$1" CMAKE_INSTALL_PREFIX)
    for d in BINDIR LIBEXECDIR DATADIR; do
        local v
        v=$(cache_value "$1" "CMAKE_INSTALL_$d")
        # An empty DATADIR means DATAROOTDIR, whose own default is share.
        [ -z "$v" ] && [ $d = DATADIR ] && v=$(cache_value "$1" CMAKE_INSTALL_DATAROOTDIR)
        [ -z "$v" ] && [ $d = DATADIR ] && v=share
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
    [ -n "$DIST_XVFB_PID" ] && kill "$DIST_XVFB_PID" 2>/dev/null && wait "$DIST_XVFB_PID" 2>/dev/null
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

# wait_gone PID SECONDS: the exit status of PID, or 124 (and PID killed) after SECONDS.
wait_gone() {
    for _ in $(seq 1 $(($2 * 10))); do
        if ! kill -0 "$1" 2>/dev/null; then
            wait "$1"
            return $?
        fi
        sleep 0.1
    done
    kill "$1" 2>/dev/null
    wait "$1" 2>/dev/null
    return 124
}
