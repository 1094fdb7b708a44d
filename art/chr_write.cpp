// SPDX-License-Identifier: GPL-3.0-or-later
#include "chr_write.h"

namespace {

// Low byte first: 1000 (0x3E8) is stored as E8 03. Bits above the sixteenth are dropped.
void put_u16(std::string& s, int v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>((v >> 8) & 0xFF);
}

// Seven-bit two's complement, so v must lie in -64..63: -2 becomes 0x7E, or 0xFE with the opcode
// bit.
char coord(int v, bool opcode_bit) {
    return static_cast<char>((v & 0x7F) | (opcode_bit ? 0x80 : 0));
}

}  // namespace

std::string write_chr(const FontSpec& font) {
    const int HEADER_SIZE = 0x80;
    int count = static_cast<int>(font.glyphs.size());
    std::string strokes;
    std::vector<int> offsets;
    for (const FontGlyph& g : font.glyphs) {
        offsets.push_back(static_cast<int>(strokes.size()));
        for (const Polyline& p : g.strokes) {
            for (size_t i = 0; i < p.size(); ++i) {
                bool draw = i > 0;
                // The x byte has its top bit set for moves and draws alike, so no point can be
                // taken for the two zero bytes that end a glyph.
                strokes += coord(p[i].first, true);
                strokes += coord(p[i].second, draw);
            }
        }
        strokes += std::string(2, '\0');  // end of character
    }
    // The 16 fixed bytes from '+' on, then two offset bytes and one width byte per glyph: 137
    // glyphs give 427.
    int stroke_offset = 16 + 3 * count;

    std::string f = "PK\x08\x08";
    f += font.description;
    f += '\x1A';
    put_u16(f, HEADER_SIZE);
    f += (font.name + "    ").substr(0, 4);
    put_u16(f, stroke_offset + static_cast<int>(strokes.size()));
    f += '\x01';  // version 1.0
    f += '\x00';
    f += '\x01';
    f += '\x00';
    // The fields before this take 17 bytes plus the description, which must therefore stay within
    // 111 or the resize cuts them off.
    f.resize(HEADER_SIZE, '\0');

    f += '+';
    put_u16(f, count);
    f += '\0';
    f += static_cast<char>(font.first_char);
    put_u16(f, stroke_offset);
    f += '\0';  // no scan marks
    f += static_cast<char>(font.org_to_cap);
    f += '\0';
    f += static_cast<char>(font.org_to_dec);
    f += std::string(5, '\0');
    for (int o : offsets)
        put_u16(f, o);
    for (const FontGlyph& g : font.glyphs)
        f += static_cast<char>(g.width);
    f += strokes;
    return f;
}
