// SPDX-License-Identifier: GPL-3.0-or-later
// cp437 literals and the host-boundary conversions.
#include <gtest/gtest.h>
#include <iconv.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/cp437.h"
#include "common/text_codec.h"
#include "host/system.h"
#include "support/test_folder.h"

namespace {

// The system's iconv, with the same rule for what it cannot convert: one input character
// (a byte, and the continuation bytes after it) is skipped.
std::string iconv_utf8_to_cp437(const std::string& in) {
    static iconv_t cd = iconv_open("CP437", "UTF-8");
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    std::string out;
    char* src = const_cast<char*>(in.data());
    size_t src_left = in.size();
    while (src_left > 0) {
        char buffer[64];
        char* dst = buffer;
        size_t dst_left = sizeof buffer;
        size_t r = iconv(cd, &src, &src_left, &dst, &dst_left);
        out.append(buffer, static_cast<size_t>(dst - buffer));
        if (r != static_cast<size_t>(-1) || errno == E2BIG) continue;
        size_t skip = 1;
        while (skip < src_left && (static_cast<unsigned char>(src[skip]) & 0xC0) == 0x80)
            ++skip;
        src += skip;
        src_left -= skip;
    }
    return out;
}

std::string utf8_of(char32_t cp) {
    std::string s;
    if (cp < 0x80) {
        s += static_cast<char>(cp);
    } else if (cp < 0x800) {
        s += static_cast<char>(0xC0 | (cp >> 6));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        s += static_cast<char>(0xE0 | (cp >> 12));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (cp >> 18));
        s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return s;
}

TEST(Cp437, TypedTextConvertsAsTheSystemsIconvDoes) {
    int differences = 0;
    auto compare = [&](const std::string& utf8) {
        if (utf8_to_cp437(utf8) != iconv_utf8_to_cp437(utf8) && ++differences <= 10) {
            ADD_FAILURE() << "differs for the bytes of " << ::testing::PrintToString(utf8);
        }
    };
    // Every character of the first plane, and some beyond it, between letters.
    for (char32_t cp = 0; cp < 0x10000; ++cp) {
        if (cp < 0xD800 || cp > 0xDFFF) compare("a" + utf8_of(cp) + "b");
    }
    for (char32_t cp : {0x10000u, 0x1F600u, 0xE0041u, 0x10FFFFu})
        compare(utf8_of(cp) + "z");
    // Every pair of bytes, well formed or not, and broken longer sequences: overlong forms
    // (of letters cp437 has), surrogates, beyond U+10FFFF, cut short, stray continuations.
    for (int a = 0; a < 256; ++a) {
        for (int b = 0; b < 256; ++b)
            compare({static_cast<char>(a), static_cast<char>(b), 'x'});
    }
    for (const char* broken : {"\xe0\x80\x80", "\xed\xa0\x80", "\xf4\x90\x80\x80", "\xf0\x9f\x98",
                               "\xe6\x97"
                               "a",
                               "\x80\x80\xc3\xb1", "\xf8\x88\x80\x80\x80", "\xc3", "\xe0\x83\xb1",
                               "\xf0\x80\x81\x81", "\xf0\x82\x95\x94"}) {
        compare(broken);
    }
    EXPECT_EQ(differences, 0);
    for (int b = 0; b < 256; ++b) {
        std::string one(1, static_cast<char>(b));
        EXPECT_EQ(utf8_to_cp437(cp437_to_utf8(one)), one) << b;
    }
}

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

// What the program says on the terminal: the whole text, in the environment's characters.
TEST(Cp437, TextWrittenToAStreamIsInTheEnvironmentsCharacters) {
    if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) GTEST_SKIP() << "no C.UTF-8 locale";
    std::setlocale(LC_CTYPE, "C");
    setenv("LC_ALL", "C.UTF-8", 1);  // taken by the first write
    TempFolder dir;
    std::FILE* out = std::fopen(dir.file("out").c_str(), "wb");
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(system_write_text(out, "No se encontr\xA2 \xA8 \xC9!\n"), 0);
    std::fclose(out);
    EXPECT_EQ(dir.read("out"), "No se encontr\u00f3 \u00bf \u2554!\n");
    // A stream that cannot be written says so.
    std::FILE* read_only = std::fopen(dir.file("out").c_str(), "rb");
    ASSERT_NE(read_only, nullptr);
    EXPECT_EQ(system_write_text(read_only, "x"), -1);
    std::fclose(read_only);
    unsetenv("LC_ALL");
    std::setlocale(LC_CTYPE, "C");
}

}  // namespace
