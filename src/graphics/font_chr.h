// SPDX-License-Identifier: GPL-3.0-or-later
// Stroked fonts in the Borland CHR format, read from the file's bytes with every offset
// checked, so a damaged file fails to load or draws nothing, never reads past its end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct StrokeFont {
    std::vector<uint8_t> data;
    int first_char = 0;
    int char_count = 0;
    int org_to_cap = 0;   // baseline to top of capitals, font units (positive up)
    int org_to_base = 0;  // baseline offset
    int org_to_dec = 0;   // baseline to bottom of descenders (negative)
    size_t offsets_at = 0;
    size_t widths_at = 0;
    size_t strokes_at = 0;
};

struct Stroke {
    int draw;  // 0: move to (x, y); 1: line from the current point to (x, y)
    int x;
    int y;  // up from the baseline
};

// 0 when `bytes` hold a valid stroked font, -1 otherwise.
int chr_parse(const uint8_t* bytes, size_t size, StrokeFont* font);

// Width byte of character `c`; 0 when the font has no such character.
int chr_char_width(const StrokeFont& font, uint8_t c);

// The strokes of character `c`, up to `max`; the count stored. A character outside the
// font, or whose strokes run off the end of the file, gives what could be read.
int chr_char_strokes(const StrokeFont& font, uint8_t c, Stroke* out, int max);
