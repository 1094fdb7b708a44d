// SPDX-License-Identifier: GPL-3.0-or-later
// The visible screen, the off-screen page, the palette and the PAN pictures.
#pragma once

#include <cstdint>

#include "graphics/graphics.h"

inline constexpr int PALETTE_BYTES = 768;
inline constexpr int PAN_BYTES = PALETTE_BYTES + SCREEN_BYTES;

struct ScreenBuffer {
    uint8_t pixels[SCREEN_BYTES];
};

// The visible screen: set at start-up to the display memory.
extern uint8_t* video_memory;
// The off-screen page every picture is loaded into; allocated at start-up.
extern ScreenBuffer* screen_buffer;

int16_t init_graphics();
int16_t detect_vga();
// A short file loads as far as it goes; the rest of the destination keeps what it held.
int16_t load_pan(const char* file_name, uint8_t set_palette_flag, uint8_t* destination);
// 0 when the picture file can be read and holds a whole picture (palette and every pixel),
// else -1: what start-up asks of the program's own pictures.
int16_t check_pan_file(const char* file_name);
void set_palette(const uint8_t* table);
void show_buffer(uint8_t* destination, const uint8_t* source);
void fill_rect(int x1, int y1, int x2, int y2, int colour, uint8_t* target);
