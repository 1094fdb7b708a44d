// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop window's rules for the picture, the palette and the pointer, as the web host
// needs them. A stopgap copy of the SDL host's: it goes when those rules move to the folder
// both hosts share.
#include "graphics/graphics.h"
#include "host/web/web_host_internal.h"

namespace {

constexpr int DISPLAY_ASPECT_HEIGHT = 240;

// A classic arrow: 'X' black outline, 'o' white.
constexpr const char* CURSOR_ART[] = {
    "X",        "XX",       "XoX",       "XooX",       "XoooX",      "XooooX",
    "XoooooX",  "XooooooX", "XoooooooX", "XooooooooX", "XoooooXXXX", "XooXooX",
    "XoX XooX", "XX  XooX", "X    XooX", "     XooX",  "      XX",
};

}  // namespace

PictureRect web_picture_layout(int out_w, int out_h) {
    int w = out_w > 1 ? out_w : 1, h = out_h > 1 ? out_h : 1;
    PictureRect r;
    if (static_cast<long>(w) * DISPLAY_ASPECT_HEIGHT < static_cast<long>(h) * SCREEN_WIDTH) {
        r.w = w;
        r.h = static_cast<int>((static_cast<long>(w) * DISPLAY_ASPECT_HEIGHT + SCREEN_WIDTH / 2) /
                               SCREEN_WIDTH);
    } else {
        r.h = h;
        r.w = static_cast<int>((static_cast<long>(h) * SCREEN_WIDTH + DISPLAY_ASPECT_HEIGHT / 2) /
                               DISPLAY_ASPECT_HEIGHT);
    }
    if (r.w > w) r.w = w;
    if (r.h > h) r.h = h;
    if (r.w < 1) r.w = 1;
    if (r.h < 1) r.h = 1;
    r.x = (w - r.w) / 2;
    r.y = (h - r.h) / 2;
    return r;
}

void web_expand_palette(const uint8_t* rgb768, uint32_t out[256]) {
    for (int i = 0; i < 256; ++i) {
        // A DAC register holds 6 bits; expand them to 8 so 63 becomes 255.
        uint32_t c[3];
        for (int k = 0; k < 3; ++k) {
            uint32_t v = rgb768[i * 3 + k] & 0x3F;
            c[k] = (v << 2) | (v >> 4);
        }
        out[i] = 0xFF000000u | (c[0] << 16) | (c[1] << 8) | c[2];
    }
}

void web_draw_pointer(uint32_t* rgb, int px, int py) {
    for (int row = 0; row < static_cast<int>(sizeof CURSOR_ART / sizeof *CURSOR_ART); ++row) {
        for (int col = 0; CURSOR_ART[row][col]; ++col) {
            char c = CURSOR_ART[row][col];
            int x = px + col, y = py + row;
            if (c == ' ' || x >= SCREEN_WIDTH || y >= SCREEN_HEIGHT) continue;
            rgb[y * SCREEN_WIDTH + x] = c == 'X' ? 0xFF000000u : 0xFFFFFFFFu;
        }
    }
}
