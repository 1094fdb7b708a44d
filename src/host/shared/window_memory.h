// SPDX-License-Identifier: GPL-3.0-or-later
// The window remembered from one run to the next: its place, size and full-screen state, as
// a small text file of "name value" lines. Only the text: where it is kept and how it is
// written are the host's.
#pragma once

#include <string>

struct WindowMemory {
    int x = 0, y = 0;           // where the window's frame (its outer corner) is on the desktop
    int width = 0, height = 0;  // the size of its inside
    bool fullscreen = false;
};

// The longest file worth reading: anything larger is not ours.
inline constexpr size_t WINDOW_MEMORY_MAX_BYTES = 64 * 256;

// 0 and `*m` filled from the file's text, or -1 when it is damaged (a field missing, out of
// range or unknown, a line too long, too many lines), `*m` left as it was.
int parse_window_memory(const std::string& text, WindowMemory* m);
// The file's text for `m`, which parse_window_memory reads back as it was.
std::string format_window_memory(const WindowMemory& m);

// The "name value" lines of a small settings file (this one, the voice's): hands each line
// that is not blank nor a '#' comment to `take`, its name and value parted at the first
// blank. -1 when the text is not such a file (a NUL, more than `max_lines` lines, a line
// longer than 254 characters or without a value) or `take` refused a line; else 0.
int read_setting_lines(const std::string& text, int max_lines,
                       bool (*take)(const char* name, const char* value, void* context),
                       void* context);
// A whole number from `low` to `high`, blanks after it allowed: false otherwise.
bool parse_setting_int(const char* text, long low, long high, int* out);
