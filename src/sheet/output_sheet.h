// SPDX-License-Identifier: GPL-3.0-or-later
// Where the character sheet goes: a file of a typed name, or the printer.
#pragma once

#include <cstdint>

inline constexpr int OUTPUT_NAME_LENGTH = 12;

void output_sheet();
// Opens `name` (cp437, as typed) for the sheet into output_streams[slot]: 0, or -1 (slot 2
// or more, the file cannot be written, or it is one of the program's own files), the table
// then unchanged. The sheet goes to a new file beside the named one until it is closed.
int16_t open_output_file(int slot, const char* name);
// Puts the sheet in place of the named file: 0, or -1 when a write failed, the old file
// then as it was and no new one left.
int16_t close_output_file(int slot);
// 0 when the printer could not be started (status bit 6 set), else 1.
int16_t printer_initialize();
// 1 while the printer is ready (status bit 7 set), else 0.
int16_t printer_ready();
