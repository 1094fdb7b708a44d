// SPDX-License-Identifier: GPL-3.0-or-later
// Writes pictures as PNG files, for previews, icons and test dumps.
#pragma once

#include <cstdint>

// `pixels`: width * height palette indices; `palette`: 768 bytes of 6-bit components.
// `scale` repeats every pixel scale x scale times. 0 on success, -1 on failure.
int write_png(const char* path, const uint8_t* pixels, const uint8_t* palette, int width,
              int height, int scale);

// `rgba`: width * height pixels of red, green, blue and alpha bytes, rows from the top.
int write_rgba_png(const char* path, const uint8_t* rgba, int width, int height);
