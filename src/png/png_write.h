// SPDX-License-Identifier: GPL-3.0-or-later
// Writes a 320x200 palette picture as an RGB PNG, for previews and test dumps.
#pragma once

#include <cstdint>

// `pixels`: width * height palette indices; `palette`: 768 bytes of 6-bit components.
// `scale` repeats every pixel scale x scale times. 0 on success, -1 on failure.
int write_png(const char* path, const uint8_t* pixels, const uint8_t* palette, int width,
              int height, int scale);
