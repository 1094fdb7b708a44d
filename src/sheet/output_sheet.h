// Where the character sheet goes: a file of a typed name, or the printer.
#pragma once

#include <cstdint>

inline constexpr int OUTPUT_NAME_LENGTH = 12;

void output_sheet();
// Opens `name` for the sheet into output_streams[slot]: 0, or -1 (slot 2 or more, or the
// file cannot be opened), the table then unchanged.
int16_t open_output_file(int slot, const char* name);
// 0 when the printer could not be started (status bit 6 set), else 1.
int16_t printer_initialize();
// 1 while the printer is ready (status bit 7 set), else 0.
int16_t printer_ready();
