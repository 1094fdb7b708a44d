#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package: made by CPack with computed dependencies, unpacked into a private root
# and started from there under Xvfb, through the launcher, to the menu and out again.
#   deb_test.sh BUILD_DIR WORK_DIR [--dpkg]
# With --dpkg (as root, on a machine where noctila is not installed) it is also installed
# with dpkg -i, asked its version and removed again.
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
for f in ./usr/bin/noctila ./usr/share/noctila/leeme.txt ./usr/share/man/man6/noctila.6.gz \
         ./usr/share/applications/noctila.desktop ./usr/share/icons/hicolor/256x256/apps/noctila.png \
         ./usr/share/doc/noctila/LICENSE ./usr/share/doc/noctila/leeme.txt; do
    grep -q " $f\$" <<<"$contents" || dist_fail "not in the package: $f"
done
grep -q ' ./usr/share/metainfo/.*\.metainfo\.xml$' <<<"$contents" || dist_fail "no metainfo"

ROOT="$WORK/root"
dpkg-deb -x "$DEB" "$ROOT" || dist_fail "dpkg-deb -x"
export HOME="$WORK/home" SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0
unset XDG_DATA_HOME
mkdir -p "$HOME"
start_xvfb
trap stop_xvfb EXIT
(cd "$WORK" && exec "$ROOT/usr/bin/noctila" 2>"$WORK/stderr.txt") &
pid=$!
wait_window || { kill $pid; dist_fail "no window: $(cat "$WORK/stderr.txt")"; }
class=$(xprop -id "$WINDOW" WM_CLASS)
[[ $class == *'"noctila"'* ]] || dist_fail "window class: $class"
icon=$(xprop -id "$WINDOW" -notype 32c _NET_WM_ICON | head -c 200)
[[ $icon == *"= 64, 64,"* ]] || dist_fail "window icon: $icon"
sleep "${DIST_CREDITS_WAIT:-9.5}"  # the title and the credits
import -window root "$WORK/menu.png" 2>/dev/null
xdotool key --window "$WINDOW" --delay 120 Escape s
wait_gone $pid 15
status=$?
[ "$status" -eq 1 ] || dist_fail "status $status after quitting from the menu: $(cat "$WORK/stderr.txt")"
[ "$(ls "$HOME/.local/share/noctila" | wc -l)" -eq 9 ] || dist_fail "game folder: $(ls "$HOME/.local/share/noctila")"

if [ "${3:-}" = --dpkg ]; then
    [ "$(id -u)" -eq 0 ] || dist_fail "--dpkg needs root"
    if dpkg-query -W -f='${Status}' noctila 2>/dev/null | grep -q installed; then
        dist_fail "noctila is installed on this machine already; not touching it"
    fi
    dpkg -i "$DEB" >"$WORK/dpkg.log" 2>&1 || dist_fail "dpkg -i: $(cat "$WORK/dpkg.log")"
    out=$(/usr/bin/noctila --version | head -n 1)
    dpkg -r noctila >>"$WORK/dpkg.log" 2>&1 || dist_fail "dpkg -r: $(cat "$WORK/dpkg.log")"
    [ "$out" = "Noctila $VERSION" ] || dist_fail "installed --version: $out"
    [ ! -e /usr/bin/noctila ] && [ ! -e /usr/share/noctila ] || dist_fail "dpkg -r left files"
fi
echo "deb: ok"
