// SPDX-License-Identifier: GPL-3.0-or-later
// The mouse pointer the hosts draw over the picture (the program never draws one itself, as
// the mouse driver drew it on the DOS screen).
#pragma once

#include <cstdint>

// Draws the arrow with its tip at screen pixel (x, y) into a SCREEN_WIDTH x SCREEN_HEIGHT
// frame of 32-bit pixels, `outline` on its edge and `fill` inside, clipped at the right and
// bottom edges.
void draw_pointer(uint32_t* frame, int x, int y, uint32_t outline, uint32_t fill);
