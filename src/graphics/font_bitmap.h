// SPDX-License-Identifier: GPL-3.0-or-later
// The graphics library's built-in 8x8 bitmap font (font 0).
#pragma once

#include <cstdint>

// Eight rows of the glyph for cp437 byte `c`, bit 7 the leftmost pixel; nullptr when the
// font draws nothing for it.
const uint8_t* bitmap_glyph(uint8_t c);

// Advance in pixels at size 1: 8, or 0 for control characters.
int bitmap_glyph_width(uint8_t c);
