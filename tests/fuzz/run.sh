#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer and AddressSanitizer and runs each for a
# bounded time.   run.sh SOURCE_DIR WORK_DIR [SECONDS]
set -eu
SRC=$1
WORK=$2
SECONDS_EACH=${3:-20}
mkdir -p "$WORK/corpus"
CXX="clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -I$SRC/src"
C="$SRC/src/common"
G="$SRC/src/graphics"
build() { local name=$1; shift; $CXX -o "$WORK/$name" "$SRC/tests/fuzz/$name.cpp" "$@"; }
build save_file_fuzz "$SRC/src/storage/save_file.cpp" "$SRC/src/model/character.cpp" \
    "$SRC/src/model/catalogue.cpp" "$C/dos_file.cpp" "$C/replace_file.cpp"
build chr_font_fuzz "$G/font_chr.cpp" "$G/graphics.cpp" "$G/font_bitmap.cpp"
build pan_fuzz "$SRC/src/toolkit/screen.cpp" "$SRC/src/toolkit/input.cpp" "$C/dos_file.cpp" \
    "$G/graphics.cpp" "$G/graphics_driver.cpp" "$G/font_bitmap.cpp" "$G/font_chr.cpp" \
    "$SRC/tests/fuzz/stub_host.cpp"

# Seeds: empty input, a save file of filler, a font header, a short picture.
for t in save_file chr_font pan; do mkdir -p "$WORK/corpus/$t"; printf '' > "$WORK/corpus/$t/empty"; done
head -c 669 /dev/zero | tr '\0' '\372' > "$WORK/corpus/save_file/filler"
printf 'PK\010\010BGI font\032\200\000NAME' > "$WORK/corpus/chr_font/header"
head -c 2000 /dev/urandom > "$WORK/corpus/pan/short"
[ -f "$SRC/build/game/noctila.chr" ] && cp "$SRC/build/game/noctila.chr" "$WORK/corpus/chr_font/"

failed=0
cd "$WORK"
for t in save_file chr_font pan; do
    echo "== $t: $SECONDS_EACH s"
    if ! "./${t}_fuzz" -max_total_time="$SECONDS_EACH" -max_len=70000 -print_final_stats=1 \
        "corpus/$t" > "$t.log" 2>&1; then
        failed=1
        tail -n 40 "$t.log"
    fi
    grep -E 'number_of_executed_units|new_units_added' "$t.log"
done
exit $failed
