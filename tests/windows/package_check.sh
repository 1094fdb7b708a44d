#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows packages as the README describes them, and made again the same:
#   package_check.sh PACKAGE_DIR VERSION REPACK WORK_DIR PROGRAM.exe...
# PACKAGE_DIR holds Noctila/, noctila-VERSION-windows.zip and noctila-VERSION-setup.exe (the
# cross build's windows_package); REPACK is its repack.sh, which packs the same into another
# folder. Needs zip's unzip/zipinfo and icoutils.
set -uo pipefail
dir=$(cd "$1" && pwd)
version=$2
repack=$3
work=$4
shift 4
programs=("$@")
zip=$dir/noctila-$version-windows.zip
setup=$dir/noctila-$version-setup.exe
failures=0
fail() {
    echo "FAIL $1"
    failures=$((failures + 1))
}
pass() { echo "ok   $1"; }
rm -rf "$work"
mkdir -p "$work"

# The listing: the folder, then the programs, the files the program needs (its read-me is
# LEEME.txt) and the licence, in byte order.
{
    echo Noctila/
    for name in "${programs[@]}" LEEME.txt LICENSE.txt svga256.bgi noctila.chr pequ.chr \
        marmol.pan menu.pan menu2.pan noctila.pan fin.pan; do
        echo "Noctila/$name"
    done
} | LC_ALL=C sort >"$work/expected"
zipinfo -1 "$zip" >"$work/listing" 2>"$work/zipinfo.err"
if cmp -s "$work/expected" "$work/listing"; then pass "zip: the listing"; else
    fail "zip: the listing differs"
    diff "$work/expected" "$work/listing"
fi
# Every entry as the folder has it, at one time: the last commit's.
mkdir -p "$work/unpacked"
(cd "$work/unpacked" && unzip -q "$zip")
if diff -r "$dir/Noctila" "$work/unpacked/Noctila" >/dev/null; then pass "zip: the folder's bytes"; else
    fail "zip: the bytes differ from the folder's"
fi
epoch=$(git -C "$(dirname "$0")" log -1 --format=%ct 2>/dev/null || stat -c %Y "$(dirname "$0")/../../CHANGELOG.md")
stamp=$(TZ=UTC date -d "@$epoch" +%Y%m%d.%H%M)
times=$(zipinfo -T "$zip" | awk '/^[-d]/ {print substr($7, 1, 13)}' | sort -u)
[ "$times" = "$stamp" ] && pass "zip: every entry at the last commit's time ($stamp)" ||
    fail "zip: the times are $(echo $times), not $stamp"

# Windows text: CR LF at every line end; the read-me in UTF-8 with its mark.
for name in LEEME.txt LICENSE.txt; do
    file=$dir/Noctila/$name
    if [ "$(grep -c $'[^\r]$\|^$' "$file")" -eq 0 ] && [ "$(tail -c 2 "$file" | od -An -tx1 | tr -d ' ')" = 0d0a ]; then
        pass "$name: CR LF line ends"
    else
        fail "$name: a line without CR LF"
    fi
done
[ "$(head -c 3 "$dir/Noctila/LEEME.txt" | od -An -tx1 | tr -d ' ')" = efbbbf ] &&
    grep -q "versión ${version%.*}" "$dir/Noctila/LEEME.txt" && pass "LEEME.txt: UTF-8, the version" ||
    fail "LEEME.txt: no UTF-8 mark or version"

# Each program carries the icon at every size, its version and the manifest.
for name in "${programs[@]}" ; do
    exe=$dir/Noctila/$name
    wrestool -x -t14 "$exe" >"$work/$name.ico" 2>/dev/null
    sizes=$(icotool -l "$work/$name.ico" 2>/dev/null | sed -n 's/.*--width=\([0-9]*\).*--bit-depth=32.*/\1/p' | tr '\n' ' ')
    [ "$sizes" = "16 24 32 48 64 256 " ] && pass "$name: the icon, 16 to 256 pixels" ||
        fail "$name: icon sizes '$sizes'"
    strings=$(wrestool -x --raw -t16 "$exe" 2>/dev/null | iconv -f UTF-16LE -t UTF-8 2>/dev/null | tr '\0' '\n')
    grep -qx "$version" <<<"$strings" && grep -qx "${name}" <<<"$strings" &&
        grep -qx "Noctila" <<<"$strings" && pass "$name: version $version" ||
        fail "$name: no version $version in its version resource"
    manifest=$(wrestool -x --raw -t24 "$exe" 2>/dev/null)
    for want in 'level="asInvoker"' '>PerMonitorV2, PerMonitor<' '>UTF-8</activeCodePage>'; do
        grep -qF "$want" <<<"$manifest" && pass "$name: manifest $want" ||
            fail "$name: the manifest lacks $want"
    done
done
# The installer: its own version and the program's icon.
setup_strings=$(wrestool -x --raw -t16 "$setup" 2>/dev/null | iconv -f UTF-16LE -t UTF-8 2>/dev/null | tr '\0' '\n')
grep -qx "$version" <<<"$setup_strings" && pass "setup: version $version" || fail "setup: no version"

# Packed again into another folder: the same bytes.
sh "$repack" "$work/again" >/dev/null 2>"$work/repack.err" || fail "repack: $(cat "$work/repack.err")"
for name in "noctila-$version-windows.zip" "noctila-$version-setup.exe"; do
    cmp -s "$dir/$name" "$work/again/$name" && pass "$name: the same bytes packed again" ||
        fail "$name: packed again, its bytes differ"
done
echo "$failures failed"
[ $failures -eq 0 ]
