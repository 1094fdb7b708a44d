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
