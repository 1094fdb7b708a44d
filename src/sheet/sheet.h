// SPDX-License-Identifier: GPL-3.0-or-later
// Sending the character sheet to the printer or to a file (its page: formats/sheet_format.h).
#pragma once

#include <cstdio>
#include <string>

#include "formats/sheet_format.h"

inline constexpr int PRINTER_SLOT = 0;
inline constexpr int FILE_SLOT = 1;

struct OutputStream {
    FILE* file;      // the sheet file, or nullptr
    int is_printer;  // bytes go to the printer job
    int failed;      // a write failed
};

extern OutputStream output_streams[2];

// Writes the page for the current character to `stream`, `line_end` ending each line.
void write_sheet(OutputStream* stream, const char* line_end);

// Writes bytes to the stream, remembering a failure.
void stream_write(OutputStream* stream, const std::string& bytes);
