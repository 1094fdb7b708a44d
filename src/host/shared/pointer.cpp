// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/shared/pointer.h"

#include "host/host.h"

namespace {

// A classic arrow: 'X' the outline, 'o' the fill, ' ' the picture shows through.
constexpr const char* POINTER_ART[] = {
    "X",        "XX",       "XoX",       "XooX",       "XoooX",      "XooooX",
    "XoooooX",  "XooooooX", "XoooooooX", "XooooooooX", "XoooooXXXX", "XooXooX",
    "XoX XooX", "XX  XooX", "X    XooX", "     XooX",  "      XX",
};
// Counted from the array, so the drawing loop follows when rows are added or removed.
constexpr int POINTER_ROWS = sizeof POINTER_ART / sizeof *POINTER_ART;

}  // namespace

void draw_pointer(uint32_t* frame, int x, int y, uint32_t outline, uint32_t fill) {
    for (int row = 0; row < POINTER_ROWS; ++row) {
        // Rows differ in length; each ends at its string's terminator, and nothing right of it is
        // touched.
        for (int col = 0; POINTER_ART[row][col]; ++col) {
            char c = POINTER_ART[row][col];
            int px = x + col, py = y + row;
            // Clipping goes pixel by pixel, before the index is formed: with the tip at x 318, a
            // row "XoX" draws columns 318 and 319 and skips 320, which would otherwise land on the
            // next row.
            if (c == ' ' || px < 0 || py < 0 || px >= SCREEN_WIDTH || py >= SCREEN_HEIGHT) {
                continue;
            }
            frame[py * SCREEN_WIDTH + px] = c == 'X' ? outline : fill;
        }
    }
}
