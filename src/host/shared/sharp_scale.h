// SPDX-License-Identifier: GPL-3.0-or-later
// The sharp enlargement of the 320x200 picture to its place in the window, in one pass: the
// picture enlarged by whole factors with hard pixel edges, then smoothed down to the final
// size, so only the edges between pixels blend. The arithmetic is that of SDL's software
// renderer doing the same in two steps (a nearest stretch to 320fx x 200fy, then its linear
// stretch with 7-bit weights), so the picture is the same to the pixel, but rows that come
// from one picture row are worked out once and copied, and nothing of 320fx x 200fy is kept.
#pragma once

#include <cstdint>
#include <vector>

struct SharpScale {
    int fx = 0, fy = 0, width = 0, height = 0;  // what the tables below were made for
    // For each output column and row: the two picture columns (rows) it is blended from and
    // the second one's weight, of 128.
    std::vector<int> col_a, col_b, col_f, row_a, row_b, row_f;
    std::vector<uint16_t> blend;  // one row of the picture, blended vertically (x128)
};

// Draws `rgb` (320x200, 0xAARRGGBB) enlarged by fx x fy and smoothed to width x height into
// `out`, `pitch` pixels a row. `scale` holds the tables between calls.
void sharp_scale(SharpScale* scale, const uint32_t* rgb, int fx, int fy, int width, int height,
                 uint32_t* out, int pitch);
