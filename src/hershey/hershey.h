// SPDX-License-Identifier: GPL-3.0-or-later
// Reads Hershey fonts in the .jhf text form (as Debian's hershey-fonts-data ships them).
#pragma once

#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

using Polyline = std::vector<std::pair<int, int>>;

struct HersheyGlyph {
    int left = 0;  // left and right bounds, in font units
    int right = 0;
    std::vector<Polyline> strokes;  // y grows downward
};

// The glyphs of the file in order (the ASCII fonts hold 32..126). 0 on success; -1 when the
// file cannot be read, holds no glyph or a broken record.
int read_hershey(const std::string& path, std::vector<HersheyGlyph>* glyphs);
// The same for the text of such a file.
int parse_hershey(std::istream& in, std::vector<HersheyGlyph>* glyphs);

// The folder of the Hershey fonts.
std::string hershey_dir();
