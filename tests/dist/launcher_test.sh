#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The launcher as installed by BUILD_DIR (whatever its install paths), through DESTDIR:
#   launcher_test.sh BUILD_DIR WORK_DIR
# The program is swapped for a stub that notes where it ran, so no window is needed; what is
# tested is the game folder: first copy, upgrades of untouched copies, the player's own
# files left alone, the refusal without HOME; and the uninstall target.
set -u
. "$(dirname "$0")/lib.sh"
dist_begin "$1" "$2"
ROOT="$WORK/root"
DESTDIR="$ROOT" cmake --install "$BUILD" >"$WORK/install.log" || dist_fail "install failed"
install_paths "$BUILD"
LAUNCHER="$ROOT$BINDIR/noctila"
PROGRAM="$ROOT$LIBEXECDIR/noctila/noctila"
SHIPPED="$ROOT$DATADIR/noctila"
for f in "$LAUNCHER" "$PROGRAM" "$SHIPPED/menu.pan" "$SHIPPED/leeme.txt" "$SHIPPED/texts.sh"; do
    [ -f "$f" ] || dist_fail "not installed: $f"
done
cat >"$PROGRAM" <<'STUB'
#!/bin/sh
pwd >"$STUB_LOG"
echo "$#" >>"$STUB_LOG"
exit 1
STUB
chmod +x "$PROGRAM"
export STUB_LOG="$WORK/stub.log"
export HOME="$WORK/home"
unset XDG_DATA_HOME
GAME="$HOME/.local/share/noctila"
ART="svga256.bgi noctila.chr pequ.chr marmol.pan menu.pan menu2.pan noctila.pan fin.pan leeme.txt"

start() {
    rm -f "$STUB_LOG"
    "$LAUNCHER" "$@" 2>"$WORK/stderr.txt"
    status=$?
    [ "$status" -eq 1 ] || dist_fail "status $status: $(cat "$WORK/stderr.txt")"
    [ "$(head -n 1 "$STUB_LOG")" = "$GAME" ] || dist_fail "the program ran in $(cat "$STUB_LOG")"
}
same() { cmp -s "$1" "$2"; }

# First start: the nine files copied, and recorded.
start
# --voz is the game's own option: the game still runs in its folder, and is given it.
start --voz
[ "$(sed -n 2p "$STUB_LOG")" = 1 ] || dist_fail "--voz did not reach the program"
for f in $ART; do
    same "$GAME/$f" "$SHIPPED/$f" || dist_fail "not copied: $f"
done
[ "$(ls "$GAME" | wc -l)" -eq 9 ] || dist_fail "game folder: $(ls "$GAME")"
[ "$(wc -l <"$GAME/.noctila-copiados")" -eq 9 ] || dist_fail "record: $(cat "$GAME/.noctila-copiados")"

# The player's own things: a changed picture, a DOS release's font in capitals instead of
# ours, and a save file.
printf 'mine' >>"$GAME/fin.pan"
cp "$GAME/fin.pan" "$WORK/player_fin.pan"
rm "$GAME/pequ.chr"
printf 'DOS font' >"$GAME/PEQU.CHR"
printf 'save' >"$GAME/pj001.dat"

# An upgrade ships new artwork: every shipped file changes.
for f in $ART; do
    printf 'new' >>"$SHIPPED/$f"
done
start
for f in svga256.bgi noctila.chr marmol.pan menu.pan menu2.pan noctila.pan leeme.txt; do
    same "$GAME/$f" "$SHIPPED/$f" || dist_fail "the upgrade did not reach $f"
done
same "$GAME/fin.pan" "$WORK/player_fin.pan" || dist_fail "the player's changed fin.pan was replaced"
[ ! -e "$GAME/pequ.chr" ] || dist_fail "pequ.chr was put back beside the player's PEQU.CHR"
[ "$(cat "$GAME/PEQU.CHR")" = "DOS font" ] || dist_fail "the player's PEQU.CHR changed"
[ "$(cat "$GAME/pj001.dat")" = "save" ] || dist_fail "the save file changed"

# A second upgrade still leaves the player's files alone, and a file they deleted comes back.
for f in $ART; do
    printf 'newer' >>"$SHIPPED/$f"
done
rm "$GAME/menu.pan"
start
same "$GAME/fin.pan" "$WORK/player_fin.pan" || dist_fail "fin.pan replaced on the second upgrade"
same "$GAME/menu.pan" "$SHIPPED/menu.pan" || dist_fail "a deleted menu.pan was not copied again"
same "$GAME/noctila.pan" "$SHIPPED/noctila.pan" || dist_fail "the second upgrade missed noctila.pan"
leftovers() { find "$GAME" -maxdepth 1 -name '.*' ! -name .noctila-copiados ! -name '*.tmp'; }
[ -z "$(leftovers)" ] || dist_fail "temporary files left: $(leftovers)"

# A new shipped file of the same size as the old one still replaces an untouched copy: the
# checksum tells, not the size.
printf 'XXXX' | dd of="$SHIPPED/menu2.pan" bs=1 seek=100 conv=notrunc status=none
start
same "$GAME/menu2.pan" "$SHIPPED/menu2.pan" || dist_fail "a same-size new menu2.pan did not reach the game"

# Links planted at names the launcher might write (its old fixed temporaries, the record)
# are never written through; a name holding a line end does not pass for a missing picture;
# a link to nowhere in a picture's place is left alone, and the program still starts.
rm "$GAME/marmol.pan" "$GAME/.noctila-copiados"
ln -s "$WORK/victim-record" "$GAME/.noctila-copiados"
ln -s "$WORK/victim-tmp" "$GAME/.noctila-copiados.tmp"
ln -s "$WORK/victim-pan" "$GAME/.marmol.pan.tmp"
printf 'x' >"$GAME/x
marmol.pan"
rm "$GAME/fin.pan"
ln -s "$WORK/nowhere" "$GAME/fin.pan"
start
same "$GAME/marmol.pan" "$SHIPPED/marmol.pan" || dist_fail "a missing marmol.pan hidden by a name with a line end"
for victim in victim-record victim-tmp victim-pan nowhere; do
    [ ! -e "$WORK/$victim" ] || dist_fail "written through a planted link: $victim"
done
[ -f "$GAME/.noctila-copiados" ] && [ ! -L "$GAME/.noctila-copiados" ] ||
    dist_fail "the record is not a file of its own"
grep -q '  marmol.pan$' "$GAME/.noctila-copiados" || dist_fail "record: $(cat "$GAME/.noctila-copiados")"
[ -L "$GAME/fin.pan" ] || dist_fail "the link in fin.pan's place was replaced"
[ -z "$(leftovers)" ] || dist_fail "temporary files left: $(leftovers)"
rm "$GAME/fin.pan" "$GAME/.noctila-copiados.tmp" "$GAME/.marmol.pan.tmp" "$GAME/x
marmol.pan"
# New files are made as the umask says.
(umask 077 && rm "$GAME/menu.pan" && "$LAUNCHER" 2>"$WORK/stderr.txt") || [ $? -eq 1 ] ||
    dist_fail "umask 077: $(cat "$WORK/stderr.txt")"
[ "$(stat -c %a "$GAME/menu.pan")" = 600 ] || dist_fail "menu.pan made $(stat -c %a "$GAME/menu.pan")"
start

# XDG_DATA_HOME moves the game folder.
export XDG_DATA_HOME="$WORK/xdg"
GAME="$XDG_DATA_HOME/noctila"
start
same "$GAME/menu.pan" "$SHIPPED/menu.pan" || dist_fail "nothing copied under XDG_DATA_HOME"

# Without a usable HOME (unset, empty or relative) and without XDG_DATA_HOME (or with a
# relative one, which does not count): a refusal that says which, nothing made.
while read -r home xdg says; do
    rm -f "$STUB_LOG"
    (
        cd "$WORK" || exit 9
        if [ "$xdg" = - ]; then unset XDG_DATA_HOME; else export XDG_DATA_HOME=$xdg; fi
        case $home in
        -) unset HOME ;;
        \"\") HOME="" ;;
        *) HOME=$home ;;
        esac
        exec "$LAUNCHER"
    ) 2>"$WORK/stderr.txt"
    status=$?
    [ "$status" -eq 1 ] || dist_fail "HOME $home: status $status"
    grep -qF "$says" "$WORK/stderr.txt" || dist_fail "HOME $home: $(cat "$WORK/stderr.txt")"
    [ ! -e "$STUB_LOG" ] || dist_fail "HOME $home: the program was started"
    for relative in .local casa datos; do
        [ ! -e "$WORK/$relative" ] || dist_fail "HOME $home: a relative $relative was made"
    done
done <<'CASES'
- - HOME no está definida
"" - HOME no está definida
casa - HOME («casa») no es una ruta absoluta
casa datos HOME («casa») no es una ruta absoluta
CASES
[ ! -e /.local/share/noctila ] || dist_fail "/.local/share/noctila exists"
# A game folder that cannot be made: the launcher says so itself, in Spanish, and nothing
# else is said.
printf 'a file' >"$WORK/not-a-folder"
rm -f "$STUB_LOG"
XDG_DATA_HOME="$WORK/not-a-folder" "$LAUNCHER" 2>"$WORK/stderr.txt"
status=$?
[ "$status" -eq 1 ] || dist_fail "no folder: status $status"
[ "$(cat "$WORK/stderr.txt")" = "noctila: no se puede crear la carpeta del juego «$WORK/not-a-folder/noctila»." ] ||
    dist_fail "no folder: $(cat "$WORK/stderr.txt")"
[ ! -e "$STUB_LOG" ] || dist_fail "no folder: the program was started"
# The messages are the catalogue's: with the made-up language's texts (every letter an x) in
# place of the installed ones, no other word is left in them but the names they give.
cp "$BUILD/generated/texts/pseudo_texts.sh" "$SHIPPED/texts.sh"
for refusal in "unset HOME" "export HOME=casa" "export XDG_DATA_HOME=$WORK/not-a-folder"; do
    (
        unset XDG_DATA_HOME
        eval "$refusal"
        exec "$LAUNCHER"
    ) 2>"$WORK/stderr.txt"
    said=$(sed -e 's/^noctila: //' -e 's/«[^»]*»//g' "$WORK/stderr.txt" | tr -d xX)
    [ -n "$(cat "$WORK/stderr.txt")" ] || dist_fail "$refusal: nothing said"
    if printf '%s' "$said" | LC_ALL=C.UTF-8 grep -q '[[:alpha:]]'; then
        dist_fail "$refusal: a word not from the catalogue: $(cat "$WORK/stderr.txt")"
    fi
done
cp "$BUILD/generated/texts/texts.sh" "$SHIPPED/texts.sh"
# make uninstall takes away every file of that install, and the folders it made: all of ROOT.
cmake --build "$BUILD" --target uninstall >"$WORK/uninstall.log" ||
    dist_fail "uninstall: $(tail -n 5 "$WORK/uninstall.log")"
[ ! -e "$ROOT" ] || dist_fail "uninstall left: $(find "$ROOT")"
echo "launcher: ok"
