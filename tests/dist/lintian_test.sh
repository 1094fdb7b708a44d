#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The package as Debian's archive checks it: lintian, pedantic and with the informational
# tags, must find no error and no warning (the rest is shown). Not to be run as root, which
# lintian advises against.
#   lintian_test.sh DEB
set -u
. "$(dirname "$0")/lib.sh"
[ -f "${1:-}" ] || dist_fail "usage: lintian_test.sh DEB"
out=$(lintian -I --pedantic "$1" 2>&1)
status=$?
[ -n "$out" ] && echo "$out"
[ $status -eq 0 ] || dist_fail "lintian: status $status"
if grep -q '^[EW]: ' <<<"$out"; then
    dist_fail "lintian found errors or warnings"
fi
echo "lintian: ok"
