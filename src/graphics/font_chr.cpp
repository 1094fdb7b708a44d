// SPDX-License-Identifier: GPL-3.0-or-later
#include "graphics/font_chr.h"

#include <cstring>

namespace {

// Loads a stroked font and hands out its glyphs. chr_parse checks the layout, copies the file's
// bytes into the StrokeFont and records where its tables begin; the two lookups then index that
// copy by character. Numbers of two bytes are stored low byte first.
int read_u16(const uint8_t* p) {
    return p[0] | (p[1] << 8);
}

// The low 7 bits of a stroke byte as a signed number.
int signed7(uint8_t b) {
    // Bit 6 is the sign: 0x3F gives 63, 0x40 gives -64 and 0x7F gives -1. Bit 7 belongs to the
    // opcode and is dropped.
    int v = b & 0x7F;
    return (v & 0x40) ? v - 128 : v;
}

}  // namespace

int chr_parse(const uint8_t* bytes, size_t size, StrokeFont* font) {
    if (bytes == nullptr || size < 4 || std::memcmp(bytes, "PK\x08\x08", 4) != 0) return -1;
    size_t eof_mark = 4;
    while (eof_mark < size && eof_mark < 256 && bytes[eof_mark] != 0x1A)
        ++eof_mark;
    if (eof_mark >= size || bytes[eof_mark] != 0x1A) return -1;
    if (eof_mark + 3 > size) return -1;
    size_t header_size = static_cast<size_t>(read_u16(bytes + eof_mark + 1));
    if (header_size + 16 > size) return -1;

    const uint8_t* h = bytes + header_size;
    if (h[0] != '+') return -1;
    int count = read_u16(h + 1);
    int first = h[4];
    size_t stroke_offset = static_cast<size_t>(read_u16(h + 5));
    // Keeps every character code of the font within one byte.
    if (count <= 0 || first + count > 256) return -1;

    size_t offsets_at = header_size + 16;
    size_t widths_at = offsets_at + 2 * static_cast<size_t>(count);
    size_t strokes_at = header_size + stroke_offset;
    // The width table follows the two-byte offsets, so this bound covers both tables. The offsets
    // stored inside them are not checked here; chr_char_strokes tests each position as it reads.
    if (widths_at + static_cast<size_t>(count) > size || strokes_at > size) return -1;

    // Nothing is written to the font before this point, so a failed parse leaves it as it was.
    font->data.assign(bytes, bytes + size);
    font->first_char = first;
    font->char_count = count;
    font->org_to_cap = static_cast<int8_t>(h[8]);
    font->org_to_base = static_cast<int8_t>(h[9]);
    font->org_to_dec = static_cast<int8_t>(h[10]);
    font->offsets_at = offsets_at;
    font->widths_at = widths_at;
    font->strokes_at = strokes_at;
    return 0;
}

int chr_char_width(const StrokeFont& font, uint8_t c) {
    int index = c - font.first_char;
    if (index < 0 || index >= font.char_count) return 0;
    return font.data[font.widths_at + static_cast<size_t>(index)];
}

int chr_char_strokes(const StrokeFont& font, uint8_t c, Stroke* out, int max) {
    int index = c - font.first_char;
    if (index < 0 || index >= font.char_count) return 0;
    const uint8_t* d = font.data.data();
    size_t at = font.strokes_at +
                static_cast<size_t>(read_u16(d + font.offsets_at + 2 * static_cast<size_t>(index)));
    int n = 0;
    while (n < max && at + 2 <= font.data.size()) {
        // The top bits of the two bytes form the opcode: 0 ends the glyph, 2 moves and 3 draws.
        int op = ((d[at] & 0x80) ? 2 : 0) | ((d[at + 1] & 0x80) ? 1 : 0);
        if (op == 0) break;  // end of character
        if (op == 2 || op == 3) {
            out[n].draw = op == 3 ? 1 : 0;
            out[n].x = signed7(d[at]);
            out[n].y = signed7(d[at + 1]);
            ++n;
        }
        // op 1 is a scan mark: skipped
        at += 2;
    }
    return n;
}
