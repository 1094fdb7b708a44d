// SPDX-License-Identifier: GPL-3.0-or-later
// Code page 437 is the program's only character set. Source files are UTF-8, so texts
// are written naturally ("Año"_cp437) and converted to cp437 bytes at compile time.
#pragma once

#include <cstddef>

// Unicode code points of cp437 bytes 128..255.
inline constexpr char32_t CP437_HIGH[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4,
    0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// What the screen shows for the control bytes 0..31 (0x1B is an arrow, ←), and for 127.
inline constexpr char32_t CP437_CONTROL_PICTURES[32] = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
    0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
    0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC,
};
inline constexpr char32_t CP437_DELETE_PICTURE = 0x2302;

// Not constexpr on purpose: reaching it during constant evaluation is a compile error,
// which is how a literal holding a character cp437 lacks is rejected.
void cp437_literal_has_unmappable_character();

consteval unsigned char cp437_from_code_point(char32_t cp) {
    if (cp < 128) return static_cast<unsigned char>(cp);
    for (int i = 0; i < 128; ++i) {
        if (CP437_HIGH[i] == cp) return static_cast<unsigned char>(128 + i);
    }
    cp437_literal_has_unmappable_character();
    return '?';
}

template <std::size_t N>
struct Cp437Literal {
    char bytes[N] = {};
    std::size_t length = 0;

    consteval Cp437Literal(const char (&utf8)[N]) {
        std::size_t i = 0;
        while (i + 1 < N) {
            unsigned char c = static_cast<unsigned char>(utf8[i]);
            char32_t cp = 0;
            int extra = 0;
            if (c < 0x80) {
                cp = c;
            } else if ((c & 0xE0) == 0xC0) {
                cp = c & 0x1F;
                extra = 1;
            } else if ((c & 0xF0) == 0xE0) {
                cp = c & 0x0F;
                extra = 2;
            } else {
                cp = c & 0x07;
                extra = 3;
            }
            ++i;
            for (int k = 0; k < extra; ++k, ++i) {
                cp = (cp << 6) | (static_cast<unsigned char>(utf8[i]) & 0x3F);
            }
            bytes[length++] = static_cast<char>(cp437_from_code_point(cp));
        }
        bytes[length] = 0;
    }
};

template <Cp437Literal S>
inline constexpr Cp437Literal<sizeof(S.bytes)> CP437_STORAGE = S;

// "¿ Salir al DOS ?"_cp437 gives a NUL-terminated cp437 string with static storage.
template <Cp437Literal S>
constexpr const char* operator""_cp437() {
    return CP437_STORAGE<S>.bytes;
}
