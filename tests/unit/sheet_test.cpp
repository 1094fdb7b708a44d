// SPDX-License-Identifier: GPL-3.0-or-later
// The character sheet's bytes. Expected lines are written out here from the sheet's
// templates, not produced by the program's own formatting.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "common/cp437.h"
#include "common/text_codec.h"
#include "model/character.h"
#include "sheet/sheet.h"
#include "support/records.h"
#include "support/test_folder.h"

namespace {

// The page for the current character, through a real file.
std::string page() {
    // The sheet is written from the global character, so a test changes that first and then calls
    // this. Binary mode keeps the CR LF pairs as they are written, and the file is closed before
    // it is read back, since closing flushes what the stream still buffers.
    TempFolder dir;
    std::string path = dir.file("hoja.txt");
    OutputStream s{std::fopen(path.c_str(), "wb"), 0, 0};
    write_sheet(&s, "\r\n");
    std::fclose(s.file);
    return dir.read("hoja.txt");
}

std::vector<std::string> lines_of(const std::string& p) {
    std::vector<std::string> lines;
    // The page opens with a lone CR that belongs to no line, so splitting starts at byte 1. This
    // is an EXPECT because the fatal ASSERT forms need a function that returns void.
    EXPECT_EQ(p[0], '\r');
    size_t at = 1;
    while (at < p.size()) {
        size_t end = p.find("\r\n", at);
        // Leaving the loop here matters: npos + 2 wraps round to 1, so the search would start
        // again from the first line and never end.
        if (end == std::string::npos) {
            ADD_FAILURE() << "a line without CR LF";
            break;
        }
        lines.push_back(p.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

// A run of the cp437 double horizontal line, one byte per column, so string lengths are column
// counts.
std::string rule(int n) {
    std::string s;
    for (int i = 0; i < n; ++i)
        s += "\xcd";
    return s;
}

std::string spaces(int n) {
    return std::string(static_cast<size_t>(n), ' ');
}

class Sheet : public ::testing::Test {
  protected:
    void SetUp() override {
        reset_character();
        character.blood_pool = 4;
    }
};

TEST_F(Sheet, DotStrings) {
    EXPECT_EQ(sheet_dots(3, 5), "***oo");
    EXPECT_EQ(sheet_dots(0, 5), "ooooo");
    EXPECT_EQ(sheet_dots(-2, 5), "ooooo");
    EXPECT_EQ(sheet_dots(5, 5), "*****");
    // Out of ten, each dot is followed by a blank, the last one too, so the string is 20
    // characters long; the shorter scales have no blanks.
    EXPECT_EQ(sheet_dots(10, 10), "* * * * * * * * * * ");
    EXPECT_EQ(sheet_dots(2, 10), "* * o o o o o o o o ");
    EXPECT_EQ(sheet_dots(1, 3), "*oo");
}

TEST_F(Sheet, TheDefaultCharacter) {
    std::string p = page();
    ASSERT_GE(p.size(), 3u);
    EXPECT_EQ(static_cast<uint8_t>(p[0]), 0x0D);
    EXPECT_EQ(p.substr(p.size() - 2), "\r\n");
    std::vector<std::string> L = lines_of(p);
    ASSERT_EQ(L.size(), 57u);
    for (size_t i = 0; i < L.size(); ++i)
        EXPECT_LE(L[i].size(), 77u) << "line " << i + 1;

    EXPECT_EQ(L[0], rule(33) + " NOCTILA " + rule(34) + " ");
    EXPECT_EQ(L[1], "");
    // The second column starts at offset 38 whatever the first holds: the 8 characters of "Nombre:
    // " leave 30 to fill, and the 12 of "Clan: Brujah" on the next line leave 26.
    EXPECT_EQ(L[2], "Nombre: " + spaces(30) + "Cr\xa2nica: ");
    EXPECT_EQ(L[3], "Clan: Brujah" + spaces(26) + "Generaci\xa2n: 13\xa7");
    EXPECT_EQ(L[4], "Naturaleza: Arquitecto" + spaces(16) + "Conducta: Arquitecto");
    EXPECT_EQ(L[5], "Refugio: " + spaces(29) + "Concepto: ");
    EXPECT_EQ(L[6], "Edad nac.: " + spaces(13) + "El Abrazo: " + spaces(13) + "Edad aparente: ");
    EXPECT_EQ(L[8], rule(32) + " Atributos " + rule(33) + " ");
    EXPECT_EQ(L[10],
              "         F\xa1sicos                  Sociales                  Mentales         ");
    // A trait cell is 24 characters: the name filled with underscores to 18, a blank and five
    // dots. Three cells with two blanks between them and one at the end make 77.
    EXPECT_EQ(L[11],
              "Fuerza ___________ *oooo  Carisma __________ *oooo  Percepci\xa2n _______ *oooo ");
    EXPECT_EQ(L[13],
              "Resistencia ______ *oooo  Apariencia _______ *oooo  Astucia __________ *oooo ");
    EXPECT_EQ(L[15], rule(31) + " Habilidades " + rule(32) + " ");
    EXPECT_EQ(L[18],
              "Actuar ___________ ooooo  Arma Blanca ______ ooooo  Burocracia _______ ooooo ");
    EXPECT_EQ(L[21],
              "Callejero ________ ooooo  Etiqueta _________ ooooo  Inform\xa0tica ______ ooooo ");
    // "Trato con animales" is exactly 18 characters, so it fills its name column and no underscore
    // follows.
    EXPECT_EQ(L[27],
              "Subterfugio ______ ooooo  Trato con animales ooooo  Pol\xa1tica _________ ooooo ");
    EXPECT_EQ(L[29], rule(33) + " Ventajas " + rule(33) + " ");
    std::string empty_cell = std::string(18, '_') + " ooooo";
    EXPECT_EQ(L[32], empty_cell + "  " + empty_cell + "  Conciencia _______ *oooo ");
    // Virtues stand on every other line, so the lines between them stop after the second cell, at
    // 24 + 2 + 24 = 50 characters.
    EXPECT_EQ(L[33], empty_cell + "  " + empty_cell);
    EXPECT_EQ(L[34], empty_cell + "  " + empty_cell + "  Auto control _____ *oooo ");
    EXPECT_EQ(L[35], empty_cell + "  " + empty_cell);
    EXPECT_EQ(L[36], empty_cell + "  " + empty_cell + "  Coraje ___________ *oooo ");
    EXPECT_EQ(L[38], rule(76) + " ");
    // The counter starts at offset 28, after a cell of 24 and four blanks, and takes 20. Seven
    // blanks and the 22 characters of the health column bring the line to 77.
    EXPECT_EQ(L[41], std::string(18, '_') + " ooooo" + spaces(4) + "* * o o o o o o o o " +
                         spaces(7) + "Magullado      [ ]    ");
    EXPECT_EQ(L[46], spaces(28) + "* o o o o o o o o o " + spaces(7) + "Tullido     -5 [ ]    ");
    EXPECT_EQ(L[52], "2" + spaces(27) + "* * * * o o o o o o " + spaces(4) + "\xb3" + spaces(22) +
                         "\xb3 ");
    // The corner stands at offset 52, as does the box's left side on the next line.
    EXPECT_EQ(L[51], "1" + spaces(25) + "\xc4\xc4 Reserva de Sangre \xc4\xc4\xc4  \xda" +
                         std::string(22, '\xc4') + "\xbf ");
    EXPECT_EQ(L[54], spaces(77));
    EXPECT_EQ(L[55], rule(76) + " ");
    EXPECT_EQ(L[56], "");
    // Every line of a full template is exactly 77 characters.
    for (int i : {0,  8,  10, 11, 12, 13, 15, 17, 18, 27, 29, 31, 32, 34,
                  36, 38, 40, 41, 42, 46, 47, 49, 50, 51, 52, 53, 54, 55}) {
        EXPECT_EQ(L[static_cast<size_t>(i)].size(), 77u) << "line " << i + 1;
    }
    // Lines 34 and 36 end right after their last value; an empty field leaves its label's
    // own blank.
    EXPECT_EQ(L[33].size(), 50u);
    EXPECT_EQ(L[2].back(), ' ');
}

// The fixed lines the other tests do not spell out, word for word and blank for blank: the
// column headings, the lower block's headings, health levels and combat columns.
TEST_F(Sheet, TheFixedLinesWordForWord) {
    std::vector<std::string> L = lines_of(page());
    ASSERT_EQ(L.size(), 57u);
    const std::string empty = "__________________ ooooo";
    // Converted as the program runs, not at compile time: Clang 14 crashes evaluating these
    // long literals of box characters as constants.
    const std::pair<int, std::string> expected[] = {
        {18, utf8_to_cp437(
                 "        Talentos                 Técnicas                Conocimientos       ")},
        {32, utf8_to_cp437(
                 "      Disciplinas                Trasfondos                Virtudes          ")},
        {41, utf8_to_cp437(
                 "───── Otros Rasgos ─────  ────── Humanidad ───────  ──────── Salud ───────── ")},
        {43, empty + spaces(31) + "Lastimado   -1 [ ]    "},
        {44, empty + spaces(31) + "Lesionado   -2 [ ]    "},
        {45, empty + spaces(31) + "Herido      -3 [ ]    "},
        {46, empty + utf8_to_cp437("  ── Fuerza de Voluntad ──     Machacado   -4 [ ]    ")},
        {48, utf8_to_cp437(
                 "─────── Combate ────────    _ _ _ _ _ _ _ _ _ _        Incapacitado   [ ]    ")},
        {50, utf8_to_cp437("  Arma      Dific.  Daño") + spaces(53)},
        {51, spaces(52) + utf8_to_cp437("───── Experiencia ─────  ")},
        {54, "3" + spaces(51) + utf8_to_cp437("└──────────────────────┘ ")},
    };
    for (const auto& [line, text] : expected)
        EXPECT_EQ(L[static_cast<size_t>(line - 1)], text) << "line " << line;
}

TEST_F(Sheet, AFullCharacter) {
    Character& c = character;
    std::strcpy(c.name, "Isabel de la Cruz Ruiz");  // 22: longer than any typed name
    // Cuts the name to 21 characters, so the final "z" must be missing from the page.
    c.name[21] = 0;
    std::strcpy(c.chronicle, "Noches de Sevilla");
    std::strcpy(c.haven, "El Alc\xa0zar");
    std::strcpy(c.concept_, "Poeta \xa5");
    std::strcpy(c.birth_year, "1234567890123");  // 13 characters fill the column
    std::strcpy(c.embrace_date, "1820");
    std::strcpy(c.apparent_age, "treinta");
    c.clan = 4;
    c.generation = 10;
    c.nature = 21;
    c.demeanor = 14;
    // The nine values run 0 to 5 and then 0 to 2. They are stored column by column, so the first
    // row shows attributes 0, 3 and 6 with 0, 3 and 0 dots, and the third shows 2, 5 and 8 with 2,
    // 5 and 2.
    for (int i = 0; i < 9; ++i)
        c.attributes[i] = static_cast<int16_t>(i % 6);
    c.abilities[19] = 3;
    c.abilities[29] = 5;
    // The gaps between these three must not show: disciplines with dots move up to the first
    // cells, and the empty cells come after them.
    c.disciplines[2] = 1;
    c.disciplines[5] = 2;
    c.disciplines[9] = 3;
    // The values are 1, 2, 4, 5, 2, 3 and 5 in index order. Five rows take the first five, so
    // backgrounds 7 and 9 have no place on the page.
    for (int i : {0, 1, 3, 4, 6, 7, 9})
        c.backgrounds[i] = static_cast<int16_t>(i % 5 + 1);
    c.virtues[0] = 3;
    c.virtues[1] = 4;
    c.virtues[2] = 5;
    c.humanity = 10;
    c.willpower = 7;
    c.blood_pool = 0;
    std::vector<std::string> L = lines_of(page());
    ASSERT_EQ(L.size(), 57u);
    EXPECT_EQ(L[2], "Nombre: Isabel de la Cruz Rui" + spaces(9) + "Cr\xa2nica: Noches de Sevilla");
    EXPECT_EQ(L[3], "Clan: Toreador" + spaces(24) + "Generaci\xa2n: 10\xa7");
    EXPECT_EQ(L[4], "Naturaleza: Vividor" + spaces(19) + "Conducta: M\xa0rtir");
    EXPECT_EQ(L[5], "Refugio: El Alc\xa0zar" + spaces(19) + "Concepto: Poeta \xa5");
    EXPECT_EQ(L[6],
              "Edad nac.: 1234567890123El Abrazo: 1820" + spaces(9) + "Edad aparente: treinta");
    EXPECT_EQ(L[11],
              "Fuerza ___________ ooooo  Carisma __________ ***oo  Percepci\xa2n _______ ooooo ");
    EXPECT_EQ(L[13],
              "Resistencia ______ **ooo  Apariencia _______ *****  Astucia __________ **ooo ");
    EXPECT_EQ(L[27],
              "Subterfugio ______ ooooo  Trato con animales ***oo  Pol\xa1tica _________ ***** ");
    // Disciplines 2, 5 and 9 on lines 33 to 35; seven backgrounds, only the first five.
    EXPECT_EQ(L[32],
              "Celeridad ________ *oooo  Aliados __________ *oooo  Conciencia _______ ***oo ");
    EXPECT_EQ(L[33], "Ofuscaci\xa2n _______ **ooo  Contactos ________ **ooo");
    EXPECT_EQ(L[34],
              "Taumaturgia ______ ***oo  Fama _____________ ****o  Auto control _____ ****o ");
    EXPECT_EQ(L[35], std::string(18, '_') + " ooooo  Generaci\xa2n _______ *****");
    EXPECT_EQ(L[36],
              std::string(18, '_') + " ooooo  Mentor ___________ **ooo  Coraje ___________ ***** ");
    // Offset 28 and length 20 cut out just the counter. Ten filled dots take the same room as two,
    // so the line stays at 77.
    EXPECT_EQ(L[41].substr(28, 20), "* * * * * * * * * * ");
    EXPECT_EQ(L[41].size(), 77u);
    EXPECT_EQ(L[46].substr(28, 20), "* * * * * * * o o o ");
    EXPECT_EQ(L[52].substr(28, 20), "o o o o o o o o o o ");
    // The identity lines and lines 34 and 36 end right after their last value.
    for (int i : {2, 3, 4, 5, 6, 33, 35}) {
        EXPECT_NE(L[static_cast<size_t>(i)].back(), ' ') << "line " << i + 1;
    }
}

TEST_F(Sheet, WritingTwiceGivesTheSameBytes) {
    // Nothing of one page reaches the next: the default character's page is the same before
    // and after another character's, and that one's twice over.
    const std::string plain = page();
    fill_distinct_numbers(&character);
    std::strcpy(character.name, "Drusila");
    std::strcpy(character.haven, "Refugio");
    const std::string full = page();
    EXPECT_NE(full.find("Nombre: Drusila"), std::string::npos);
    EXPECT_NE(full.find("Refugio: Refugio"), std::string::npos);
    EXPECT_EQ(lines_of(full).size(), 57u);
    EXPECT_EQ(page(), full);
    reset_character();
    // The reset alone does not restore the starting state: SetUp also gave the blood pool its 4,
    // and the first page was written with it.
    character.blood_pool = 4;
    EXPECT_EQ(page(), plain);
    EXPECT_EQ(plain.find("Drusila"), std::string::npos);
}

}  // namespace
