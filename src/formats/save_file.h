// SPDX-License-Identifier: GPL-3.0-or-later
// Save files: pj001.dat ... pj020.dat, 669 bytes each. A header with the slot's label, the
// seven texts, then every number of the record in one byte.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/own_files.h"
#include "model/character.h"

inline constexpr int SLOT_LABEL_LENGTH = 11;
inline constexpr int SAVE_FILE_SIZE = 669;
inline constexpr int SAVE_HEADER_SIZE = 25;
inline constexpr int SAVE_BLOCK_OFFSET = 155;
inline constexpr int SAVE_BLOCK_SIZE = 514;
inline constexpr int SAVE_VALUE_COUNT = 85;
inline constexpr uint8_t SAVE_FILLER = 0xFA;
inline constexpr char SAVE_MAGIC[] = "PJ-NOCTILA";

struct SaveSlot {
    char file_name[SLOT_FILE_NAME_SIZE];
    char slot_label[25];
    int16_t missing;  // 1: no file for the slot
};

// The file's bytes for `record` with `label` in its header.
void encode_character(const Character& record, const char* label, uint8_t out[SAVE_FILE_SIZE]);

// Reads `size` bytes of a save file into `out`. Fields a short file lacks keep what `out`
// held; a value outside the record's ranges refuses the file (-1, `out` may be changed).
int decode_character(const uint8_t* bytes, size_t size, Character* out);

// The label in header bytes 11-21: 0, or -1 when the file cannot be read (or is no
// regular file: a FIFO would hold the listing until someone wrote to it).
int read_slot_label(const char* file_name, char label[SLOT_LABEL_LENGTH + 1]);

// What reading a save file found, in the order the checks are made.
enum SaveFileStatus : int16_t {
    SAVE_FILE_OK = 0,
    SAVE_FILE_MISSING,       // no file of that name
    SAVE_FILE_UNREADABLE,    // it cannot be opened or read
    SAVE_FILE_OUT_OF_RANGE,  // a value outside the record's ranges
    SAVE_FILE_EMPTY,         // no bytes at all
    SAVE_FILE_FOREIGN,       // it does not start with "PJ-NOCTILA" and 0x1A
    SAVE_FILE_SHORT,         // fewer than SAVE_FILE_SIZE bytes
    SAVE_FILE_LONG,          // more than SAVE_FILE_SIZE bytes: two files joined, or another's
};

// Loads the file into `record` and says what it found, its mark before its values: a file
// without the mark is SAVE_FILE_FOREIGN whatever its bytes hold. The program's loader never
// looked at the header or the length, so an empty, foreign or short file still loads as far
// as its bytes go (what it lacks takes the defaults); a file that cannot be read, with a
// value out of range (foreign or not) or longer than a save file, leaves `record` untouched.
SaveFileStatus load_character_file(const char* file_name, Character* record);

// What load_character_file finds in `size` bytes already read (standard input, say),
// loading them into `record` as it does.
SaveFileStatus load_character_bytes(const uint8_t* bytes, size_t size, Character* record);

// Loads the file into `record` as the file dialog does: 0, or -1 (the file cannot be read,
// holds values out of range or more bytes than a save file has), leaving `record` untouched.
int read_character_file(const char* file_name, Character* record);

// Writes the file beside the old one and renames it into place, so a failed write never
// leaves a broken file where a good one was; a slot file that is a link is replaced where
// the link points. 0, or -1 with the old file as it was: the disk is full, or the file is
// not a regular file the user may write.
int write_character_file(const char* file_name, const char* label, const Character& record);
