#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package: made by CPack with computed dependencies, unpacked into a private root
# and started from there under Xvfb, through the launcher, to the menu and out again.
#   deb_test.sh BUILD_DIR WORK_DIR [--dpkg]
# With --dpkg (as root, on a machine where noctila is not installed) it is also installed
# with dpkg -i, asked its version, started to the menu and removed again.
set -u
BUILD=$(cd "$1" && pwd)
WORK=$2
HERE=$(cd "$(dirname "$0")" && pwd)
. "$HERE/lib.sh"
rm -rf "$WORK"
mkdir -p "$WORK"
WORK=$(cd "$WORK" && pwd)
VERSION=$(cache_value "$BUILD" CMAKE_PROJECT_VERSION)

cpack --config "$BUILD/CPackConfig.cmake" -G DEB -B "$WORK/pkg" >"$WORK/cpack.log" 2>&1 ||
    dist_fail "cpack: $(tail -n 20 "$WORK/cpack.log")"
DEB=$(ls "$WORK"/pkg/*.deb 2>/dev/null | head -n 1)
[ -n "$DEB" ] || dist_fail "no .deb made"
[ "$(dpkg-deb -f "$DEB" Package)" = noctila ] || dist_fail "package name"
[ "$(dpkg-deb -f "$DEB" Version)" = "$VERSION" ] || dist_fail "version $(dpkg-deb -f "$DEB" Version)"
depends=$(dpkg-deb -f "$DEB" Depends)
for lib in libc6 libsdl2 libcups2 libstdc++6; do
    [[ $depends == *"$lib"* ]] || dist_fail "Depends lacks $lib: $depends"
done
contents=$(dpkg-deb -c "$DEB")
for f in ./usr/bin/noctila ./usr/bin/noctila-hoja ./usr/share/noctila/leeme.txt ./usr/share/man/man6/noctila.6.gz \
         ./usr/share/applications/noctila.desktop ./usr/share/icons/hicolor/256x256/apps/noctila.png \
         ./usr/share/doc/noctila/LICENSE ./usr/share/doc/noctila/leeme.txt; do
    grep -q " $f\$" <<<"$contents" || dist_fail "not in the package: $f"
done
grep -q ' ./usr/share/metainfo/.*\.metainfo\.xml$' <<<"$contents" || dist_fail "no metainfo"

ROOT="$WORK/root"
dpkg-deb -x "$DEB" "$ROOT" || dist_fail "dpkg-deb -x"
export SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0
export NOCTILA_VOZ=0  # silent, whatever screen reader the desktop runs
unset XDG_DATA_HOME
installed=0
cleanup() {
    stop_xvfb
    [ $installed -eq 1 ] && dpkg -r noctila >/dev/null 2>&1
    return 0
}
start_xvfb
trap cleanup EXIT

# to_menu LAUNCHER HOME: starts it, checks the window, waits out the title and the credits,
# quits from the menu (Esc, then "S"): status 1 and a game folder of nine files.
to_menu() {
    local pid class icon status
    mkdir -p "$2"
    (cd "$WORK" && HOME=$2 exec "$1" 2>"$WORK/stderr.txt") &
    pid=$!
    wait_window || { kill $pid; dist_fail "$1: no window: $(cat "$WORK/stderr.txt")"; }
    class=$(xprop -id "$WINDOW" WM_CLASS)
    [[ $class == *'"noctila"'* ]] || dist_fail "window class: $class"
    icon=$(xprop -id "$WINDOW" -notype 32c _NET_WM_ICON | head -c 200)
    [[ $icon == *"= 64, 64,"* ]] || dist_fail "window icon: $icon"
    sleep "${DIST_CREDITS_WAIT:-9.5}"
    import -window root "$WORK/menu.png" 2>/dev/null
    xdotool key --window "$WINDOW" --delay 120 Escape s
    wait_gone $pid 15
    status=$?
    [ "$status" -eq 1 ] || dist_fail "$1: status $status after quitting from the menu: $(cat "$WORK/stderr.txt")"
    [ "$(ls "$2/.local/share/noctila" | wc -l)" -eq 9 ] || dist_fail "game folder: $(ls "$2/.local/share/noctila")"
}
to_menu "$ROOT/usr/bin/noctila" "$WORK/home"

if [ "${3:-}" = --dpkg ]; then
    [ "$(id -u)" -eq 0 ] || dist_fail "--dpkg needs root"
    if dpkg-query -W -f='${Status}' noctila 2>/dev/null | grep -q installed; then
        dist_fail "noctila is installed on this machine already; not touching it"
    fi
    installed=1  # from here on a failure removes it again
    dpkg -i "$DEB" >"$WORK/dpkg.log" 2>&1 || dist_fail "dpkg -i: $(cat "$WORK/dpkg.log")"
    out=$(/usr/bin/noctila --version | head -n 1)
    to_menu /usr/bin/noctila "$WORK/home-installed"
    dpkg -r noctila >>"$WORK/dpkg.log" 2>&1 || dist_fail "dpkg -r: $(cat "$WORK/dpkg.log")"
    installed=0
    [ "$out" = "Noctila $VERSION" ] || dist_fail "installed --version: $out"
    [ ! -e /usr/bin/noctila ] && [ ! -e /usr/share/noctila ] || dist_fail "dpkg -r left files"
fi
echo "deb: ok"
