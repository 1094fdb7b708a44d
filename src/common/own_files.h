// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own files in its folder: the nine resource files and the twenty slot files.
// A character sheet must never take the place of one of them.
#pragma once

inline constexpr int OWN_RESOURCE_COUNT = 9;
extern const char* const OWN_RESOURCE_NAMES[OWN_RESOURCE_COUNT];

// 1 when `path` leads to one of the program's own files of the current folder: by its name
// in any letter case ("MARMOL.PAN", "pj001.dat" even before it exists), through a folder
// ("./Marmol.pan") or through a link to one; else 0.
int is_own_file(const char* path);
