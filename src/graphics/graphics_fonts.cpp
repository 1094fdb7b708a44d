// Installing stroked fonts from files of the current directory.
#include <strings.h>

#include <cstdio>
#include <vector>

#include "common/dos_file.h"
#include "graphics/graphics.h"
#include "graphics/graphics_state.h"

namespace {
constexpr long MAX_FONT_FILE = 65535;  // a font file fits a 16-bit segment
}

int installuserfont(const char* file_name) {
    if (file_name == nullptr) {
        graphics_state.result = GR_FONT_NOT_FOUND;
        return GR_FONT_NOT_FOUND;
    }
    for (int i = 0; i < graphics_state.font_count; ++i) {
        if (strcasecmp(graphics_state.fonts[i].file_name.c_str(), file_name) == 0) {
            return FIRST_USER_FONT + i;
        }
    }
    if (graphics_state.font_count >= MAX_USER_FONTS) {
        graphics_state.result = GR_ERROR;
        return GR_ERROR;
    }
    FILE* f = dos_file_open(file_name, "rb");
    if (f == nullptr) {
        graphics_state.result = GR_FONT_NOT_FOUND;
        return GR_FONT_NOT_FOUND;
    }
    std::vector<uint8_t> bytes(MAX_FONT_FILE + 1);
    size_t n = std::fread(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    InstalledFont& slot = graphics_state.fonts[graphics_state.font_count];
    if (n > static_cast<size_t>(MAX_FONT_FILE) || chr_parse(bytes.data(), n, &slot.font) != 0) {
        slot = InstalledFont();
        graphics_state.result = GR_INVALID_FONT;
        return GR_INVALID_FONT;
    }
    slot.file_name = file_name;
    return FIRST_USER_FONT + graphics_state.font_count++;
}
