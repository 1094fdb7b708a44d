// SPDX-License-Identifier: GPL-3.0-or-later
// noctila-hoja against the program: the same save files through the program's own file
// dialog and print-to-file, and through the command, must give the same page.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "common/cp437.h"
#include "common/text_codec.h"
#include "formats/save_file.h"
#include "hoja/hoja.h"
#include "hoja_command.h"
#include "host/dos_keys.h"
#include "model/catalogue.h"
#include "model/character.h"
#include "support/records.h"
#include "support/scripted_host.h"
#include "support/test_folder.h"

namespace {

// A record with every field set by hand to the defaults (the blood pool fixed).
Character base_record() {
    Character c;
    character_defaults(&c);
    // Tests build the same record several times, once to save it and again to compare with the
    // output, so two calls have to give equal values.
    c.blood_pool = 4;
    return c;
}

// Every number differs from its neighbours where the ranges allow.
Character distinct_record() {
    Character c = base_record();
    std::strcpy(c.name, "Drusila");
    std::strcpy(c.haven, "Refugio");
    // The record holds code page 437 bytes, one to a letter, so accented texts pass through the
    // _cp437 literal. Plain ASCII is the same bytes in both and is copied directly.
    std::strcpy(c.chronicle, "Crónica"_cp437);
    std::strcpy(c.concept_, "Concepto");
    std::strcpy(c.birth_year, "1880");
    std::strcpy(c.embrace_date, "1900");
    std::strcpy(c.apparent_age, "30");
    c.nature = 21;
    c.demeanor = 20;
    c.clan = 8;
    fill_distinct_numbers(&c);
    // Generation and the reserved pair are set after fill_distinct_numbers(), so these values
    // stand whatever the helper put there.
    c.generation = 9;
    c.reserved[0] = -5;  // read by nothing, kept by the file all the same
    c.reserved[1] = 100;
    return c;
}

// The rated indices 2, 5 and 9 have gaps between them and their ratings differ, so a rating put
// beside the wrong name changes the page. The PDF test also searches for this record's name.
Character three_disciplines() {
    Character c = base_record();
    std::strcpy(c.name, "Tres disciplinas");
    c.clan = 5;
    c.disciplines[2] = 1;
    c.disciplines[5] = 3;
    c.disciplines[9] = 5;
    return c;
}

Character seven_backgrounds() {
    Character c = base_record();
    std::strcpy(c.name, "Siete trasfondos");
    c.clan = 7;
    // Indices 2, 4 and 7 are left at their defaults, so the rated backgrounds do not form one
    // unbroken run.
    const int rated[7] = {0, 1, 3, 5, 6, 8, 9};
    // The ratings run from 1 to 5 and start again: backgrounds 0, 1, 3, 5, 6, 8 and 9 get 1, 2, 3,
    // 4, 5, 1 and 2.
    for (int i = 0; i < 7; ++i)
        c.backgrounds[rated[i]] = static_cast<int16_t>(1 + i % 5);
    return c;
}

// Texts of their full length (21 and 13 characters) with "%" and the editor's accents.
Character full_texts() {
    Character c = base_record();
    // Used as a printf format by mistake, these texts would have their "%s", "%d" or "%n" taken as
    // conversions and the page would change or the command crash. They have to come out letter for
    // letter. With its terminator a 21-character text takes 22 bytes of its field.
    std::strcpy(c.name, "Ñuño %s Pérez %d 100%"_cp437);
    std::strcpy(c.haven, "Sótano de la calle Ñ%"_cp437);
    std::strcpy(c.chronicle, "Crónica %n de Almería"_cp437);
    std::strcpy(c.concept_, "Músico %% errante día"_cp437);
    std::strcpy(c.birth_year, "año 1492 %s%%"_cp437);
    std::strcpy(c.embrace_date, "%x ún día ÑÑÑ"_cp437);
    std::strcpy(c.apparent_age, "veintiún %i%d"_cp437);
    c.nature = 14;
    c.demeanor = 11;
    c.clan = 3;
    // A rating of 0 has to count as in range here: the tests expect a folder holding this record
    // to be exported with status 0.
    c.attributes[5] = 0;
    return c;
}

// One row of the table: the record to save and a short description that the assertions print when
// it fails.
struct Record {
    const char* what;
    Character record;
};

// The order is part of the tests: entry i is saved as slot i + 1, so t[2] is pj003.dat and t[4] is
// pj005.dat. The count matters too, since the PDF test expects five pages and the bad-files test
// uses pj006.dat as a slot of its own.
std::vector<Record> table() {
    return {
        {"the default character", base_record()},
        {"every field distinct", distinct_record()},
        {"disciplines 2, 5 and 9", three_disciplines()},
        {"seven backgrounds", seven_backgrounds()},
        {"full-length texts", full_texts()},
    };
}

// The slot files of `dir` for the table: pj001.dat, pj002.dat, ... in the table's order.
void write_table(const TempFolder& dir, const std::vector<Record>& records) {
    // slot_file_name() gives a name without a folder, so the target folder is made the current one
    // for the writes and the old one is put back afterwards.
    std::string old = std::filesystem::current_path();
    std::filesystem::current_path(dir.path);
    for (size_t i = 0; i < records.size(); ++i) {
        char name[SLOT_FILE_NAME_SIZE];
        // Slots count from 1 and the vector from 0: records[0] goes to pj001.dat.
        slot_file_name(static_cast<int>(i + 1), name);
        ASSERT_EQ(write_character_file(name, "Mesa", records[i].record), 0);
    }
    std::filesystem::current_path(old);
}

// What the program itself writes for the character of pj001.dat: loaded through the file
// dialog, printed through "Imprimir", "Fichero", into hoja.txt.
std::string program_sheet(const TempFolder& dir) {
    // Removed first, so that the text read back at the end can only come from this run. The caller
    // must already have laid out the game and saved pj001.dat in the folder.
    dir.remove("hoja.txt");
    Script s;
    s.key('f').key(ENTER).key(ENTER).key(ENTER);                   // "Fichero", "Cargar" on slot 1
    s.key('i').key(ENTER).key(ENTER).text("hoja.txt").key(ENTER);  // "Imprimir", "Fichero"
    // The keys above are merely queued in the script; the program runs here, with `dir` as its
    // folder, and hoja.txt is read once it has ended.
    run_scenario(s, dir.path);
    return dir.read("hoja.txt");
}

// cp437 to UTF-8 by the code page's table, not by the codec the command uses.
std::string utf8_by_table(const std::string& cp437) {
    std::string out;
    for (unsigned char b : cp437) {
        // Bytes below 128 stand for themselves, control characters included; the table starts at
        // byte 128. Byte 164 reads CP437_HIGH[36], which is ñ, U+00F1.
        char32_t cp = b < 128 ? b : CP437_HIGH[b - 128];
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            // Two bytes: the top five bits, then the low six. U+00F1 becomes C3 B1.
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            // Three bytes, as for the line-drawing characters: U+2500 becomes E2 94 80. No longer
            // form is needed, because the characters of code page 437 lie below U+10000.
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

// The DOS page as UTF-8 with LF line ends: without its lone CR, each CR LF a LF.
std::string as_text(const std::string& dos) {
    std::string lf;
    // Starts at 1 when the page opens with a CR, which drops that one, and at 0 otherwise or when
    // the page is empty. "\rA\r\nB" gives "A\nB". A CR elsewhere that no LF follows is kept, so it
    // would show up as a difference.
    for (size_t i = dos.empty() || dos[0] != '\r' ? 0 : 1; i < dos.size(); ++i) {
        if (dos[i] == '\r' && i + 1 < dos.size() && dos[i + 1] == '\n') continue;
        lf += dos[i];
    }
    return utf8_by_table(lf);
}

// A separator at the very end adds no empty part: "a\nb\n" gives two parts and "" gives none,
// while "a\n\nb" keeps its empty middle one. The line and message counts in the tests rely on
// this.
std::vector<std::string> split(const std::string& s, char at) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(s);
    while (std::getline(in, part, at))
        parts.push_back(part);
    return parts;
}

std::string rstrip(std::string s) {
    // For a string of blanks, or an empty one, find_last_not_of gives npos; npos + 1 wraps to 0
    // and the whole string is erased.
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so ñ, stored as C3 B1, counts
// once. The comparison adds 1 or 0.
size_t code_points(const std::string& utf8) {
    size_t n = 0;
    for (unsigned char c : utf8)
        n += (c & 0xC0) != 0x80;
    return n;
}

// The lines pdftotext reads back from each page, set in columns of the page's own pitch
// (taken from the first rule, 33 characters wide), the left margin taken off.
std::vector<std::vector<std::string>> pdf_pages(const std::string& pdf) {
    // The first of two runs: -bbox gives the coordinates of the words on page 1, from which the
    // character pitch for the second run is worked out.
    CommandRun box = tool("pdftotext -bbox -f 1 -l 1 " + pdf + " -");
    std::smatch m;
    std::regex first("<word xMin=\"([0-9.]+)\" yMin=\"[0-9.]+\" xMax=\"([0-9.]+)\"");
    // With no word found, or when the tool fails, the result is no pages, and the callers' page
    // counts then fail.
    if (!std::regex_search(box.out, m, first)) return {};
    // The first word is the rule of 33 characters, so its width divided by 33 is one column. A
    // rule from x = 100 to x = 298 gives a pitch of 6 points.
    double pitch = (std::stod(m[2]) - std::stod(m[1])) / 33;
    std::ostringstream fixed;
    // With -fixed, pdftotext lays the text out in columns of this width, so the blanks between
    // words come back in the number the page has. A guessed pitch could add or lose some.
    fixed << "pdftotext -layout -fixed " << pitch << " " << pdf << " -";
    CommandRun text = tool(fixed.str());
    std::vector<std::vector<std::string>> pages;
    // pdftotext ends a page with a form feed, which serves as the separator here.
    for (const std::string& page : split(text.out, '\f')) {
        std::vector<std::string> lines = split(page, '\n');
        // The margin is the smallest indent among the lines that have a mark. npos is the largest
        // size_t, so std::min replaces it at the first such line, and it remains only if the page
        // is blank.
        size_t indent = std::string::npos;
        for (const std::string& l : lines) {
            size_t first_mark = l.find_first_not_of(' ');
            if (first_mark != std::string::npos) indent = std::min(indent, first_mark);
        }
        if (indent == std::string::npos) continue;  // after the last page
        // A line no longer than the margin holds nothing but blanks and becomes "", which also
        // keeps substr from starting past its end.
        for (std::string& l : lines)
            l = rstrip(l.size() > indent ? l.substr(indent) : "");
        pages.push_back(lines);
    }
    return pages;
}

// The page's lines, trailing blanks and the empty lines after the last one taken off, as
// pdftotext gives them.
std::vector<std::string> visible_lines(const std::string& text_page) {
    std::vector<std::string> lines = split(text_page, '\n');
    for (std::string& l : lines)
        l = rstrip(l);
    // Empty lines inside the page stay, since the comparison goes line by line; those at the end
    // alone are taken off.
    while (!lines.empty() && lines.back().empty())
        lines.pop_back();
    return lines;
}

using Json = nlohmann::json;

// The JSON text is UTF-8 and the record and name tables are in code page 437, so a string is
// converted before it is compared or stored. A value that is not a string makes get() throw, which
// fails the test.
std::string cp437_of(const Json& j) {
    return utf8_to_cp437(j.get<std::string>());
}

// The record a JSON object describes, read back field by field.
Character record_of(const Json& j) {
    Character c;
    // Clears the record before it is filled. The text fields depend on this: strncpy below writes
    // at most size - 1 bytes, so the last byte of a field is still 0 and ends the text.
    std::memset(&c, 0, sizeof c);
    auto text = [&](char* field, size_t size, const char* key) {
        std::string t = cp437_of(j.at(key));
        // EXPECT does not stop the test, so a text that is too long is reported here and then cut
        // to fit by the strncpy. A missing key makes at() throw.
        EXPECT_LT(t.size(), size) << key;
        std::strncpy(field, t.c_str(), size - 1);
    };
    text(c.name, sizeof c.name, "name");
    text(c.haven, sizeof c.haven, "haven");
    text(c.chronicle, sizeof c.chronicle, "chronicle");
    text(c.concept_, sizeof c.concept_, "concept");
    text(c.birth_year, sizeof c.birth_year, "birth_year");
    text(c.embrace_date, sizeof c.embrace_date, "embrace_date");
    text(c.apparent_age, sizeof c.apparent_age, "apparent_age");
    // Reads a list of objects with a name and a rating, in index order, and checks the name
    // against the table at the same index, so ratings listed in another order are noticed.
    auto rated = [&](int16_t* out, const char* key, const char* const* names, int count) {
        const Json& list = j.at(key);
        EXPECT_EQ(list.size(), static_cast<size_t>(count)) << key;
        // Bounded by the shorter of the two lengths: a list of the wrong size has been reported
        // just above and must not be read, or written into the record, past its end.
        for (int i = 0; i < count && i < static_cast<int>(list.size()); ++i) {
            out[i] = list[i].at("rating").get<int16_t>();
            EXPECT_EQ(cp437_of(list[i].at("name")), names[i]) << key << " " << i;
        }
    };
    // For lists of bare numbers. at(i) throws when the list is too short, so the test fails there
    // instead of reading beyond it.
    auto plain = [&](int16_t* out, const char* key, int count) {
        for (int i = 0; i < count; ++i)
            out[i] = j.at(key).at(i).get<int16_t>();
    };
    c.nature = j.at("nature").get<int16_t>();
    c.demeanor = j.at("demeanor").get<int16_t>();
    c.generation = j.at("generation").get<int16_t>();
    c.clan = j.at("clan").get<int16_t>();
    rated(c.attributes, "attributes", attribute_names, ATTRIBUTE_COUNT);
    rated(c.abilities, "abilities", ability_names, ABILITY_COUNT);
    rated(c.disciplines, "disciplines", discipline_names, DISCIPLINE_COUNT);
    rated(c.backgrounds, "backgrounds", background_names, BACKGROUND_COUNT);
    rated(c.virtues, "virtues", virtue_names, VIRTUE_COUNT);
    c.humanity = j.at("humanity").get<int16_t>();
    c.willpower = j.at("willpower").get<int16_t>();
    c.blood_pool = j.at("blood_pool").get<int16_t>();
    plain(c.reserved, "reserved", 2);
    c.primary_attributes = j.at("primary_attributes").get<int16_t>();
    c.secondary_attributes = j.at("secondary_attributes").get<int16_t>();
    c.primary_abilities = j.at("primary_abilities").get<int16_t>();
    c.secondary_abilities = j.at("secondary_abilities").get<int16_t>();
    plain(c.attribute_pools, "attribute_pools", 3);
    plain(c.ability_pools, "ability_pools", 3);
    c.discipline_pool = j.at("discipline_pool").get<int16_t>();
    c.background_pool = j.at("background_pool").get<int16_t>();
    c.virtue_pool = j.at("virtue_pool").get<int16_t>();
    c.freebie_points = j.at("freebie_points").get<int16_t>();
    // The names beside the indices.
    EXPECT_EQ(cp437_of(j.at("clan_name")), clan_names[c.clan]);
    // The name is looked up from the index just read, so the JSON has to agree with itself. Nature
    // and demeanor share one table of names.
    EXPECT_EQ(cp437_of(j.at("nature_name")), nature_names[c.nature]);
    EXPECT_EQ(cp437_of(j.at("demeanor_name")), nature_names[c.demeanor]);
    EXPECT_EQ(cp437_of(j.at("primary_attributes_name")), category_names[c.primary_attributes]);
    // category_names holds the three attribute categories first and the three ability ones after
    // them, so an ability category is shifted by 3: index 1 is entry 4.
    EXPECT_EQ(cp437_of(j.at("secondary_abilities_name")),
              category_names[3 + c.secondary_abilities]);
    return c;
}

class Hoja : public ::testing::Test {
  protected:
    // Runs before each test. record_of() compares with the name tables of the test's own process,
    // and the command, which is started separately, cannot fill those.
    void SetUp() override { load_trait_names(); }
};

// Guards the table itself: the full-length cases would lose their point if a text were shortened.
// The lengths are in code page 437 bytes; the name takes 21 there, but 24 in UTF-8, where Ñ, ñ and
// é need two each.
TEST_F(Hoja, TheRecordsOfTheTableAreFullLength) {
    Character c = full_texts();
    EXPECT_EQ(std::strlen(c.name), 21u);
    EXPECT_EQ(std::strlen(c.haven), 21u);
    EXPECT_EQ(std::strlen(c.chronicle), 21u);
    EXPECT_EQ(std::strlen(c.concept_), 21u);
    EXPECT_EQ(std::strlen(c.birth_year), 13u);
    EXPECT_EQ(std::strlen(c.embrace_date), 13u);
    EXPECT_EQ(std::strlen(c.apparent_age), 13u);
}

// The program's own print-to-file output is the reference. --dos has to match it byte for byte,
// and the text format has to match it after as_text(), whose conversion is independent of the
// command's codec.
TEST_F(Hoja, DosIsWhatTheProgramPrintsToAFileAndTextIsTheSamePage) {
    for (const Record& r : table()) {
        TempFolder dir;
        lay_out_game(dir);
        // A table of one record puts it in pj001.dat, the slot that program_sheet() loads. A new
        // folder for each record keeps the runs apart.
        write_table(dir, {r});
        std::string program = program_sheet(dir);
        // Without this, a scripted run that printed nothing would leave an empty reference for the
        // comparisons that follow.
        ASSERT_GT(program.size(), 3000u) << r.what;

        CommandRun dos = hoja({"--dos", "pj001.dat"}, dir.path);
        EXPECT_EQ(dos.status, 0) << r.what << dos.err;
        EXPECT_EQ(dos.out, program) << r.what;
        EXPECT_EQ(dos.err, "") << r.what;

        CommandRun text = hoja({"pj001.dat"}, dir.path);  // --texto is the default
        EXPECT_EQ(text.status, 0) << r.what;
        EXPECT_EQ(text.out, as_text(program)) << r.what;
        std::vector<std::string> lines = split(text.out, '\n');
        EXPECT_EQ(lines.size(), 57u) << r.what;
        // The width is counted in characters: accented letters and drawn lines take two or three
        // bytes each in UTF-8, so a byte count would go past 77 on lines that fit.
        for (const std::string& l : lines)
            EXPECT_LE(code_points(l), 77u) << r.what << ": " << l;
        EXPECT_EQ(hoja({"--texto", "pj001.dat"}, dir.path).out, text.out) << r.what;
    }
}

TEST_F(Hoja, PagesOfSeveralCharactersFollowInTheOrderGiven) {
    TempFolder dir;
    std::vector<Record> t = table();
    write_table(dir, t);
    CommandRun dos = hoja({"--dos", "pj003.dat", "pj001.dat"}, dir.path);
    // DOS pages follow each other with nothing between them. The text format below puts a form
    // feed between two pages and none after the last.
    EXPECT_EQ(dos.out, page_dos(t[2].record) + page_dos(t[0].record));
    CommandRun text = hoja({"pj003.dat", "pj001.dat"}, dir.path);
    EXPECT_EQ(text.out, page_text(t[2].record) + "\f" + page_text(t[0].record));
    // Without files: every slot of the folder in slot order, in any letter case.
    std::filesystem::rename(dir.file("pj002.dat"), dir.file("PJ002.DAT"));
    // One slot now has an upper-case name. Sorted by bytes, PJ002.DAT would come before pj001.dat,
    // because "P" is less than "p"; the expected order is by slot.
    CommandRun all = hoja({"--dos"}, dir.path);
    std::string expected;
    for (const Record& r : t)
        expected += page_dos(r.record);
    EXPECT_EQ(all.status, 0) << all.err;
    EXPECT_EQ(all.out, expected);
}

// Checks the PDF through outside tools: pdfinfo for its structure, paper and page count, and
// pdftotext for the lines, which must equal those of the text format.
TEST_F(Hoja, TheTextStylePdfHasOnePagePerCharacterWithTheSheetsLines) {
    TempFolder dir;
    std::vector<Record> t = table();
    write_table(dir, t);
    CommandRun made = hoja({"--pdf", "--estilo", "texto", "-o", "mesa.pdf"}, dir.path);
    ASSERT_EQ(made.status, 0) << made.err;
    EXPECT_EQ(made.out, "");
    std::string pdf = dir.file("mesa.pdf");

    CommandRun info = tool("pdfinfo " + pdf);
    EXPECT_EQ(info.status, 0);
    EXPECT_EQ(info.err, "");  // no warnings, no errors
    // The spaces are pdfinfo's own column layout, and the 5 is the number of records in table().
    EXPECT_NE(info.out.find("Pages:           5\n"), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("(A4)"), std::string::npos) << info.out;

    std::vector<std::vector<std::string>> pages = pdf_pages(pdf);
    // An ASSERT, because the loop below indexes `pages` by the table's positions and must not run
    // past its end.
    ASSERT_EQ(pages.size(), t.size());
    for (size_t i = 0; i < t.size(); ++i) {
        std::vector<std::string> want = visible_lines(page_text(t[i].record));
        ASSERT_EQ(want.size(), 56u);  // line 57 is empty
        EXPECT_EQ(pages[i], want) << t[i].what;
    }
    // The text is real text: a character's name can be searched for.
    CommandRun plain = tool("pdftotext " + pdf + " -");
    EXPECT_NE(plain.out.find("Tres disciplinas"), std::string::npos);
    EXPECT_NE(plain.out.find("Ñuño %s Pérez %d 100%"), std::string::npos);
}

TEST_F(Hoja, LetterPaperOnRequest) {
    TempFolder dir;
    write_table(dir, {{"one", three_disciplines()}});
    // Also covers both ways of giving a value: "--estilo=texto" in one argument and "--papel
    // carta" in two.
    ASSERT_EQ(
        hoja({"--pdf", "--estilo=texto", "--papel", "carta", "-o", "carta.pdf"}, dir.path).status,
        0);
    CommandRun info = tool("pdfinfo " + dir.file("carta.pdf"));
    // 612 by 792 points is 8.5 by 11 inches at 72 points to the inch.
    EXPECT_NE(info.out.find("612 x 792 pts (letter)"), std::string::npos) << info.out;
    EXPECT_NE(info.out.find("Pages:           1\n"), std::string::npos) << info.out;
    std::vector<std::vector<std::string>> pages = pdf_pages(dir.file("carta.pdf"));
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0], visible_lines(page_text(three_disciplines())));
}

TEST_F(Hoja, ThePaperIsNamedInAnyLetterCase) {
    TempFolder dir;
    write_table(dir, {{"one", three_disciplines()}});
    const char* cases[][2] = {{"--papel=A4", "(A4)"},
                              {"--papel=a4", "(A4)"},
                              {"--papel=CARTA", "(letter)"},
                              {"--papel=Carta", "(letter)"}};
    for (auto& c : cases) {
        CommandRun made = hoja({"--pdf", c[0], "-o", "hoja.pdf"}, dir.path);
        // The cases write to the same hoja.pdf, so a failed run has to stop the test here;
        // otherwise the PDF of the case before it would be measured instead.
        ASSERT_EQ(made.status, 0) << c[0] << made.err;
        CommandRun info = tool("pdfinfo " + dir.file("hoja.pdf"));
        EXPECT_NE(info.out.find(c[1]), std::string::npos) << c[0] << info.out;
    }
}

// A round trip: record to save file, save file to JSON by the command, and JSON back to a record
// by record_of(), which must equal the one saved.
TEST_F(Hoja, JsonReadsBackIntoTheSameRecords) {
    TempFolder dir;
    std::vector<Record> t = table();
    write_table(dir, t);
    CommandRun all = hoja({"--json"}, dir.path);
    ASSERT_EQ(all.status, 0) << all.err;
    // With the last argument false, bad JSON gives a discarded value instead of an exception, and
    // the next line turns that into a failed assertion.
    Json doc = Json::parse(all.out, nullptr, false);
    ASSERT_FALSE(doc.is_discarded());
    ASSERT_TRUE(doc.is_array());
    ASSERT_EQ(doc.size(), t.size());
    for (size_t i = 0; i < t.size(); ++i) {
        char name[SLOT_FILE_NAME_SIZE];
        slot_file_name(static_cast<int>(i + 1), name);
        EXPECT_EQ(doc[i].at("file"), name);
        EXPECT_EQ(doc[i].at("label"), "Mesa");
        EXPECT_TRUE(same_record(record_of(doc[i]), t[i].record)) << t[i].what;
    }
    // One file named: one object.
    CommandRun one = hoja({"--json", "pj005.dat"}, dir.path);
    Json single = Json::parse(one.out, nullptr, false);
    ASSERT_TRUE(single.is_object());
    EXPECT_TRUE(same_record(record_of(single), t[4].record));
    // Compared directly with the UTF-8 of this source, so it checks the text in the output itself
    // and not by way of cp437_of().
    EXPECT_EQ(single.at("name"), "Ñuño %s Pérez %d 100%");
    EXPECT_EQ(single.at("clan_name"), "Nosferatu");
    EXPECT_EQ(single.at("abilities").at(22).at("name"), "Finanzas");
}

TEST_F(Hoja, JsonOfSeveralNamedFilesAndOfTheWholeFolder) {
    TempFolder dir;
    std::vector<Record> t = table();
    // Unlike write_table(), this saves a record under a chosen slot and with its own label, so the
    // test can leave the slots between 1 and 20 empty and tell the labels apart.
    auto save = [&](const char* name, const Character& c, const char* label) {
        uint8_t bytes[SAVE_FILE_SIZE];
        encode_character(c, label, bytes);
        // The length is given because a save can contain zero bytes, at which a string made from
        // the pointer alone would end.
        dir.write(name, std::string(reinterpret_cast<char*>(bytes), SAVE_FILE_SIZE));
    };
    save("pj001.dat", t[1].record, "Uno");
    save("pj020.dat", t[2].record, "Veinte");
    // Two files named: an array of two, in the order given.
    Json two =
        Json::parse(hoja({"--json", "pj020.dat", "pj001.dat"}, dir.path).out, nullptr, false);
    // The shape depends on how the files were chosen: two names give an array, as the whole folder
    // does, while a single name gives a bare object.
    ASSERT_TRUE(two.is_array()) << two;
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0].at("file"), "pj020.dat");
    EXPECT_EQ(two[1].at("file"), "pj001.dat");
    // No file named: every slot of the folder, the last one too.
    Json all = Json::parse(hoja({"--json"}, dir.path).out, nullptr, false);
    ASSERT_TRUE(all.is_array()) << all;
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].at("file"), "pj001.dat");
    EXPECT_EQ(all[1].at("file"), "pj020.dat");
    EXPECT_EQ(all[1].at("label"), "Veinte");
    EXPECT_TRUE(same_record(record_of(all[1]), t[2].record));
}

// Four slots are spoiled in four different ways, and pj001.dat and pj005.dat stay good. Whatever
// the format, the run must name the four with their reasons, export the other two and end with
// status 1.
TEST_F(Hoja, BadFilesAreNamedAndTheGoodOnesStillExported) {
    TempFolder dir;
    std::vector<Record> t = table();
    write_table(dir, t);  // pj001 ... pj005
    std::string good = dir.read("pj002.dat");
    std::string damaged = good;
    // Ten characters replace ten, so the length stays right and the opening bytes alone are wrong.
    damaged.replace(0, 10, "XX-DAMAGED");
    dir.write("pj002.dat", damaged);
    dir.write("pj003.dat", "");
    std::string out_of_range = good;
    // Generation and clan are neighbouring bytes of the save, at 155 + 2 and 155 + 3, so changing
    // one byte is enough to put one of them out of range.
    out_of_range[155 + 3] = 9;  // clan 9
    dir.write("pj004.dat", out_of_range);
    dir.write("pj006.dat", good.substr(0, 400));
    const char* reasons[][2] = {
        {"pj002.dat", "no es un fichero de personaje"},
        {"pj003.dat", "está vacío"},
        {"pj004.dat", "tiene valores fuera de rango"},
        {"pj006.dat", "está incompleto"},
    };
    for (const char* format : {"--json", "--pdf", "--texto", "--dos"}) {
        CommandRun r = hoja({format, "-o", "salida"}, dir.path);
        EXPECT_EQ(r.status, 1) << format;
        for (auto& reason : reasons) {
            std::string line = std::string("noctila-hoja: ") + reason[0] + ": " + reason[1] + "\n";
            EXPECT_NE(r.err.find(line), std::string::npos) << format << r.err;
        }
        // A build with sanitizers reports on standard error, so this word there would mean a
        // memory or arithmetic error while a damaged file was being read.
        EXPECT_EQ(r.err.find("Sanitizer"), std::string::npos) << r.err;
        // Four lines for four bad files: the good ones get no message, and no summary line
        // follows.
        EXPECT_EQ(split(r.err, '\n').size(), 4u) << r.err;
    }
    Json doc = Json::parse(hoja({"--json"}, dir.path).out, nullptr, false);
    ASSERT_TRUE(doc.is_array());
    ASSERT_EQ(doc.size(), 2u);
    EXPECT_EQ(doc[0].at("file"), "pj001.dat");
    EXPECT_EQ(doc[1].at("file"), "pj005.dat");
    ASSERT_EQ(hoja({"--pdf", "--estilo", "texto", "-o", "dos.pdf"}, dir.path).status, 1);
    EXPECT_EQ(pdf_pages(dir.file("dos.pdf")).size(), 2u);

    // Named files: a missing one and a folder are named too.
    std::filesystem::create_directory(dir.file("carpeta.dat"));
    CommandRun named = hoja({"--dos", "nada.dat", "carpeta.dat", "pj005.dat"}, dir.path);
    EXPECT_EQ(named.status, 1);
    EXPECT_NE(named.err.find("noctila-hoja: nada.dat: no existe\n"), std::string::npos);
    EXPECT_NE(named.err.find("noctila-hoja: carpeta.dat: no se puede leer\n"), std::string::npos);
    // Errors go to standard error, so standard output holds just the page of the one good file.
    EXPECT_EQ(named.out, page_dos(t[4].record));
}

// Gives the same bytes to two loaders, load_character_file(), which tells the cases apart by
// status, and read_character_file(), the program's own, and sets down what each returns.
TEST_F(Hoja, TheSavedFileStatuses) {
    TempFolder dir;
    write_table(dir, {{"one", distinct_record()}});
    std::string good = dir.read("pj001.dat");
    std::string foreign = good;
    // Byte 10 is part of what marks a file as a save: with it cleared the file is foreign. A file
    // cut to its first ten bytes lacks it, and so is foreign and not short.
    foreign[10] = 0;
    std::string range = good;
    range[155 + 2] = 7;  // generation 7
    struct Case {
        const char* bytes_of;
        std::string bytes;
        SaveFileStatus status;
        // 0 does not mean a whole record was read: this loader gives it for foreign, empty and
        // short files as well, and -1 for a file that is too long or has a value out of range.
        int program;  // what the program's loader says
    } cases[] = {
        {"good", good, SAVE_FILE_OK, 0},
        {"longer", good + "\x1a\x1a", SAVE_FILE_LONG, -1},
        {"two joined", good + good, SAVE_FILE_LONG, -1},
        {"foreign", foreign, SAVE_FILE_FOREIGN, 0},
        {"empty", "", SAVE_FILE_EMPTY, 0},
        {"short", good.substr(0, 668), SAVE_FILE_SHORT, 0},
        {"ten bytes", good.substr(0, 10), SAVE_FILE_FOREIGN, 0},
        {"out of range", range, SAVE_FILE_OUT_OF_RANGE, -1},
    };
    std::string old = std::filesystem::current_path();
    std::filesystem::current_path(dir.path);
    for (const Case& c : cases) {
        dir.write("pj002.dat", c.bytes);
        Character record = base_record();
        // The file was written as pj002.dat and is asked for in capitals, so this call also checks
        // that letter case does not matter.
        EXPECT_EQ(load_character_file("PJ002.DAT", &record), c.status) << c.bytes_of;
        if (c.status == SAVE_FILE_OK) {
            EXPECT_TRUE(same_record(record, distinct_record())) << c.bytes_of;
        }
        // For these two statuses the caller's record must be left as it was: it still equals the
        // base record it was set to.
        if (c.status == SAVE_FILE_OUT_OF_RANGE || c.status == SAVE_FILE_LONG) {
            EXPECT_TRUE(same_record(record, base_record())) << c.bytes_of;
        }
        Character loaded = base_record();
        EXPECT_EQ(read_character_file("pj002.dat", &loaded), c.program) << c.bytes_of;
    }
    Character record;
    EXPECT_EQ(load_character_file("pj009.dat", &record), SAVE_FILE_MISSING);
    std::filesystem::current_path(old);
}

TEST_F(Hoja, WrongOptionsHelpAndVersion) {
    TempFolder dir;
    write_table(dir, {{"one", base_record()}});
    struct Case {
        std::vector<std::string> args;
        // Part of the expected message. It quotes the option as it was typed, so the shortened
        // --sal is named «--sal», and for a group of letters such as -xt it names just the unknown
        // one.
        const char* says;
    } wrong[] = {
        {{"--nada"}, "opción desconocida «--nada»"},
        {{"-x"}, "opción desconocida «-x»"},
        {{"-xt"}, "opción desconocida «-x»"},            // a letter that stands first in its group
        {{"-tx"}, "opción desconocida «-x»"},            // and last
        {{"--json", "-xj"}, "opción desconocida «-x»"},  // after a long one
        {{"--texto=si"}, "la opción «--texto» no lleva valor"},
        {{"--sal"}, "a la opción «--sal» le falta su valor"},
        {{"--pdf", "--json"}, "elija un solo formato"},
        {{"--papel", "folio", "--pdf", "-o", "x.pdf"}, "papel desconocido «folio»"},
        {{"--estilo", "cuadros", "--pdf", "-o", "x.pdf"}, "estilo desconocido «cuadros»"},
        {{"-o"}, "le falta su valor"},
        {{"-o", "", "pj001.dat"}, "la salida no puede ser un nombre vacío"},
        {{"--salida=", "pj001.dat"}, "la salida no puede ser un nombre vacío"},
    };
    for (const Case& c : wrong) {
        CommandRun r = hoja(c.args, dir.path);
        // 2 stands for a wrong command line, and 1, in the other tests, for an export that failed
        // wholly or in part.
        EXPECT_EQ(r.status, 2) << c.says;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("--ayuda"), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
    }
    // Two of the cases give -o x.pdf with a wrong paper or style; the options must be refused
    // before the output file is created.
    EXPECT_FALSE(dir.exists("x.pdf"));
    for (const char* help : {"--help", "--ayuda", "-h"}) {
        CommandRun r = hoja({help}, dir.path);
        EXPECT_EQ(r.status, 0);
        // rfind with position 0 can match at the very start alone, so this says that the help
        // opens with the usage line.
        EXPECT_EQ(r.out.rfind("Uso: noctila-hoja [OPCIONES] [FICHERO...]\n", 0), 0u) << r.out;
        EXPECT_NE(r.out.find("$XDG_DATA_HOME/noctila"), std::string::npos);
        EXPECT_NE(r.out.find("--carpeta"), std::string::npos);
    }
    CommandRun v = hoja({"--version"}, dir.path);
    EXPECT_EQ(v.status, 0);
    EXPECT_EQ(v.out, std::string("noctila-hoja (Noctila) ") + NOCTILA_VERSION_TEXT + "\n");
}

TEST_F(Hoja, AFormatGivenTwiceAndValuesInAnyCaseAreTaken) {
    TempFolder dir;
    write_table(dir, {{"one", base_record()}});
    CommandRun once = hoja({"--texto", "pj001.dat"}, dir.path);
    ASSERT_EQ(once.status, 0) << once.err;
    // Naming the same format again is accepted, whether as a short and a long option, as a letter
    // repeated in its group, or as the shortened --tex. Two different formats are refused, as
    // WrongOptionsHelpAndVersion checks.
    for (std::vector<std::string> args : {std::vector<std::string>{"-t", "--texto", "pj001.dat"},
                                          {"-tt", "pj001.dat"},
                                          {"--tex", "-t", "pj001.dat"}}) {
        CommandRun r = hoja(args, dir.path);
        EXPECT_EQ(r.status, 0) << args[0] << " " << r.err;
        EXPECT_EQ(r.out, once.out) << args[0];
    }
    for (const char* paper : {"A4", "Carta"}) {
        CommandRun r = hoja({"--pdf", "--papel", paper, "-o", "x.pdf", "pj001.dat"}, dir.path);
        EXPECT_EQ(r.status, 0) << paper << " " << r.err;
    }
    CommandRun style = hoja({"--pdf", "--estilo", "TEXTO", "-o", "y.pdf", "pj001.dat"}, dir.path);
    EXPECT_EQ(style.status, 0) << style.err;
}

TEST_F(Hoja, AnotherFolderAndAnEmptyOne) {
    TempFolder game, here;
    std::vector<Record> t = table();
    write_table(game, t);
    // The saves are in one folder and the command starts in another, which shows whether a path is
    // resolved against --carpeta or against the folder the command runs in.
    CommandRun r = hoja({"--carpeta", game.path, "--json", "-o", "mesa.json"}, here.path);
    EXPECT_EQ(r.status, 0) << r.err;
    Json doc = Json::parse(here.read("mesa.json"), nullptr, false);
    ASSERT_TRUE(doc.is_array());
    EXPECT_EQ(doc.size(), t.size());
    EXPECT_FALSE(game.exists("mesa.json"));  // -o is of the folder the command ran in
    // A named file is looked for in that folder, in any letter case.
    CommandRun one = hoja({"--carpeta", game.path, "--dos", "PJ004.DAT"}, here.path);
    EXPECT_EQ(one.out, page_dos(t[3].record));

    // This folder is not quite empty, as mesa.json was written to it above, but it has no save
    // files: that is reported as an error and not as an empty page.
    CommandRun none = hoja({}, here.path);
    EXPECT_EQ(none.status, 1);
    EXPECT_NE(none.err.find("no hay ficheros de partida"), std::string::npos) << none.err;
    CommandRun missing = hoja({"--carpeta", here.file("no")}, here.path);
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("no se puede abrir la carpeta"), std::string::npos);
}

TEST_F(Hoja, AnOutputFileIsReplacedOnlyByACompleteOne) {
    TempFolder dir;
    write_table(dir, {{"one", distinct_record()}});
    dir.write("hoja.txt", "la hoja de antes");
    // Mode 0640 differs from the 0644 that a new file commonly gets, so the check at the end can
    // tell kept permissions from default ones.
    chmod(dir.file("hoja.txt").c_str(), 0640);
    // Nothing to export: the old file stays.
    CommandRun none = hoja({"-o", "hoja.txt", "nada.dat"}, dir.path);
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(dir.read("hoja.txt"), "la hoja de antes");
    // A write that fails part-way (a full disk): the old file stays, no temporary is left.
    CommandRun full = hoja({"--pdf", "-o", "hoja.txt", "pj001.dat"}, dir.path, {false, 4096});
    // The 4096 given above is RunOptions::file_size_limit. The PDF does not fit in it, so the
    // write stops part-way and not at the opening of the file.
    EXPECT_EQ(full.status, 1);
    EXPECT_NE(full.err.find("noctila-hoja: hoja.txt: no se puede escribir"), std::string::npos)
        << full.err;
    EXPECT_EQ(dir.read("hoja.txt"), "la hoja de antes");
    // Counting the entries finds a leftover temporary whatever it is called.
    int files = 0;
    for (auto& e : std::filesystem::directory_iterator(dir.path)) {
        (void)e;
        ++files;
    }
    EXPECT_EQ(files, 2);  // pj001.dat, hoja.txt
    // A complete one replaces it, keeping its permissions.
    CommandRun done = hoja({"-o", "hoja.txt", "pj001.dat"}, dir.path);
    EXPECT_EQ(done.status, 0) << done.err;
    EXPECT_EQ(dir.read("hoja.txt"), page_text(distinct_record()));
    struct stat st;
    ASSERT_EQ(stat(dir.file("hoja.txt").c_str(), &st), 0);
    // The mask takes off the file type bits that st_mode also carries and leaves the permissions.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    // "-o -" is standard output.
    EXPECT_EQ(hoja({"-o", "-", "pj001.dat"}, dir.path).out, page_text(distinct_record()));
}

// Standard output appended to the save it reads would add the page to the save.
TEST_F(Hoja, StandardOutputIsNotAFileRead) {
    TempFolder dir;
    write_table(dir, {{"one", distinct_record()}});
    std::string save = dir.read("pj001.dat");
    // The shell opens pj001.dat for appending before the command starts. The argument is in
    // another letter case, so comparing the two names as text would not show that they are the
    // same file.
    CommandRun r = tool("cd " + dir.path + " && { " + HOJA_PROGRAM + " PJ001.DAT >> pj001.dat; }");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("no se puede escribir en la salida estándar (es uno de los ficheros "
                         "que se leen)"),
              std::string::npos)
        << r.err;
    // Compared with the copy taken before the run: not a byte may have been added.
    EXPECT_EQ(dir.read("pj001.dat"), save);
    // Appended to another file, it is written.
    dir.write("hoja.txt", "antes\n");
    EXPECT_EQ(tool("cd " + dir.path + " && { " + HOJA_PROGRAM + " pj001.dat >> hoja.txt; }").status,
              0);
    EXPECT_EQ(dir.read("hoja.txt"), "antes\n" + page_text(distinct_record()));
}

TEST_F(Hoja, AClosedPipeIsAnErrorNotACrash) {
    TempFolder dir;
    write_table(dir, table());
    for (const char* format : {"--texto", "--json", "--pdf"}) {
        // The braces set closed_pipe and leave the file size without a limit.
        CommandRun r = hoja({format}, dir.path, {true, -1});
        // Writing to a pipe without a reader raises SIGPIPE, signal 13. If that killed the
        // command, the status would be 128 + 13 = 141 and not 1.
        EXPECT_EQ(r.status, 1) << format << r.err;
        EXPECT_NE(r.err.find("no se puede escribir en la salida estándar"), std::string::npos)
            << r.err;
    }
}

TEST_F(Hoja, StartedWithoutStandardStreamsItStillWritesItsFileAndEnds) {
    TempFolder dir;
    write_table(dir, {{"one", distinct_record()}});
    RunOptions closed{false, -1, true};
    for (const char* format : {"--texto", "--pdf"}) {
        // An opened file takes the lowest free descriptor. With 0, 1 and 2 closed, the output file
        // could become descriptor 2 and receive the message about nada.dat, so a missing file is
        // named on purpose.
        CommandRun r = hoja({format, "-o", "hoja", "pj001.dat", "nada.dat"}, dir.path, closed);
        EXPECT_EQ(r.status, 1) << format;  // nada.dat is missing, and cannot be said so
        std::string made = dir.read("hoja");
        // The prefix of the command's messages must not turn up inside the page it wrote.
        EXPECT_EQ(made.find("noctila-hoja: "), std::string::npos) << format << ": " << made;
        if (std::string(format) == "--pdf") {
            EXPECT_EQ(pdf_pages(dir.file("hoja")).size(), 1u);
        } else {
            EXPECT_EQ(made, page_text(distinct_record()));
        }
    }
    // A page for a closed standard output is a failed write, not one thrown away.
    EXPECT_EQ(hoja({"pj001.dat"}, dir.path, closed).status, 1);
}

TEST_F(Hoja, APdfIsNotWrittenOntoATerminal) {
    // Only checkable with a terminal for standard output: `script` gives the command one.
    TempFolder dir;
    write_table(dir, {{"one", base_record()}});
    CommandRun r =
        tool("cd " + dir.path + " && script -qec '" + HOJA_PROGRAM + " --pdf pj001.dat' /dev/null");
    // `script` runs the command on a terminal of its own, where standard output and error arrive
    // together, so the message is looked for in r.out.
    EXPECT_NE(r.out.find("use -o FICHERO.pdf"), std::string::npos) << r.out;
    // A PDF file begins with "%PDF", so its absence shows that none of the document reached the
    // terminal.
    EXPECT_EQ(r.out.find("%PDF"), std::string::npos);
}

}  // namespace

namespace {

TEST_F(Hoja, ReadingGivesOneTraitALineForEachCharacter) {
    TempFolder dir;
    std::vector<Record> t = table();
    write_table(dir, t);
    CommandRun r = hoja({"--lectura"}, dir.path);
    ASSERT_EQ(r.status, 0) << r.err;
    // A character a block, a blank line between them, each opening with its heading.
    std::vector<std::string> blocks;
    // A block keeps the line end of its last line and loses the blank line after it: "A\n\nB\n"
    // gives "A\n" and then "B\n". This holds as long as a character's own lines include no blank
    // one.
    size_t from = 0;
    for (size_t at; (at = r.out.find("\n\n", from)) != std::string::npos; from = at + 2)
        blocks.push_back(r.out.substr(from, at + 1 - from));
    // No blank line follows the last character, so the loop leaves its block over.
    blocks.push_back(r.out.substr(from));
    ASSERT_EQ(blocks.size(), t.size()) << r.out;
    for (const std::string& b : blocks)
        EXPECT_EQ(b.rfind("Identidad\n", 0), 0u) << b;
    // blocks[4] is the record with full-length texts, whose "%" signs and accents must come
    // through here as well.
    EXPECT_NE(blocks[4].find("\nNombre: Ñuño %s Pérez %d 100%\n"), std::string::npos) << blocks[4];
    EXPECT_NE(blocks[0].find("\nAtributos\nFísicos\nFuerza: "), std::string::npos) << blocks[0];
    EXPECT_NE(blocks[0].find(" de 5\n"), std::string::npos);
    EXPECT_NE(blocks[0].find("\nHumanidad: "), std::string::npos);
    // Marks of the drawn page: stars, rows of circles, rules, and the CR and form feed of the
    // printed formats. This format gives a rating in words, such as " de 5", and none of these may
    // appear.
    for (const char* drawn : {"*", "ooo", "__", "\r", "\f"})
        EXPECT_EQ(r.out.find(drawn), std::string::npos) << drawn;
    // One format only.
    CommandRun both = hoja({"--lectura", "--json"}, dir.path);
    EXPECT_EQ(both.status, 2);
    EXPECT_NE(both.err.find("--lectura"), std::string::npos) << both.err;
}

}  // namespace
