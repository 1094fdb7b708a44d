// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: any bytes as a Hershey .jhf font, read, measured and stroked. A record is
// read only as far as its line goes.
#include <cairo.h>

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "hershey/hershey.h"
#include "hoja/sheet_draw.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::vector<HersheyGlyph> glyphs;
    if (parse_hershey(in, &glyphs) != 0) return 0;
    if (glyphs.empty()) std::abort();
    // Every printable letter, and one past the font's end, as the sheet's heading would ask.
    std::string text;
    for (int c = 32; c < 127; ++c)
        text += static_cast<char>(c);
    hershey_width(glyphs, text, 33);
    cairo_surface_t* surface = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
    cairo_t* cr = cairo_create(surface);
    draw_hershey(cr, glyphs, text.substr(0, 8), 10, 40, 33, 1.5);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return 0;
}
