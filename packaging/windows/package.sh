#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows packages (the cross build's windows_package target):
#   package.sh OUT_DIR VERSION ICON LEEME LICENSE NSI SHORTCUT FILE... -- PROGRAM.exe...
# lays out OUT_DIR/Noctila/ (the programs, the files the program needs, LEEME.txt and
# LICENSE.txt as Windows text) and packs it as OUT_DIR/noctila-VERSION-windows.zip and
# OUT_DIR/noctila-VERSION-setup.exe. The same sources give the same bytes: every time is
# SOURCE_DATE_EPOCH, unless given the time of the last commit (as scripts/deb takes it), and
# the entries are sorted.
set -euo pipefail
out=$1 version=$2 icon=$3 leeme=$4 license=$5 nsi=$6 shortcut=$7
shift 7
files=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do
    files+=("$1")
    shift
done
[ $# -gt 0 ] && shift
programs=("$@")
[ ${#programs[@]} -gt 0 ] || { echo "package.sh: no programs" >&2; exit 2; }

source_dir=$(cd "$(dirname "$0")/../.." && pwd)
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    SOURCE_DATE_EPOCH=$(git -C "$source_dir" log -1 --format=%ct 2>/dev/null || true)
    [ -n "$SOURCE_DATE_EPOCH" ] || SOURCE_DATE_EPOCH=$(stat -c %Y "$source_dir/CHANGELOG.md")
fi
export SOURCE_DATE_EPOCH

folder=$out/Noctila
work=$out/package-work
rm -rf "$folder" "$work"
mkdir -p "$folder" "$work"
cp "${programs[@]}" "$folder/"
# The program's leeme.txt (cp437, for the program to find) and the player's LEEME.txt would
# be one file on Windows, whose names ignore letter case: the player's read-me stands for
# both (the program only looks for it).
for f in "${files[@]}"; do
    case "$(basename "$f" | tr '[:upper:]' '[:lower:]')" in
    leeme.txt | license.txt) ;;
    *) cp "$f" "$folder/" ;;
    esac
done
# Windows text: CR LF line ends; the read-me in UTF-8 with the mark Notepad knows it by.
{
    printf '\xEF\xBB\xBF'
    sed 's/\r*$/\r/' "$leeme"
} >"$folder/LEEME.txt"
sed 's/\r*$/\r/' "$license" >"$folder/LICENSE.txt"
chmod 0755 "$folder"
chmod 0644 "$folder"/*
find "$folder" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +

# The archive: the folder first, then its files in byte order; no extra fields (owners,
# times in Unix form), the times as UTC.
zip=$out/noctila-$version-windows.zip
rm -f "$zip" "$work/archive.zip"
(cd "$out" && find Noctila | LC_ALL=C sort | TZ=UTC zip -X -9 -q -@ "$work/archive.zip")
mv "$work/archive.zip" "$zip"

# The installer: what it puts in the folder and what its uninstaller removes, by name.
size_kb=0
: >"$work/files.nsh"
: >"$work/remove.nsh"
while IFS= read -r name; do
    printf 'File "%s/%s"\n' "$folder" "$name" >>"$work/files.nsh"
    printf 'Delete "$INSTDIR\\%s"\n' "$name" >>"$work/remove.nsh"
    size_kb=$((size_kb + ($(stat -c %s "$folder/$name") + 1023) / 1024))
done < <(cd "$folder" && ls | LC_ALL=C sort)
setup=$out/noctila-$version-setup.exe
makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DVERSION4="$version.0" \
    -DSTAGE="$folder" -DICON="$icon" -DOUTFILE="$work/setup.exe" -DFILES="$work/files.nsh" \
    -DREMOVE="$work/remove.nsh" -DSHORTCUT="$shortcut" -DSIZE_KB="$size_kb" "$nsi" >"$work/makensis.log" ||
    { cat "$work/makensis.log" >&2; exit 1; }
touch -d "@$SOURCE_DATE_EPOCH" "$work/setup.exe" "$zip"
mv "$work/setup.exe" "$setup"
rm -rf "$work"
echo "package.sh: $zip, $setup"
