// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/chr_fixture.h"

#include <tuple>

namespace {
// Assembles a stroked font in memory as one byte string. The strokes are encoded first, since the
// header needs their total size and the offset table needs each glyph's start. Then come the
// header padded to 0x80, a 16-byte block, the offsets, the widths and the strokes, with 16-bit
// numbers written low byte first.
void u16(std::string& s, int v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>((v >> 8) & 0xFF);
}
}  // namespace

std::string chr_fixture(const std::vector<FixtureGlyph>& glyphs, int org_to_cap, int org_to_dec) {
    std::string strokes;
    std::vector<int> offsets;
    for (const FixtureGlyph& g : glyphs) {
        offsets.push_back(static_cast<int>(strokes.size()));
        for (const auto& [op, x, y] : g.strokes) {
            // Coordinates keep seven bits in two's complement, so -2 becomes 0x7E; the two top
            // bits carry the op. {'D', 4, 0} gives 0x84 0x80, {'M', 0, 7} gives 0x80 0x07.
            int b1 = x & 0x7F, b2 = y & 0x7F;
            if (op == 'M') b1 |= 0x80;
            if (op == 'D') b1 |= 0x80, b2 |= 0x80;
            if (op == 'S') b2 |= 0x80;
            strokes += static_cast<char>(b1);
            strokes += static_cast<char>(b2);
        }
        // A pair with neither top bit set ends the glyph. It counts in the next offset: three
        // strokes take 8 bytes, so the second glyph starts at 8.
        strokes += std::string(2, '\0');
    }
    int count = static_cast<int>(glyphs.size());
    std::string f = "PK\x08\x08";
    f += "BGI Stroked Font V1.1 - test\r\n";
    f += '\x1A';
    u16(f, 0x80);
    f += "TEST";
    int data_size = 16 + 3 * count + static_cast<int>(strokes.size());
    u16(f, data_size);
    f += '\x01';
    f += '\x00';
    f += '\x01';
    f += '\x00';
    f.resize(0x80, '\0');
    f += '+';
    u16(f, count);
    f += '\0';
    f += static_cast<char>(glyphs.empty() ? 32 : glyphs[0].code);
    // Where the strokes begin, counted from the '+': two glyphs give 16 + 4 bytes of offsets + 2
    // of widths = 22.
    u16(f, 16 + 3 * count);
    f += '\0';
    f += static_cast<char>(org_to_cap);
    f += '\0';
    f += static_cast<char>(org_to_dec);
    f += std::string(5, '\0');
    for (int o : offsets)
        u16(f, o);
    for (const FixtureGlyph& g : glyphs)
        f += static_cast<char>(g.width);
    f += strokes;
    return f;
}

std::string simple_chr_fixture() {
    return chr_fixture(
        {
            {65, 6, {{'M', 0, 7}, {'D', 0, 0}, {'D', 4, 0}}},
            {66, 5, {{'M', 0, 0}, {'D', 3, 0}, {'S', 1, 1}, {'D', 3, 3}, {'D', 0, 3}, {'D', 0, 0}}},
        },
        7, -2);
}
