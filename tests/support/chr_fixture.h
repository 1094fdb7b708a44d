// SPDX-License-Identifier: GPL-3.0-or-later
// Builds small stroked-font files byte by byte, independently of the artwork's writer.
#pragma once

#include <string>
#include <vector>

struct FixtureGlyph {
    int code;
    int width;
    // Strokes as (op, x, y): op 'M' move, 'D' draw, 'S' a scan mark.
    std::vector<std::tuple<char, int, int>> strokes;
};

// A CHR file with the given glyphs (consecutive codes from the first one).
std::string chr_fixture(const std::vector<FixtureGlyph>& glyphs, int org_to_cap, int org_to_dec);

// Two glyphs: 'A' (code 65) an L of width 6, 'B' a box of width 5; capital height 7.
std::string simple_chr_fixture();
