// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own files in its folder: the nine resource files and the twenty slot files.
// A character sheet must never take the place of one of them.
#pragma once

#include <string>

// One of the files the program needs in its folder, by its name in lower case (it is found
// in any letter case).
struct ResourceFile {
    const char* name;
};

// Each file's name by a constant of its own (MARBLE_PICTURE is "marmol.pan") ...
#define RESOURCE_FILE(constant, name) inline constexpr const char* constant = name;
#include "common/resource_files.inc"
#undef RESOURCE_FILE

// ... and all of them in the order start-up tests them.
inline constexpr ResourceFile RESOURCE_FILES[] = {
#define RESOURCE_FILE(constant, name) {name},
#include "common/resource_files.inc"
#undef RESOURCE_FILE
};
inline constexpr int RESOURCE_COUNT = sizeof RESOURCE_FILES / sizeof RESOURCE_FILES[0];

// The save slots: pj001.dat for slot 1 ... pj020.dat for slot SLOT_COUNT.
inline constexpr int SLOT_COUNT = 20;
inline constexpr int SLOT_FILE_NAME_SIZE = 16;  // room for the name and its NUL
// The slot's file name into `out` (SLOT_FILE_NAME_SIZE bytes).
void slot_file_name(int slot, char* out);
// Every own file: the resources, then the slots pj001.dat to pj020.dat.
inline constexpr int OWN_FILE_COUNT = RESOURCE_COUNT + SLOT_COUNT;

// The name of own file `index` (0 to OWN_FILE_COUNT - 1) in lower case; "" for any other.
std::string own_file_name(int index);

// 1 when `base`, a file name without its folder, names one of them in any letter case
// ("MARMOL.PAN", "pj001.dat" even before it exists); else 0.
int is_own_file_name(const char* base);
