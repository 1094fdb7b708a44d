// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own files in its folder: the nine resource files and the twenty slot files.
// A character sheet must never take the place of one of them.
#pragma once

#include <string>

inline constexpr int OWN_RESOURCE_COUNT = 9;
extern const char* const OWN_RESOURCE_NAMES[OWN_RESOURCE_COUNT];
inline constexpr int OWN_SLOT_COUNT = 20;
// Every own file: the resources, then the slots pj001.dat to pj020.dat.
inline constexpr int OWN_FILE_COUNT = OWN_RESOURCE_COUNT + OWN_SLOT_COUNT;

// The name of own file `index` (0 to OWN_FILE_COUNT - 1) in lower case; "" for any other.
std::string own_file_name(int index);

// 1 when `base`, a file name without its folder, names one of them in any letter case
// ("MARMOL.PAN", "pj001.dat" even before it exists); else 0.
int is_own_file_name(const char* base);
