// SPDX-License-Identifier: GPL-3.0-or-later
// Whether a path leads to one of the program's own files, which a sheet written to a file
// must never replace: the program checks the names the player types, noctila-hoja its -o.
#pragma once

// 1 when `path` leads to one of the program's own files of the folder `folder`: by its name
// in any letter case ("MARMOL.PAN", "pj001.dat" even before it exists) when the path's
// folder is that folder however it is reached ("./Marmol.pan"), or through a link (soft or
// hard) to one of them; else 0.
int is_own_file_of(const char* path, const char* folder);
// The same for the program's own folder, the current one.
int is_own_file(const char* path);
