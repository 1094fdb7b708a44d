#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The install rules put noctila-hoja in bin/ and its compressed manual page in
# share/man/man1/, and the page reads without a warning.
#   install_test.sh BUILD_DIR
set -eu
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$1" --prefix "$prefix" >/dev/null
test -x "$prefix/bin/noctila-hoja" || { echo "no bin/noctila-hoja"; exit 1; }
test -f "$prefix/share/man/man1/noctila-hoja.1.gz" || { echo "no share/man/man1/noctila-hoja.1.gz"; exit 1; }
page="$prefix/noctila-hoja.1"
zcat "$prefix/share/man/man1/noctila-hoja.1.gz" >"$page"
ASAN_OPTIONS=detect_leaks=0 "$prefix/bin/noctila-hoja" --version | grep -q '^noctila-hoja (Noctila) '
warnings=$(LC_ALL=C.UTF-8 groff -man -ww -z -K utf8 "$page" 2>&1)
[ -z "$warnings" ] || { echo "$warnings"; exit 1; }
# The page and --help name the same options.
for option in --texto --dos --pdf --json --salida --carpeta --papel --estilo --ayuda --version; do
    grep -q -- "$(printf '%s' "$option" | sed 's/-/\\\\-/g')" "$page" ||
        { echo "the manual page lacks $option"; exit 1; }
    ASAN_OPTIONS=detect_leaks=0 "$prefix/bin/noctila-hoja" --help | grep -q -- "$option" ||
        { echo "--help lacks $option"; exit 1; }
done
echo "installed: bin/noctila-hoja, share/man/man1/noctila-hoja.1.gz"
