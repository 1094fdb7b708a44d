#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package: its fields and files, no made-up address in it, and then started under
# Xvfb, through the launcher, to the menu and out again.
#   deb_test.sh BUILD_DIR WORK_DIR [--deb FILE] [--dpkg]
# Without --deb the package is made here by CPack from BUILD_DIR (a sanitizer build only with
# the test's say-so, which is also checked); --deb FILE checks FILE, made from BUILD_DIR.
# Without --dpkg the package is unpacked into a private root and started from there. With
# --dpkg (as root, on a machine where noctila is not installed) it is instead installed with
# dpkg -i, asked its version, started to the menu and removed again.
set -u
. "$(dirname "$0")/lib.sh"
dist_begin "$1" "$2"
shift 2
DEB=""
mode=unpacked
while [ $# -gt 0 ]; do
    case $1 in
    --deb) DEB=$(readlink -f "$2") && shift ;;
    --dpkg) mode=dpkg ;;
    *) dist_fail "unknown option $1" ;;
    esac
    shift
done
VERSION=$(cache_value "$BUILD" CMAKE_PROJECT_VERSION)

if [ -z "$DEB" ]; then
    if [ "$(cache_value "$BUILD" NOCTILA_SANITIZE)" = ON ]; then
        # What a packager would do by mistake is refused, with the way to do it right.
        cpack --config "$BUILD/CPackConfig.cmake" -G DEB -B "$WORK/refused" >"$WORK/refused.log" 2>&1 &&
            dist_fail "cpack packaged a sanitizer build"
        grep -q "sanitizer build" "$WORK/refused.log" || dist_fail "refusal: $(cat "$WORK/refused.log")"
        [ -z "$(ls "$WORK"/refused/*.deb 2>/dev/null)" ] || dist_fail "a refused package was left"
    fi
    # The maintainer is whoever makes the package: from DEBFULLNAME and DEBEMAIL when no
    # contact is set; with neither (and no git to ask) there is no package, not a made-up one.
    sanitized=(-D CPACK_NOCTILA_PACKAGE_SANITIZED=ON)
    (
        unset CPACK_PACKAGE_CONTACT DEBEMAIL DEBFULLNAME
        export GIT_DIR=/nonexistent GIT_CONFIG_GLOBAL=/dev/null GIT_CONFIG_NOSYSTEM=1
        cpack --config "$BUILD/CPackConfig.cmake" -G DEB -B "$WORK/nobody" "${sanitized[@]}"
    ) >"$WORK/nobody.log" 2>&1 && dist_fail "packaged with no maintainer"
    grep -q "Who maintains this package" "$WORK/nobody.log" || dist_fail "no maintainer: $(cat "$WORK/nobody.log")"
    DEBFULLNAME="Ana Prueba" DEBEMAIL=ana@noctila.invalid \
        cpack --config "$BUILD/CPackConfig.cmake" -G DEB -B "$WORK/debemail" "${sanitized[@]}" \
        >"$WORK/debemail.log" 2>&1 || dist_fail "cpack with DEBEMAIL: $(tail -n 5 "$WORK/debemail.log")"
    [ "$(dpkg-deb -f "$WORK"/debemail/*.deb Maintainer)" = "Ana Prueba <ana@noctila.invalid>" ] ||
        dist_fail "maintainer from DEBEMAIL: $(dpkg-deb -f "$WORK"/debemail/*.deb Maintainer)"
    test_package "$BUILD" "$WORK/pkg"
fi
[ "$(dpkg-deb -f "$DEB" Package)" = noctila ] || dist_fail "package name"
[ "$(dpkg-deb -f "$DEB" Version)" = "$VERSION" ] || dist_fail "version $(dpkg-deb -f "$DEB" Version)"
depends=$(dpkg-deb -f "$DEB" Depends)
for lib in libc6 libsdl2 libcups2 libstdc++6 fonts-dejavu-core; do
    [[ $depends == *"$lib"* ]] || dist_fail "Depends lacks $lib: $depends"
done
if [ "$(cache_value "$BUILD" NOCTILA_SANITIZE)" != ON ]; then
    for lib in libasan libubsan; do
        [[ $depends != *"$lib"* ]] || dist_fail "Depends names $lib: $depends"
    done
fi
[ "$(dpkg-deb -f "$DEB" Suggests)" = cups ] || dist_fail "Suggests: $(dpkg-deb -f "$DEB" Suggests)"

install_paths "$BUILD" /usr
contents=$(dpkg-deb -c "$DEB")
for f in "$BINDIR/noctila" "$BINDIR/noctila-hoja" "$LIBEXECDIR/noctila/noctila" "$DATADIR/noctila/leeme.txt" \
         "$MANDIR/man6/noctila.6.gz" "$MANDIR/man1/noctila-hoja.1.gz" \
         /usr/share/applications/noctila.desktop /usr/share/icons/hicolor/256x256/apps/noctila.png \
         "$DOCDIR/copyright" "$DOCDIR/changelog.gz" "$DOCDIR/leeme.txt" /usr/share/lintian/overrides/noctila; do
    grep -q " \.$f\$" <<<"$contents" || dist_fail "not in the package: $f"
done
# The GPL is the system's (the copyright file says where); the plain install's files stay out.
for f in "$DOCDIR/LICENSE" "$DOCDIR/CHANGELOG.md"; do
    grep -q " \.$f\$" <<<"$contents" && dist_fail "in the package: $f"
done
grep -q ' ./usr/share/metainfo/.*\.metainfo\.xml$' <<<"$contents" || dist_fail "no metainfo"

ROOT="$WORK/root"
dpkg-deb -x "$DEB" "$ROOT" || dist_fail "dpkg-deb -x"
dpkg-deb -e "$DEB" "$ROOT/DEBIAN" || dist_fail "dpkg-deb -e"
# Addresses nobody gave are made up: none ships, in a file or a field.
made_up=$(grep -rlE 'example\.(org|com|net)' "$ROOT")
[ -z "$made_up" ] || dist_fail "made-up addresses in: $made_up"
changelog=$(zcat "$ROOT$DOCDIR/changelog.gz")
[[ $changelog == "noctila ($VERSION) unstable; urgency=medium"* ]] || dist_fail "changelog: $changelog"
grep -q "^ -- $(dpkg-deb -f "$DEB" Maintainer)  " <<<"$changelog" || dist_fail "changelog's maintainer"
grep -q '^Files: \*\.chr \*\.pan' "$ROOT$DOCDIR/copyright" || dist_fail "copyright: no Hershey fonts' files"
grep -q 'Dr. A. V. Hershey' "$ROOT$DOCDIR/copyright" || dist_fail "copyright: no Hershey acknowledgement"
rm -rf "$ROOT/DEBIAN"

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
    wait_window || { stop_process $pid; dist_fail "$1: no window: $(cat "$WORK/stderr.txt")"; }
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

if [ $mode = unpacked ]; then
    to_menu "$ROOT$BINDIR/noctila" "$WORK/home"
else
    [ "$(id -u)" -eq 0 ] || dist_fail "--dpkg needs root"
    if dpkg-query -W -f='${Status}' noctila 2>/dev/null | grep -q installed; then
        dist_fail "noctila is installed on this machine already; not touching it"
    fi
    installed=1  # from here on a failure removes it again
    dpkg -i "$DEB" >"$WORK/dpkg.log" 2>&1 || dist_fail "dpkg -i: $(cat "$WORK/dpkg.log")"
    out=$("$BINDIR/noctila" --version | head -n 1)
    to_menu "$BINDIR/noctila" "$WORK/home-installed"
    dpkg -r noctila >>"$WORK/dpkg.log" 2>&1 || dist_fail "dpkg -r: $(cat "$WORK/dpkg.log")"
    installed=0
    [ "$out" = "Noctila $VERSION" ] || dist_fail "installed --version: $out"
    [ ! -e "$BINDIR/noctila" ] && [ ! -e "$DATADIR/noctila" ] || dist_fail "dpkg -r left files"
fi
echo "deb ($mode): ok"
