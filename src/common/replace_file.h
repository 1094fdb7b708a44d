// SPDX-License-Identifier: GPL-3.0-or-later
// Writing a file so that it is either replaced whole or left as it was. The new bytes go to
// a new file beside it, which is renamed over it once every byte is on disk; a failure
// anywhere removes the new file. Through a symbolic link the file the link points at is
// replaced, and the link stays a link.
#pragma once

#include <cstdio>
#include <string>

struct ReplacedFile {
    FILE* file = nullptr;     // the new contents are written here
    std::string temp_path;    // the new file, beside the target
    std::string target_path;  // the file that is replaced (a link's target)
};

// Starts replacing `path` (or creating it). 0, or -1 with nothing created when it cannot be
// written: it exists and is not a regular file the user may write, it is a link that points
// nowhere, or its folder cannot take a new file.
int replace_begin(const char* path, ReplacedFile* out);

// Puts the new file in place. 0, or -1 when a write failed (a full disk) or the rename did,
// the old file then as it was and the new one removed.
int replace_commit(ReplacedFile* f);

// Gives up: the new file is removed, the old one untouched.
void replace_abort(ReplacedFile* f);
