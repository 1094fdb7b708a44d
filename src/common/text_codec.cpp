// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/text_codec.h"

#include <cstdint>
#include <string>

#include "common/cp437.h"

namespace {

void append_utf8(std::string* out, char32_t cp) {
    if (cp < 0x80) {
        *out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        *out += static_cast<char>(0xC0 | (cp >> 6));
        *out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        *out += static_cast<char>(0xE0 | (cp >> 12));
        *out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

bool is_continuation(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

// The code point of the well-formed UTF-8 sequence at the start of `in` and its length, or
// false for a byte that starts none (a stray continuation, an overlong form, a surrogate,
// beyond U+10FFFF, cut short).
bool decode_utf8(std::string_view in, char32_t* cp, size_t* length) {
    unsigned char b0 = static_cast<unsigned char>(in[0]);
    size_t n;
    char32_t v;
    char32_t least;
    if (b0 < 0x80) {
        *cp = b0;
        *length = 1;
        return true;
    } else if (b0 >= 0xC2 && b0 <= 0xDF) {
        n = 2, v = b0 & 0x1Fu, least = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        n = 3, v = b0 & 0x0Fu, least = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        n = 4, v = b0 & 0x07u, least = 0x10000;
    } else {
        return false;
    }
    if (in.size() < n) return false;
    for (size_t i = 1; i < n; ++i) {
        unsigned char b = static_cast<unsigned char>(in[i]);
        if (!is_continuation(b)) return false;
        v = (v << 6) | (b & 0x3Fu);
    }
    if (v < least || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return false;
    *cp = v;
    *length = n;
    return true;
}

int cp437_byte_of(char32_t cp) {
    if (cp < 128) return static_cast<int>(cp);
    for (int i = 0; i < 128; ++i) {
        if (CP437_HIGH[i] == cp) return 128 + i;
    }
    return -1;
}

// The plain letters for cp437 128..255 where the locale lacks the character. "" drops it
// (the opening question and exclamation marks); nullptr gives '?'.
const char* const PLAIN[128] = {
    "C",     "u",     "e",     "a",     "a",     "a",     "a",     "c",  // 128 Ç ü é â ä à å ç
    "e",     "e",     "e",     "i",     "i",     "i",     "A",     "A",  // 136 ê ë è ï î ì Ä Å
    "E",     "ae",    "AE",    "o",     "o",     "o",     "u",     "u",  // 144 É æ Æ ô ö ò û ù
    "y",     "O",     "U",     "c",     "L",     "Y",     "Pts",   "f",  // 152 ÿ Ö Ü ¢ £ ¥ ₧ ƒ
    "a",     "i",     "o",     "u",     "n",     "N",     "a",     "o",  // 160 á í ó ú ñ Ñ ª º
    "",      "-",     "-",     "1/2",   "1/4",   "",      "\"",    "\"",  // 168 ¿ ⌐ ¬ ½ ¼ ¡ « »
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,  // 176 shades, boxes
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, "ss",    nullptr, nullptr, nullptr, nullptr, "u",     nullptr,  // 224 α ß Γ π Σ σ µ τ
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "+-",
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,  // 240 ≡ ± ≥ ≤ ⌠ ⌡ ÷ ≈
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, " ",  // 248 ° ∙ · √ ⁿ ² ■ nbsp
};

}  // namespace

std::string utf8_to_cp437(std::string_view utf8) {
    std::string out;
    while (!utf8.empty()) {
        char32_t cp = 0;
        size_t length = 0;
        if (!decode_utf8(utf8, &cp, &length)) {
            // Broken UTF-8: the byte and the continuation bytes after it are dropped.
            length = 1;
            while (length < utf8.size() &&
                   is_continuation(static_cast<unsigned char>(utf8[length]))) {
                ++length;
            }
        } else if (int b = cp437_byte_of(cp); b >= 0) {
            out += static_cast<char>(b);
        }
        utf8.remove_prefix(length);
    }
    return out;
}

std::string cp437_to_utf8_pictures(std::string_view cp437) {
    std::string out;
    for (char c : cp437) {
        unsigned char b = static_cast<unsigned char>(c);
        append_utf8(&out, b < 32     ? CP437_CONTROL_PICTURES[b]
                          : b == 127 ? CP437_DELETE_PICTURE
                          : b < 128  ? char32_t{b}
                                     : CP437_HIGH[b - 128]);
    }
    return out;
}

std::string cp437_to_utf8(std::string_view cp437) {
    std::string out;
    for (char c : cp437) {
        unsigned char b = static_cast<unsigned char>(c);
        append_utf8(&out, b < 128 ? char32_t{b} : CP437_HIGH[b - 128]);
    }
    return out;
}

std::string cp437_plain_form(unsigned char b) {
    if (b < 128) return std::string(1, static_cast<char>(b));
    const char* plain = PLAIN[b - 128];
    return plain != nullptr ? plain : "?";
}
