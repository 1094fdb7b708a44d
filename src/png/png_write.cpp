// SPDX-License-Identifier: GPL-3.0-or-later
#include "png/png_write.h"

#include "host/shared/palette.h"

#include <png.h>

#include <cstdio>
#include <vector>

namespace {

// Writes a width x height PNG of `color_type` whose rows `row_of(y)` gives. 0, or -1.
template <typename RowOf>
int write_rows(const char* path, int width, int height, int color_type, RowOf row_of) {
    // Opens the file, lets libpng encode one row at a time from the callback, and releases
    // everything on either way out.
    FILE* f = std::fopen(path, "wb");
    if (f == nullptr) return -1;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports errors by jumping back here, so any failure in the calls below lands in this
    // cleanup branch. Both pointers are set before setjmp and stay unchanged until cleanup, which
    // keeps their values valid after the jump.
    if (png == nullptr || info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return -1;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 color_type, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
        png_write_row(png, row_of(y));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // The last buffered bytes may be written only at closing, so its result decides success.
    return std::fclose(f) == 0 ? 0 : -1;
}

}  // namespace

int write_png(const char* path, const uint8_t* pixels, const uint8_t* palette, int width,
              int height, int scale) {
    if (scale < 1) scale = 1;
    int w = width * scale, h = height * scale;
    // One buffer serves all rows, since libpng has finished with a row when png_write_row returns.
    std::vector<uint8_t> row(static_cast<size_t>(w) * 3);
    return write_rows(path, w, h, PNG_COLOR_TYPE_RGB, [&](int y) {
        // Integer division repeats source pixels: at scale 3, output rows 0 to 2 read source row
        // 0, and columns 3 to 5 read source column 1.
        const uint8_t* src = pixels + (y / scale) * width;
        for (int x = 0; x < w; ++x) {
            // Each palette entry takes three bytes, so index 5 starts at byte 15.
            const uint8_t* c = palette + src[x / scale] * 3;
            for (int k = 0; k < 3; ++k)
                row[static_cast<size_t>(x) * 3 + static_cast<size_t>(k)] = dac_to_8bit(c[k]);
        }
        return row.data();
    });
}

int write_rgba_png(const char* path, const uint8_t* rgba, int width, int height) {
    return write_rows(path, width, height, PNG_COLOR_TYPE_RGBA, [&](int y) {
        return rgba + static_cast<size_t>(y) * static_cast<size_t>(width) * 4;
    });
}
