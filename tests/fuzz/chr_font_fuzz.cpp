// libFuzzer target: any bytes as a stroked-font file, parsed, measured at two sizes and drawn
// with every printable character, partly off the screen.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "graphics/font_chr.h"
#include "graphics/graphics.h"
#include "graphics/graphics_state.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    uint8_t* bytes = static_cast<uint8_t*>(std::malloc(size ? size : 1));
    if (size) std::memcpy(bytes, data, size);
    InstalledFont& slot = graphics_state.fonts[0];
    slot = InstalledFont();
    graphics_state.font_count = 0;
    if (chr_parse(bytes, size, &slot.font) == 0) {
        graphics_state.font_count = 1;
        char text[257];
        for (int c = 1; c < 256; ++c)
            text[c - 1] = static_cast<char>(c);
        text[255] = 0;
        settextstyle(FIRST_USER_FONT, HORIZ_DIR, 9);
        textwidth(text);
        settextstyle(FIRST_USER_FONT, HORIZ_DIR, 4);
        outtextxy(-20, 190, text + 31);  // partly off the screen
    }
    std::free(bytes);
    return 0;
}
