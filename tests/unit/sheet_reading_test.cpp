// SPDX-License-Identifier: GPL-3.0-or-later
// The character for reading aloud: one trait a line, headings alone, nothing drawn.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "common/text_codec.h"
#include "formats/sheet_reading.h"
#include "model/catalogue.h"
#include "model/character.h"

namespace {

// Builds one sample character, has it turned into reading text and checks that text as lines or as
// a whole. The text comes back in cp437, while the expected words here are UTF-8, so it is
// converted before words are compared. A line end after the last line adds no empty line to the
// list.
std::vector<std::string> lines_of(const std::string& cp437) {
    std::vector<std::string> out;
    std::istringstream in(cp437_to_utf8(cp437));
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

Character lucia() {
    load_trait_names();
    Character c{};
    character_defaults(&c);
    // The í goes in through %c because a hex escape would run on into the following "a", which is
    // itself a hex digit.
    std::snprintf(c.name, sizeof c.name, "Luc%ca", 0xA1);  // cp437 í
    std::snprintf(c.haven, sizeof c.haven, "Madrid");
    c.attributes[0] = 3;
    c.abilities[3] = 2;    // Callejeo, "Callejero" on the sheet
    c.disciplines[2] = 1;  // Celeridad
    c.humanity = 7;
    c.generation = 11;
    return c;
}

bool has_line(const std::vector<std::string>& lines, const std::string& line) {
    for (const std::string& l : lines)
        if (l == line) return true;
    return false;
}

TEST(SheetReading, OneTraitALineWithHeadingsAlone) {
    std::vector<std::string> lines = lines_of(sheet_reading(lucia(), "\n"));
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[0], "Identidad");
    EXPECT_EQ(lines[1], "Nombre: Lucía");
    EXPECT_EQ(lines[2], "Clan: Brujah");
    EXPECT_EQ(lines[3], "Generación: Undécima");
    for (const char* line : {"Refugio: Madrid", "Atributos", "Físicos", "Fuerza: 3 de 5",
                             "Destreza: 1 de 5", "Talentos", "Callejero: 2 de 5", "Disciplinas",
                             "Celeridad: 1 de 5", "Trasfondos", "Virtudes", "Humanidad: 7 de 10"}) {
        EXPECT_TRUE(has_line(lines, line)) << line;
    }
    // An empty identity text and a discipline with no dots are not read.
    EXPECT_FALSE(has_line(lines, "Concepto: "));
    EXPECT_FALSE(has_line(lines, "Animalismo: 0 de 5"));
}

TEST(SheetReading, NoRulesDotsOrFrames) {
    std::string text = cp437_to_utf8(sheet_reading(lucia(), "\n"));
    for (const char* drawn : {"*", "ooo", "__", "--", "|", "+", "\r"})
        EXPECT_EQ(text.find(drawn), std::string::npos) << drawn;
    // Box characters are looked for in the cp437 bytes, not in the converted text: there í is
    // 0xA1, outside the range, but its UTF-8 form begins with 0xC3, which would count as a box
    // character.
    for (unsigned char c : sheet_reading(lucia(), "\n"))
        EXPECT_FALSE(c >= 0xB0 && c <= 0xDF) << "a box character";
}

TEST(SheetReading, EachLineEndsAsAsked) {
    std::string spoken = sheet_reading(lucia(), ". ");
    EXPECT_EQ(spoken.find('\n'), std::string::npos);
    // The cut is made in cp437, where í is one byte: 11 for "Identidad. ", 8 for "Nombre: ", 5 for
    // the name and 2 for the ending make 26.
    EXPECT_EQ(cp437_to_utf8(spoken.substr(0, 26)), "Identidad. Nombre: Lucía. ");
}

}  // namespace

// Humanity keeps the 7 that lucia() gives it; the other two are set here.
TEST(SheetReading, TheCountersAreReadOutOfTen) {
    Character c = lucia();
    c.willpower = 4;
    c.blood_pool = 9;
    std::vector<std::string> lines = lines_of(sheet_reading(c, "\n"));
    for (const char* line :
         {"Humanidad: 7 de 10", "Fuerza de Voluntad: 4 de 10", "Reserva de Sangre: 9 de 10"}) {
        EXPECT_TRUE(has_line(lines, line)) << line;
    }
}
