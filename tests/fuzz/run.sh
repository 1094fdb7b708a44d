#!/usr/bin/env bash
# Builds the fuzz targets with clang's libFuzzer and AddressSanitizer and runs each for a
# bounded time.   run.sh SOURCE_DIR WORK_DIR [SECONDS]
set -eu
SRC=$1
WORK=$2
SECONDS_EACH=${3:-20}
mkdir -p "$WORK/corpus"
CXX="clang++ -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -I$SRC/src"
$CXX -o "$WORK/save_file_fuzz" "$SRC/tests/fuzz/save_file_fuzz.cpp" \
    "$SRC/src/storage/save_file.cpp" "$SRC/src/model/character.cpp" \
    "$SRC/src/model/catalogue.cpp" "$SRC/src/platform/dos_file.cpp"
# Seeds: an empty file and a real one.
printf '' > "$WORK/corpus/empty"
head -c 669 /dev/zero | tr '\0' '\372' > "$WORK/corpus/filler"
cd "$WORK"
./save_file_fuzz -max_total_time="$SECONDS_EACH" -max_len=1024 -print_final_stats=1 \
    corpus 2>&1 | tail -n 12
