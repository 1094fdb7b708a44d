// SPDX-License-Identifier: GPL-3.0-or-later
// Installing stroked fonts from files of the current directory.
#include <cstdio>
#include <vector>

#include "common/dos_file.h"
#include "graphics/graphics.h"
#include "graphics/graphics_state.h"
#include "host/system.h"

namespace {

// Loads stroked fonts into graphics_state.fonts and numbers them from FIRST_USER_FONT. Slots fill
// in order, so a font's number minus FIRST_USER_FONT is its index. check_font_file does the same
// reading into a temporary font and leaves the shared state alone.
constexpr long MAX_FONT_FILE = 65535;  // a font file fits a 16-bit segment

// Reads and parses the font file: 0, GR_FONT_NOT_FOUND or GR_INVALID_FONT.
int read_font(const char* file_name, StrokeFont* font) {
    FILE* f = dos_file_open(file_name, "rb");
    if (f == nullptr) return GR_FONT_NOT_FOUND;
    // One byte over the limit, so a file that is too long shows itself: 65535 bytes pass, 65536 do
    // not.
    std::vector<uint8_t> bytes(MAX_FONT_FILE + 1);
    size_t n = std::fread(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    if (n > static_cast<size_t>(MAX_FONT_FILE) || chr_parse(bytes.data(), n, font) != 0) {
        return GR_INVALID_FONT;
    }
    return GR_OK;
}

}  // namespace

int check_font_file(const char* file_name) {
    StrokeFont font;
    return file_name != nullptr && read_font(file_name, &font) == GR_OK ? 0 : -1;
}

int installuserfont(const char* file_name) {
    if (file_name == nullptr) {
        graphics_state.result = GR_FONT_NOT_FOUND;
        return GR_FONT_NOT_FOUND;
    }
    // Searched before the capacity check, so a font already installed still gets its number when
    // the table is full.
    for (int i = 0; i < graphics_state.font_count; ++i) {
        if (same_dos_text(graphics_state.fonts[i].file_name.c_str(), file_name)) {
            return FIRST_USER_FONT + i;
        }
    }
    if (graphics_state.font_count >= MAX_USER_FONTS) {
        graphics_state.result = GR_ERROR;
        return GR_ERROR;
    }
    InstalledFont& slot = graphics_state.fonts[graphics_state.font_count];
    int r = read_font(file_name, &slot.font);
    if (r != GR_OK) {
        slot = InstalledFont();
        graphics_state.result = r;
        return r;
    }
    slot.file_name = file_name;
    // The first font gets 11 and font_count becomes 1.
    return FIRST_USER_FONT + graphics_state.font_count++;
}
