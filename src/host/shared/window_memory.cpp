// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/shared/window_memory.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/host.h"
#include "host/shared/picture_fit.h"

namespace {

// Keeps the window's place and size as text, and holds the line reader and number parser that the
// voice settings use too. A text is cut into lines by read_setting_lines, which passes name and
// value to a callback along with an untyped context; here that is a Reading, gathering values and
// noting which fields came. The caller's WindowMemory changes only if no line was refused and no
// field is missing.
constexpr int LARGEST_SIDE = 32768;
constexpr int MAX_LINES = 64;
constexpr size_t MAX_LINE = 254;

struct Reading {
    WindowMemory read;
    int seen = 0;  // one bit a field
};

// A field's place in the table is also its bit in `seen`: width, third, sets 1 << 2. A repeated
// field sets the same bit again, and its last value stands.
bool take_window_line(const char* name, const char* value, void* context) {
    Reading* r = static_cast<Reading*>(context);
    WindowMemory& read = r->read;
    struct Field {
        const char* name;
        int* target;
        long low, high;
    } fields[] = {
        {"x", &read.x, -LARGEST_SIDE, LARGEST_SIDE},
        {"y", &read.y, -LARGEST_SIDE, LARGEST_SIDE},
        {"width", &read.width, SCREEN_WIDTH, LARGEST_SIDE},
        {"height", &read.height, DISPLAY_ASPECT_HEIGHT, LARGEST_SIDE},
    };
    bool known = false;
    for (size_t i = 0; i < sizeof fields / sizeof *fields; ++i) {
        if (std::strcmp(name, fields[i].name) != 0) continue;
        known = true;
        if (!parse_setting_int(value, fields[i].low, fields[i].high, fields[i].target)) {
            return false;
        }
        r->seen |= 1 << i;
    }
    if (std::strcmp(name, "fullscreen") == 0) {
        int full = 0;
        known = true;
        if (!parse_setting_int(value, 0, 1, &full)) return false;
        read.fullscreen = full != 0;
        r->seen |= 1 << 4;
    }
    return known;
}

}  // namespace

int parse_window_memory(const std::string& text, WindowMemory* m) {
    Reading r;
    // 0x1F is bits 0 to 4, the four numbers and fullscreen: without height (bit 3) `seen` would be
    // 0x17 and the text refused.
    if (read_setting_lines(text, MAX_LINES, take_window_line, &r) != 0 || r.seen != 0x1F) return -1;
    *m = r.read;
    return 0;
}

std::string format_window_memory(const WindowMemory& m) {
    char text[256];
    std::snprintf(text, sizeof text,
                  "# Noctila's window as it was when the program last ended.\n"
                  "x %d\ny %d\nwidth %d\nheight %d\nfullscreen %d\n",
                  m.x, m.y, m.width, m.height, m.fullscreen ? 1 : 0);
    return text;
}

int read_setting_lines(const std::string& text, int max_lines,
                       bool (*take)(const char* name, const char* value, void* context),
                       void* context) {
    int lines = 0;
    if (text.find('\0') != std::string::npos) return -1;  // a text file has no NUL
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        // Comments and blank lines count towards the limit too. The length is checked before the
        // copy, as `line` has room for just 254 characters and the closing zero.
        if (++lines > max_lines || end - start > MAX_LINE) return -1;  // not our file
        char line[MAX_LINE + 1];
        text.copy(line, end - start, start);
        line[end - start] = 0;
        start = end + 1;
        if (line[0] == '#' || line[0] == 0) continue;
        // Only a space parts name from value; a tab does not.
        char* value = std::strchr(line, ' ');
        if (value == nullptr) return -1;
        *value++ = 0;
        if (!take(line, value, context)) return -1;
    }
    return 0;
}

bool parse_setting_int(const char* text, long low, long high, int* out) {
    // strtol reports overflow through errno but never clears it, so an older error would look like
    // one of its own.
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    if (errno != 0 || end == text || v < low || v > high) return false;
    while (*end == ' ' || *end == '\t' || *end == '\r')
        ++end;
    // Anything but blanks after the digits is refused, as in "12x", and `*out` is then untouched.
    if (*end != 0) return false;
    *out = static_cast<int>(v);
    return true;
}
