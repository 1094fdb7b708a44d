// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/shared/window_memory.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/host.h"
#include "host/shared/picture_fit.h"

namespace {

// Reads and writes the remembered window as lines of a name, one space and a decimal number. The
// parser gathers values in a local copy, marks each field in a bit mask and hands the copy over
// only when all five were seen. Lines may come in any order; a repeated name keeps its last value.
constexpr int LARGEST_SIDE = 32768;
constexpr int MAX_LINES = 64;
constexpr size_t MAX_LINE = 254;

bool parse_int(const char* text, long low, long high, int* out) {
    // strtol sets errno on overflow but never clears it, so an old error would reject a good
    // number.
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    if (errno != 0 || end == text || v < low || v > high) return false;
    // Trailing blanks and the \r of a CRLF line pass; "12x" does not.
    while (*end == ' ' || *end == '\t' || *end == '\r')
        ++end;
    if (*end != 0) return false;
    *out = static_cast<int>(v);
    return true;
}

}  // namespace

int parse_window_memory(const std::string& text, WindowMemory* m) {
    WindowMemory read;
    int seen = 0;  // one bit a field
    int lines = 0;
    if (text.find('\0') != std::string::npos) return -1;  // a text file has no NUL
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        // The length is tested before the copy: 254 bytes and the closing NUL just fill `line`.
        // Comments and empty lines count towards the 64 too.
        if (++lines > MAX_LINES || end - start > MAX_LINE) return -1;  // not our file
        char line[MAX_LINE + 1];
        text.copy(line, end - start, start);
        line[end - start] = 0;
        start = end + 1;
        if (line[0] == '#' || line[0] == 0) continue;
        char* value = std::strchr(line, ' ');
        if (value == nullptr) return -1;
        *value++ = 0;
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
            if (std::strcmp(line, fields[i].name) != 0) continue;
            known = true;
            if (!parse_int(value, fields[i].low, fields[i].high, fields[i].target)) return -1;
            // Bits 0 to 3 follow the table's order and fullscreen takes bit 4: 1 + 2 + 4 + 8 + 16
            // = 0x1F.
            seen |= 1 << i;
        }
        if (std::strcmp(line, "fullscreen") == 0) {
            int full = 0;
            known = true;
            if (!parse_int(value, 0, 1, &full)) return -1;
            read.fullscreen = full != 0;
            seen |= 1 << 4;
        }
        if (!known) return -1;
    }
    if (seen != 0x1F) return -1;
    *m = read;
    return 0;
}

std::string format_window_memory(const WindowMemory& m) {
    // Five ints of at most 11 characters each and the fixed text stay under 256.
    char text[256];
    std::snprintf(text, sizeof text,
                  "# Noctila's window as it was when the program last ended.\n"
                  "x %d\ny %d\nwidth %d\nheight %d\nfullscreen %d\n",
                  m.x, m.y, m.width, m.height, m.fullscreen ? 1 : 0);
    return text;
}
