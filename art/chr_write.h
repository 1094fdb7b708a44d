// SPDX-License-Identifier: GPL-3.0-or-later
// Writes stroked fonts in the CHR format our graphics library reads.
#pragma once

#include <string>
#include <vector>

#include "hershey/hershey.h"

struct FontGlyph {
    int width = 0;
    std::vector<Polyline> strokes;  // font units, y up from the baseline
};

struct FontSpec {
    std::string name;         // four characters
    std::string description;  // text before the end-of-file mark
    int first_char = 32;
    int org_to_cap = 0;
    int org_to_dec = 0;
    std::vector<FontGlyph> glyphs;  // first_char onwards
};

std::string write_chr(const FontSpec& font);
