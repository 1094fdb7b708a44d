// SPDX-License-Identifier: GPL-3.0-or-later
// Whether a path the player typed leads to one of the program's own files, which a sheet
// written to a file must never replace.
#pragma once

// 1 when `path` leads to one of the program's own files of the current folder: by its name
// in any letter case ("MARMOL.PAN", "pj001.dat" even before it exists), through a folder
// ("./Marmol.pan") or through a link to one; else 0.
int is_own_file(const char* path);
