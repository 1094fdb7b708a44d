// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/shared/palette.h"

// Widens 6-bit colour components to 8 bits and packs them into opaque pixels.
uint8_t dac_to_8bit(uint8_t component) {
    unsigned v = component & 0x3Fu;
    // The top two bits fill the bottom two: 32 becomes 128 + 2 = 130.
    return static_cast<uint8_t>((v << 2) | (v >> 4));
}

void expand_palette(const uint8_t* rgb768, uint32_t argb[256]) {
    for (int i = 0; i < 256; ++i) {
        uint32_t r = dac_to_8bit(rgb768[i * 3]);
        uint32_t g = dac_to_8bit(rgb768[i * 3 + 1]);
        uint32_t b = dac_to_8bit(rgb768[i * 3 + 2]);
        argb[i] = 0xFF000000u | (r << 16) | (g << 8) | b;
    }
}
