#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# noctila-hoja.exe under Wine against the Linux noctila-hoja, byte for byte, on the desktop
# program's own save:
#   hoja_compare.sh LINUX_HOJA WINDOWS_HOJA SAVES_DIR WORK_DIR
# SAVES_DIR holds pj001.dat and hoja.txt as the desktop program wrote them (desktop_session).
set -uo pipefail
linux=$1
windows=$2
saves=$3
work=$4
. "$(dirname "$0")/wine_env.sh"
rm -rf "$work"
mkdir -p "$work/saves"
cp "$saves/pj001.dat" "$work/saves/pj001.dat"
cp "$saves/pj001.dat" "$work/saves/PJ004.DAT"  # a slot named as on DOS
cd "$work/saves"
failures=0
fail() {
    echo "FAIL $1"
    failures=$((failures + 1))
}
pass() { echo "ok   $1"; }
same() {  # same NAME FILE_A FILE_B
    if cmp -s "$2" "$3"; then pass "$1"; else
        fail "$1: $2 and $3 differ"
        cmp "$2" "$3" | head -n 3
    fi
}

# Every slot of the folder, in slot order, in each format; one named in another letter case.
for format in --texto --dos --json; do
    "$linux" "$format" >"../linux$format" 2>"../linux$format.err"
    linux_status=$?
    wine "$windows" "$format" >"../windows$format" 2>"../windows$format.err"
    windows_status=$?
    [ -s "../linux$format" ] || fail "$format: the Linux program wrote nothing"
    same "$format: every slot" "../linux$format" "../windows$format"
    [ $linux_status -eq $windows_status ] && pass "$format: status $windows_status" ||
        fail "$format: status $windows_status, on Linux $linux_status"
done
"$linux" --json pj004.dat >../linux-one.json
wine "$windows" --json pj004.dat >../windows-one.json
same "--json pj004.dat (PJ004.DAT on disk)" ../linux-one.json ../windows-one.json
# The DOS page is the program's own file.
wine "$windows" --dos pj001.dat >../windows-one.dos
same "--dos: the desktop program's sheet" "$saves/hoja.txt" ../windows-one.dos
# Written to a file through the one writer, with \ in the path, replacing an older one.
mkdir -p out
echo old >out/hoja.txt
wine "$windows" --texto pj001.dat -o 'out\hoja.txt' >/dev/null 2>../windows-o.err
"$linux" --texto pj001.dat >../linux-one.txt
same "-o out\\hoja.txt" ../linux-one.txt out/hoja.txt
[ -z "$(ls -A out | grep -v '^hoja.txt$')" ] && pass "-o: no temporary file left" ||
    fail "-o: left $(ls -A out)"
# The program's own files are refused as the output, with either separator, also a slot
# not saved yet.
for name in '.\pj001.dat' 'out\..\PJ004.DAT' '.\pj002.dat' 'out\..\PJ003.DAT'; do
    before=$(md5sum <PJ004.DAT)
    wine "$windows" --texto pj001.dat -o "$name" >/dev/null 2>../refused.err
    status=$?
    after=$(md5sum <PJ004.DAT)
    if [ $status -eq 1 ] && grep -q "no se puede escribir" ../refused.err &&
        cmp -s pj001.dat "$saves/pj001.dat"; then pass "-o $name refused"; else
        fail "-o $name: status $status, $(cat ../refused.err)"
    fi
    [ "$before" = "$after" ] || fail "-o $name: PJ004.DAT changed"
    [ -z "$(ls | grep -i '^pj00[23]')" ] || fail "-o $name: made $(ls | grep -i '^pj00[23]')"
done
# A device name is the device, never a file made beside the saves.
for name in NUL nul.txt; do
    wine "$windows" --texto pj001.dat -o "$name" >/dev/null 2>../device.err
    status=$?
    if [ $status -eq 0 ] && [ -z "$(ls | grep -i '^nul')" ]; then pass "-o $name: the device"; else
        fail "-o $name: status $status, $(ls | grep -i '^nul') $(cat ../device.err)"
    fi
done
# A name with accents on the command line reaches the program in UTF-8 (the manifest's code
# page), as on Linux.
mkdir -p acentos
cp pj001.dat "acentos/Álvaro.dat"
(cd acentos && "$linux" --json "Álvaro.dat" >../../linux-accents.json &&
    wine "$windows" --json "Álvaro.dat" -o "Ñame.json" 2>../../accents.err)
same "--json Álvaro.dat -o Ñame.json" ../linux-accents.json "acentos/Ñame.json"
# No PDF on Windows: said, status 1, nothing made.
wine "$windows" --pdf -o hoja.pdf >/dev/null 2>../pdf.err
status=$?
if [ $status -eq 1 ] && grep -q "no escribe PDF" ../pdf.err && [ ! -e hoja.pdf ]; then
    pass "--pdf: refused with its message"
else
    fail "--pdf: status $status, $(cat ../pdf.err)"
fi
echo "$failures failed"
[ $failures -eq 0 ]
