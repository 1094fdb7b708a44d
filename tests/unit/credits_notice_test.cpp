// SPDX-License-Identifier: GPL-3.0-or-later
// The credits' title and licence lines: the version from the build, the free-software notice
// in place of a rights reservation, and both drawn inside the screen in the small font.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "common/cp437.h"
#include "common/version.h"
#include "graphics/graphics.h"
#include "shell/credits.h"

namespace {

const CreditLine& line_at(int y) {
    for (const CreditLine& line : CREDIT_LINES) {
        if (line.y == y) return line;
    }
    return CREDIT_LINES[0];
}

TEST(CreditsNotice, TitleLineCarriesTheBuildsVersion) {
    EXPECT_STREQ(line_at(162).text,
                 "\nNoctila: Generador de personajes, versión " NOCTILA_VERSION_SHORT "."_cp437);
    // Version 1.0 shows exactly the DOS release's title line.
    if (std::strcmp(NOCTILA_VERSION_SHORT, "1.0") == 0) {
        EXPECT_STREQ(line_at(162).text, "\nNoctila: Generador de personajes, versión 1.0."_cp437);
    }
    // The credits show major.minor of the full version.
    EXPECT_EQ(
        std::strncmp(NOCTILA_VERSION, NOCTILA_VERSION_SHORT, std::strlen(NOCTILA_VERSION_SHORT)),
        0);
}

TEST(CreditsNotice, LegalLinesAreAFreeLicenceAndFitTheScreen) {
    const char* notice = line_at(170).text;
    EXPECT_NE(std::strstr(notice, "GPL"), nullptr) << notice;
    for (const CreditLine& line : CREDIT_LINES)
        EXPECT_EQ(std::strstr(line.text, "derechos reservados"), nullptr) << line.text;

    std::string old = std::filesystem::current_path();
    std::filesystem::current_path(NOCTILA_GAME_DIR);
    int small = installuserfont("pequ.chr");
    std::filesystem::current_path(old);
    ASSERT_GE(small, 0);
    settextstyle(small, HORIZ_DIR, 4);
    for (int y : {162, 170, 178, 186})
        EXPECT_LE(textwidth(line_at(y).text), 320) << line_at(y).text;
}

TEST(CreditsNotice, ReadMeNamesTheVersionAndTheLicence) {
    std::ifstream in(std::string(NOCTILA_GAME_DIR) + "/leeme.txt", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    std::string leeme = s.str();
    EXPECT_NE(leeme.find("versión " NOCTILA_VERSION_SHORT "\r\n"_cp437), std::string::npos);
    EXPECT_NE(leeme.find("Licencia P\xa3"
                         "blica General de GNU"),
              std::string::npos);
    EXPECT_NE(leeme.find("Hershey"), std::string::npos);
    EXPECT_EQ(leeme.find("derechos reservados"), std::string::npos);
}

}  // namespace
