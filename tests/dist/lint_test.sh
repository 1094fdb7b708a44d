#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The desktop files, the icons and the manual page as distributions check them.
#   lint_test.sh BUILD_DIR SOURCE_DIR
set -u
BUILD=$1
SOURCE=$2
HERE=$(cd "$(dirname "$0")" && pwd)
. "$HERE/lib.sh"
VERSION=$(cache_value "$BUILD" CMAKE_PROJECT_VERSION)
METAINFO=$(ls "$BUILD"/generated/*.metainfo.xml | head -n 1)
export LC_ALL=C.UTF-8

appstreamcli validate --pedantic --no-net --explain "$METAINFO" || dist_fail "appstreamcli: $METAINFO"
# What packagers and software centres look for, filled in truly; no made-up address.
for binary in noctila noctila-hoja; do
    grep -q "<binary>$binary</binary>" "$METAINFO" || dist_fail "the metainfo does not provide $binary"
done
for control in keyboard pointing; do
    grep -q "<control>$control</control>" "$METAINFO" || dist_fail "the metainfo does not recommend $control"
done
grep -q '<content_rating type="oars-1.1">' "$METAINFO" || dist_fail "no content rating"
grep -qE 'example\.(org|com|net)' "$METAINFO" && dist_fail "a made-up address in $METAINFO"
grep -q "<release version=\"$VERSION\"" "$METAINFO" || dist_fail "no release $VERSION in $METAINFO"
for shot in $(sed -n 's|.*<image>.*/\([^/]*\.png\)</image>.*|\1|p' "$METAINFO"); do
    [ -f "$SOURCE/docs/screenshots/$shot" ] || dist_fail "no docs/screenshots/$shot"
done

DESKTOP="$SOURCE/data/noctila.desktop"
out=$(desktop-file-validate "$DESKTOP" 2>&1) || dist_fail "desktop-file-validate: $out"
[ -z "$out" ] || dist_fail "desktop-file-validate: $out"
grep -q '^Name\[es\]=\|^GenericName\[es\]=' "$DESKTOP" || dist_fail "no Spanish strings"
# SDL names the X11 window class after the executable.
[ "$(sed -n 's/^StartupWMClass=//p' "$DESKTOP")" = noctila ] || dist_fail "StartupWMClass"
grep -q "<launchable type=\"desktop-id\">$(basename "$DESKTOP")</launchable>" "$METAINFO" ||
    dist_fail "the metainfo does not launch $(basename "$DESKTOP")"

# The theme's icons: square at each size, with alpha: clear corners, an opaque middle.
for size in 48 64 128 256; do
    icon="$BUILD/icons/noctila_$size.png"
    [ "$(identify -format '%w %h %[channels]' "$icon")" = "$size $size srgba" ] ||
        dist_fail "$icon: $(identify "$icon")"
    [ "$(convert "$icon" -format '%[fx:p{0,0}.a] %[fx:p{w/2,h/2}.a]' info:)" = "0 1" ] ||
        dist_fail "$icon: corners not clear or middle not opaque"
done
grep -q "WINDOW_ICON_RGBA\[$((64 * 64 * 4))\]" "$BUILD/icons/window_icon.inc" || dist_fail "window icon"

# The manual pages: lint-clean, of this version and its release date in CHANGELOG.md, not
# hyphenated (by English rules), each naming the other.
date=$(sed -n "s/^## \[$VERSION\] - \([0-9-]*\)\$/\1/p" "$SOURCE/CHANGELOG.md")
[ -n "$date" ] || dist_fail "CHANGELOG.md has no release $VERSION"
while read -r page name other; do
    MAN="$BUILD/generated/$page"
    out=$(mandoc -Tlint -W warning "$MAN" 2>&1) || dist_fail "mandoc: $out"
    [ -z "$out" ] || dist_fail "mandoc: $out"
    lexgrog "$MAN" | grep -q "$name" || dist_fail "lexgrog: $(lexgrog "$MAN")"
    out=$(MANWIDTH=80 man --warnings -E UTF-8 -l "$MAN" 2>&1 >/dev/null)
    [ -z "$out" ] || dist_fail "man: $out"
    grep -q "^\.TH [A-Z-]* [16] $date \"Noctila $VERSION\"" "$MAN" || dist_fail "$page: $(grep '^\.TH' "$MAN")"
    # Narrow, so that a hyphenating viewer would have to break words.
    text=$(MANWIDTH=40 man -E UTF-8 -l "$MAN" 2>/dev/null)
    grep -q '[[:alpha:]]‐$' <<<"$text" && dist_fail "$page is hyphenated: $(grep '[[:alpha:]]‐$' <<<"$text" | head -n 3)"
    sed -n '/^\.SH VÉASE TAMBIÉN/,/^\.SH/p' "$MAN" | grep -q "^\.BR $other" ||
        dist_fail "$page does not name $other under VÉASE TAMBIÉN"
    zcat "$MAN.gz" | cmp -s - "$MAN" || dist_fail "the compressed $page is stale"
done <<'PAGES'
noctila.6 noctila\s-\sgenerador\sde\spersonajes noctila\\-hoja\s(1)
noctila-hoja.1 noctila-hoja\s-\shojas\sde\spersonaje noctila\s(6)
PAGES
grep -q 'NOCTILA_PRINTER_TIMEOUT_MS' "$BUILD/generated/noctila.6" || dist_fail "noctila.6 lacks NOCTILA_PRINTER_TIMEOUT_MS"
sed -n '/^\.SH FICHEROS/,/^\.SH/p' "$BUILD/generated/noctila.6" | grep -q 'window\.conf' ||
    dist_fail "noctila.6 lists no window.conf among its files"
grep -q '/usr/share/doc/noctila/leeme' "$BUILD/generated/noctila.6" && dist_fail "noctila.6 hard-codes the read-me's path"
echo "lint: ok"
