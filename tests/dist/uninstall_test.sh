#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# make uninstall removes exactly what the last `cmake --install` wrote, and the folders that
# install made once they are empty, whatever ran in between: here a package made by cpack in
# the same build folder, whose staged install rewrites install_manifest.txt with /usr paths.
# The install goes through a relative DESTDIR, which uninstall (run in the build folder) must
# still find.
#   uninstall_test.sh BUILD_DIR WORK_DIR
set -u
. "$(dirname "$0")/lib.sh"
dist_begin "$1" "$2"
PREFIX="$WORK/staged/prefix"
# Someone else's things in the prefix: a file beside ours, and a folder we would also use.
mkdir -p "$PREFIX/share/applications" "$PREFIX/share/man"
echo other >"$PREFIX/share/applications/other.desktop"
before=$(cd "$PREFIX" && find . | sort)

(cd "$WORK" && DESTDIR=staged cmake --install "$BUILD" --prefix /prefix) >"$WORK/install.log" ||
    dist_fail "install failed"
installed=$(cd "$PREFIX" && find . -type f | sort | comm -13 <(echo "$before") -)
[ "$(wc -l <<<"$installed")" -ge 20 ] || dist_fail "installed only: $installed"
test_package "$BUILD" "$WORK/pkg"

cmake --build "$BUILD" --target uninstall >"$WORK/uninstall.log" 2>&1 ||
    dist_fail "uninstall: $(tail -n 5 "$WORK/uninstall.log")"
# Every file it removed was one of that install, and all of them went.
removed=$(sed -n 's/^-- Removing \(.*\)$/\1/p' "$WORK/uninstall.log" | grep -v '^the folder ' | sort)
expected=$(sed "s|^\.|$PREFIX|" <<<"$installed" | sort)
[ "$removed" = "$expected" ] ||
    dist_fail "removed and installed differ: $(diff <(echo "$removed") <(echo "$expected"))"
after=$(cd "$PREFIX" && find . | sort)
[ "$after" = "$before" ] || dist_fail "the prefix was $before"$'\n'"and is $after"
[ "$(cat "$PREFIX/share/applications/other.desktop")" = other ] || dist_fail "other.desktop changed"

# A second uninstall has nothing left to remove, and says so.
cmake --build "$BUILD" --target uninstall >"$WORK/again.log" 2>&1 && dist_fail "a second uninstall succeeded"
grep -q "Nothing to uninstall" "$WORK/again.log" || dist_fail "second uninstall: $(cat "$WORK/again.log")"
[ "$(cd "$PREFIX" && find . | sort)" = "$before" ] || dist_fail "the second uninstall changed the prefix"
echo "uninstall: ok"
