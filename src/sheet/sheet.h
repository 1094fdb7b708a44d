// SPDX-License-Identifier: GPL-3.0-or-later
// The character sheet: 57 lines of cp437 text in the arrangement of the game's paper sheet,
// the same bytes on the printer and in a file.
#pragma once

#include <cstdio>
#include <string>

inline constexpr int PRINTER_SLOT = 0;
inline constexpr int FILE_SLOT = 1;
inline constexpr int SHEET_LINES = 57;

struct OutputStream {
    FILE* file;      // the sheet file, or nullptr
    int is_printer;  // bytes go to the printer job
    int failed;      // a write failed
};

extern OutputStream output_streams[2];

struct Character;

// A rating as text: '*' for each point, 'o' for each missing one; on the 10-point scale
// every symbol is followed by a blank.
std::string sheet_dots(int value, int scale);

// The page for `record`, `line_end` ending each line: what write_sheet sends, and what
// noctila-hoja exports.
std::string format_sheet(const Character& record, const char* line_end);

// Writes the page for the current character to `stream`, `line_end` ending each line.
void write_sheet(OutputStream* stream, const char* line_end);

// Writes bytes to the stream, remembering a failure.
void stream_write(OutputStream* stream, const std::string& bytes);
