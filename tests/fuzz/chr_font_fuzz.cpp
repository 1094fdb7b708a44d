// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: any bytes as a stroked-font file, parsed, measured and drawn, partly off
// the screen. Measuring is a table look-up, so every character is measured; drawing costs
// the length of the strokes, so only a few characters are drawn, which keeps a run at
// hundreds of thousands of inputs: the font's first and last, the one past its end, and the
// one the fuzzer picks with the file's last byte.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "graphics/font_chr.h"
#include "graphics/graphics.h"
#include "graphics/graphics_state.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A copy of exactly `size` bytes, so any read past them is caught.
    uint8_t* bytes = static_cast<uint8_t*>(std::malloc(size ? size : 1));
    if (size) std::memcpy(bytes, data, size);
    InstalledFont& slot = graphics_state.fonts[0];
    slot = InstalledFont();
    graphics_state.font_count = 0;
    if (chr_parse(bytes, size, &slot.font) == 0) {
        graphics_state.font_count = 1;
        char every[256];
        for (int c = 1; c < 256; ++c)
            every[c - 1] = static_cast<char>(c);
        every[255] = 0;
        settextstyle(FIRST_USER_FONT, HORIZ_DIR, 10);
        textwidth(every);

        const StrokeFont& font = slot.font;
        const int picks[4] = {font.first_char, font.first_char + font.char_count - 1,
                              font.first_char + font.char_count, bytes[size - 1]};
        char few[5];
        int n = 0;
        for (int c : picks) {
            if (c > 0 && c < 256) few[n++] = static_cast<char>(c);
        }
        few[n] = 0;
        settextstyle(FIRST_USER_FONT, HORIZ_DIR, 4);
        outtextxy(-20, 190, few);
        settextstyle(FIRST_USER_FONT, HORIZ_DIR, 10);
        outtextxy(300, -30, few);
    }
    slot = InstalledFont();
    graphics_state.font_count = 0;
    std::free(bytes);
    return 0;
}
