#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The one private Wine prefix of a test run: wine_prefix.sh make DIR (a new one, as Wine
# makes it, ~10 s) or wine_prefix.sh remove DIR (its server stopped, the folder removed). The
# tests run with WINEPREFIX=DIR, WINEDEBUG=-all and the sound driver left out; no Mono or
# Gecko is installed (nothing here needs .NET or a browser engine).
set -euo pipefail
action=$1
prefix=$2
WINEPREFIX=$prefix
. "$(dirname "$0")/wine_env.sh"
case $action in
make)
    if [ -d "$prefix" ]; then wineserver -k 2>/dev/null || true; fi
    rm -rf "$prefix"
    wineboot -i >/dev/null 2>&1 || { echo "wineboot -i failed in $prefix" >&2; exit 1; }
    wineserver -w
    [ -f "$prefix/system.reg" ] || { echo "no prefix made in $prefix" >&2; exit 1; }
    echo "prefix made in $prefix"
    ;;
remove)
    wineserver -k 2>/dev/null || true
    rm -rf "$prefix"
    ;;
*)
    echo "usage: wine_prefix.sh make|remove DIR" >&2
    exit 2
    ;;
esac
