// SPDX-License-Identifier: GPL-3.0-or-later
#include "hershey/hershey.h"

#include <cstdlib>
#include <fstream>
#include <istream>

// Locates the font folder, which the environment can override, and parses font text into glyphs
// made of polylines. Glyphs are appended as they are completed, so those read before a failure
// stay in the caller's vector.
std::string hershey_dir() {
    const char* dir = std::getenv("NOCTILA_HERSHEY_DIR");
    return dir ? dir : "/usr/share/hershey-fonts";
}

int read_hershey(const std::string& path, std::vector<HersheyGlyph>* glyphs) {
    std::ifstream in(path);
    if (!in) return -1;
    return parse_hershey(in, glyphs);
}

int parse_hershey(std::istream& in, std::vector<HersheyGlyph>* glyphs) {
    std::string line, record;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (record.empty() && line.find_first_not_of(' ') == std::string::npos) continue;
        record += line;  // long glyphs continue on the next lines
        if (record.size() < 8) return -1;
        // The pair count comes first, then the glyph's bounds as its first pair: a record
        // without them (a count of 0, a sign or letters) is no glyph.
        int pairs = std::atoi(record.substr(5, 3).c_str());
        if (pairs < 1) return -1;
        if (static_cast<int>(record.size()) - 8 < 2 * pairs) continue;
        HersheyGlyph g;
        g.left = record[8] - 'R';
        g.right = record[9] - 'R';
        Polyline current;
        for (int i = 1; i < pairs; ++i) {
            size_t at = 8 + 2 * static_cast<size_t>(i);
            char a = record[at], b = record[at + 1];
            if (a == ' ' && b == 'R') {  // pen up
                if (!current.empty()) g.strokes.push_back(current);
                current.clear();
                continue;
            }
            current.emplace_back(a - 'R', b - 'R');
        }
        if (!current.empty()) g.strokes.push_back(current);
        glyphs->push_back(g);
        record.clear();
    }
    return glyphs->empty() ? -1 : 0;
}
