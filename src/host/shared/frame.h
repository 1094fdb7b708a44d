// SPDX-License-Identifier: GPL-3.0-or-later
// The picture a host shows: the screen's palette indices turned into 32-bit pixels, with the
// drawn mouse pointer over them, and whether anything of it changed since it was last made.
#pragma once

#include <cstdint>

#include "host/host.h"

struct Frame {
    uint8_t shown[SCREEN_BYTES] = {};    // the screen as it was when the frame was made
    uint32_t rgb[SCREEN_BYTES] = {};     // the pixels, 0xAARRGGBB
    uint32_t palette[256] = {};          // the palette as 0xAARRGGBB (host/shared/palette.h)
    bool palette_changed = true;         // since the frame was made
    bool pointer_drawn = false;          // the frame holds the pointer, at:
    int pointer_x = -1, pointer_y = -1;  // mouse-driver coordinates
};

// Takes 256 entries of 6-bit red, green, blue for the next frame.
void frame_set_palette(Frame* frame, const uint8_t* rgb768);
// True when making the frame now from `screen` (SCREEN_BYTES palette indices) and the pointer
// (shown or not, at driver coordinates mouse_x, mouse_y) would give other pixels than it has.
bool frame_out_of_date(const Frame& frame, const uint8_t* screen, bool pointer_shown, int mouse_x,
                       int mouse_y);
// Makes the frame: every pixel through the palette, then the pointer when shown, its tip at
// the pixel under the driver's coordinates.
void compose_frame(Frame* frame, const uint8_t* screen, bool pointer_shown, int mouse_x,
                   int mouse_y);
