// SPDX-License-Identifier: GPL-3.0-or-later
// cp437 literals and the host-boundary conversions.
#include <gtest/gtest.h>

#include <clocale>

#include "common/cp437.h"
#include "common/text_codec.h"

namespace {

TEST(Cp437, LiteralsGiveTheCp437Bytes) {
    EXPECT_STREQ("Año"_cp437, "A\xa4o");
    EXPECT_STREQ("¿ Salir al DOS ?"_cp437, "\xa8 Salir al DOS ?");
    EXPECT_STREQ("éáíóúñÑüÜº"_cp437, "\x82\xa0\xa1\xa2\xa3\xa4\xa5\x81\x9a\xa7");
    EXPECT_STREQ("╔═╗"_cp437, "\xc9\xcd\xbb");
}

TEST(Cp437, TheCompileTimeTableAgreesWithIconv) {
    for (int b = 128; b < 256; ++b) {
        std::string one(1, static_cast<char>(b));
        std::string utf8 = cp437_to_utf8(one);
        EXPECT_EQ(utf8_to_cp437(utf8), one) << b;
        // Decode the UTF-8 by hand and compare with our table.
        char32_t cp = 0;
        unsigned char c0 = static_cast<unsigned char>(utf8[0]);
        if ((c0 & 0xE0) == 0xC0) {
            cp = ((c0 & 0x1F) << 6) | (utf8[1] & 0x3F);
        } else {
            cp = ((c0 & 0x0F) << 12) | ((utf8[1] & 0x3F) << 6) | (utf8[2] & 0x3F);
        }
        EXPECT_EQ(cp, CP437_HIGH[b - 128]) << b;
    }
}

TEST(Cp437, TextWithoutACp437FormIsDropped) {
    EXPECT_EQ(utf8_to_cp437("a€b"), "ab");
    EXPECT_EQ(utf8_to_cp437("日本ñ"), "\xa4");
    EXPECT_EQ(utf8_to_cp437(std::string("a\xff"
                                        "b",
                                        3)),
              "ab");  // broken UTF-8
    EXPECT_EQ(cp437_to_utf8("\xa2"), "ó");
}

TEST(Cp437, AccentsFallBackToPlainLettersWhereTheLocaleLacksThem) {
    // "No se encontró", "¿ Salir ?", "Ñoño", "straße", a box corner, in cp437.
    const char text[] =
        "No se encontr\xA2 \xA8 Salir ? \xA5o\xA4o stra\xE1"
        "e \xC9 \xAD!";
    ASSERT_NE(std::setlocale(LC_CTYPE, "C"), nullptr);
    EXPECT_EQ(cp437_to_locale(text), "No se encontro  Salir ? Nono strasse ? !");
    if (std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr) {
        EXPECT_EQ(cp437_to_locale(text),
                  "No se encontr\u00f3 \u00bf Salir ? \u00d1o\u00f1o stra\u00dfe \u2554 \u00a1!");
    }
    std::setlocale(LC_CTYPE, "C");
    // Every cp437 letter with an accent has a plain form.
    for (int b = 128; b <= 165; ++b) {
        char one[2] = {static_cast<char>(b), 0};
        std::string plain = cp437_to_locale(one);
        EXPECT_FALSE(plain.empty()) << b;
        EXPECT_EQ(plain.find('?'), std::string::npos) << b;
    }
}

}  // namespace
