// SPDX-License-Identifier: GPL-3.0-or-later
// The program built with a made-up language, every letter of every text turned into x or X:
// a session through every screen, box and dialog must then draw, say and write no word of
// any other letters. A word left in the code, not in the catalogue, shows as itself here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>

#include "common/text_codec.h"
#include "formats/save_file.h"
#include "formats/sheet_format.h"
#include "graphics/graphics.h"
#include "hoja/hoja_command.h"
#include "host/dos_keys.h"
#include "model/character.h"
#include "shell/main_menu.h"
#include "support/player_scripts.h"
#include "support/scripted_host.h"
#include "support/test_folder.h"

namespace {

// A word is a run of letters (cp437's accented ones too). The made-up language's words are
// all x; the rating dots are drawn as o's; the player types only x's below.
bool made_up(const std::string& word) {
    bool dots = word.find_first_not_of('o') == std::string::npos;
    bool xs = word.find_first_not_of("xX") == std::string::npos;
    return dots || xs;
}

bool is_letter(unsigned char c) {
    return std::isalpha(c) != 0 || (c >= 0x80 && c <= 0xA5) || c == 0xE1;
}

// The words of `text` (cp437) that are not the made-up language's.
std::set<std::string> foreign_words(const std::string& text) {
    std::set<std::string> out;
    std::string word;
    for (size_t i = 0; i <= text.size(); ++i) {
        unsigned char c = i < text.size() ? static_cast<unsigned char>(text[i]) : 0;
        if (c != 0 && is_letter(c)) {
            word += static_cast<char>(c);
            continue;
        }
        if (!word.empty() && !made_up(word)) out.insert(cp437_to_utf8(word));
        word.clear();
    }
    return out;
}

void report_drawn(const char* text) {
    scripted_report("drawn", text);
}

// The identity page with x's typed, the rest as the Brujah of the other tests.
Script whole_session() {
    Script s;
    s.detail(SPEECH_FULL);  // every hint said too
    s.ext(SCAN_F1);         // the credits
    s.key(ENTER);           // "Crear personaje"
    s.text("Xxxx").key(TAB).text("1887").key(TAB).text("1912").key(TAB).text("25");
    s.key(TAB);
    right(s, 3).key(TAB);
    right(s, 1).key(TAB);
    s.key(TAB);
    s.text("Xxxxxx").key(TAB).text("Xxx").key(TAB).text("Xxxxx").key(TAB);
    s.read_page().key(ENTER);
    brujah_priorities(s);
    brujah_attributes(s);
    brujah_abilities(s);
    s.read_page();  // the disciplines page read whole
    brujah_disciplines(s);
    brujah_backgrounds(s);
    brujah_virtues(s);
    s.read_page();
    brujah_freebies(s);
    s.key('l').review_focus();  // the sheet read aloud, the lit option reviewed
    s.key(ENTER).key(ENTER);    // "Crear personaje" again: the question, and a new one
    s.read_page().key(ESC);     // leaving the identity page
    open_files(s);              // the file dialog: save in slot 1, then load it
    s.read_page().review_focus().ext(SCAN_DOWN).key(ENTER).key(ENTER);
    s.ext(SCAN_RIGHT).key(ENTER).key(ENTER);
    s.ext(SCAN_RIGHT).key(ENTER).key('n').key(ESC);         // "Borrar": the question, "No"
    s.key(ESC).key('i').key(ENTER).read_page().key(ENTER);  // the sheet to a file
    s.text("xx/xx").key(ENTER).key(ENTER);                  // a name that cannot be made
    s.key(ESC).key(ENTER).key('n');                         // "¿ Salir al DOS ?", "No"
    return s;
}

TEST(PseudoTexts, NoWordOnAnyScreenInAnyBoxOrSaidIsLeftOutOfTheCatalogue) {
    TempFolder dir;
    lay_out_game(dir);
    RunResult r = run_scenario(whole_session(), dir.path, [] {
        graphics_text_drawn = report_drawn;
        main_menu();
    });
    std::vector<std::string> drawn = r.reports_of("drawn");
    ASSERT_GT(drawn.size(), 100u) << "the session did not get through the screens: " << r.status
                                  << " " << r.script_done << " " << r.stderr_text << " "
                                  << (drawn.empty() ? "" : cp437_to_utf8(drawn.back()));
    ASSERT_GT(r.spoken.size(), 50u);
    if (std::getenv("PSEUDO_DUMP") != nullptr)
        for (const std::string& t : r.spoken)
            std::printf("%s\n", cp437_to_utf8(t).c_str());
    std::set<std::string> found;
    for (const std::string& t : drawn)
        for (const std::string& w : foreign_words(t))
            found.insert("drawn: " + w + " (in \"" + cp437_to_utf8(t) + "\")");
    for (const std::string& t : r.spoken)
        for (const std::string& w : foreign_words(t))
            found.insert("said: " + w + " (in \"" + cp437_to_utf8(t) + "\")");
    for (const std::string& w : foreign_words(r.stderr_text))
        found.insert("written: " + w);
    std::string all;
    for (const std::string& f : found)
        all += f + "\n";
    EXPECT_TRUE(found.empty()) << all;
}

// noctila-hoja in the made-up language: its help, version, every refusal of an option, of
// a folder, of a file read and of an output, and the words of its PDF. A word its user did
// not type (a name, an option) and that is not all x's was left out of the catalogue. The
// sheets themselves have a test of their own, below.
TEST(PseudoTexts, NoWordNoctilaHojaWritesIsLeftOutOfTheCatalogue) {
    TempFolder dir;
    Character unnamed;
    character_defaults(&unnamed);
    unnamed.name[0] = 0;
    ASSERT_EQ(write_character_file(dir.file("pj001.dat").c_str(), "Xxxx", unnamed), 0);
    std::string good = dir.read("pj001.dat");
    std::string out_of_range = good;
    out_of_range[155 + 3] = 9;  // clan 9
    dir.write("pj002.dat", good + good);
    dir.write("pj003.dat", "");
    dir.write("pj004.dat", out_of_range);
    dir.write("pj005.dat", good.substr(0, 400));
    dir.write("pj006.dat", "xxxxxxxxxx");
    std::filesystem::create_directory(dir.file("xxxx.dat"));
    const std::vector<std::vector<std::string>> runs = {
        {"--help"},
        {"--version"},
        {"--xx"},
        {"--texto=xx"},
        {"-o"},
        {"-o", ""},
        {"--pdf", "--json"},
        {"--papel", "xx", "--pdf", "-o", "x.pdf"},
        {"--estilo", "xx", "--pdf", "-o", "x.pdf"},
        {"--carpeta", dir.file("xx")},
        {"--carpeta", dir.file("xxxx.dat")},
        {"-o", "xx.txt", "xx.dat", "xxxx.dat", "pj001.dat", "pj002.dat", "pj003.dat", "pj004.dat",
         "pj005.dat", "pj006.dat"},
        {"-o", "pj001.dat", "pj001.dat"},  // one of the files read
        {"-o", "pj009.dat", "pj001.dat"},  // a save file's name
        {"-o", "xx/xx", "pj001.dat"},      // in no folder
        {"-o", "xxxx.dat", "pj001.dat"},   // a folder
        {"--pdf", "-o", "xx.pdf", "pj001.dat"},
        {"--pdf", "-o", "xxx.pdf", "pj001.dat", "pj001.dat"},
    };
    std::set<std::string> typed = {"noctila", "hoja"};  // the program's own name
    std::set<std::string> found;
    for (const std::vector<std::string>& args : runs) {
        std::string line;
        for (const std::string& a : args)
            line += a + " ";
        for (const std::string& a : args)
            for (const std::string& w : foreign_words(utf8_to_cp437(a)))
                typed.insert(w);
        for (const std::string& w : foreign_words(utf8_to_cp437(dir.path)))
            typed.insert(w);
        CommandRun r = hoja(args, dir.path);
        bool to_a_file = args[0] == "--pdf" && r.status == 0;
        ASSERT_TRUE(to_a_file || !(r.out + r.err).empty()) << line << ": nothing written";
        EXPECT_EQ(r.err.find("Sanitizer"), std::string::npos) << r.err;
        for (const std::string& w : foreign_words(utf8_to_cp437(r.out + r.err)))
            if (typed.count(w) == 0) found.insert(w + " (noctila-hoja " + line + ")");
    }
    // The PDF's own words: its title (for one character without a name, and for several),
    // subject and author.
    for (const char* pdf : {"xx.pdf", "xxx.pdf"}) {
        CommandRun info = tool("pdfinfo " + dir.file(pdf));
        ASSERT_EQ(info.status, 0) << info.err;
        for (const char* field : {"Title:", "Subject:", "Author:"}) {
            size_t at = info.out.find(field);
            ASSERT_NE(at, std::string::npos) << info.out;
            std::string value = info.out.substr(at + std::strlen(field));
            value = value.substr(0, value.find('\n'));
            for (const std::string& w : foreign_words(utf8_to_cp437(value)))
                found.insert(w + " (the PDF's " + field + value + ")");
        }
    }
    std::string all;
    for (const std::string& f : found)
        all += f + "\n";
    EXPECT_TRUE(found.empty()) << all;
}

// A record whose texts are x's and whose every trait is rated, so that every name shows.
Character rated_record() {
    load_trait_names();
    Character c;
    character_defaults(&c);
    for (char* text :
         {c.name, c.haven, c.chronicle, c.concept_, c.birth_year, c.embrace_date, c.apparent_age})
        std::strcpy(text, "Xxxx");
    for (int i = 0; i < ATTRIBUTE_COUNT; ++i)
        c.attributes[i] = static_cast<int16_t>(1 + i % 5);
    for (int i = 0; i < ABILITY_COUNT; ++i)
        c.abilities[i] = static_cast<int16_t>(i % 6);
    for (int i = 0; i < DISCIPLINE_COUNT; ++i) {
        c.disciplines[i] = static_cast<int16_t>(1 + i % 5);
        c.backgrounds[i] = static_cast<int16_t>(1 + (i + 2) % 5);
    }
    return c;
}

// The character sheet in the made-up language: the 57 lines as the program prints them and
// as noctila-hoja writes them in each of its formats, and the words of both PDF sheets.
TEST(PseudoTexts, NoWordOnEitherSheetIsLeftOutOfTheCatalogue) {
    const Character c = rated_record();
    std::set<std::string> found;
    auto check = [&found](const std::string& cp437, const std::string& where) {
        for (const std::string& w : foreign_words(cp437))
            found.insert(w + " (" + where + ")");
    };
    const std::string page = format_sheet(c, "\r\n");
    size_t lines = 0;
    for (size_t at = 0; (at = page.find("\r\n", at)) != std::string::npos; at += 2)
        ++lines;
    EXPECT_EQ(lines, 57u);
    check(page, "the printed sheet");

    TempFolder dir;
    ASSERT_EQ(write_character_file(dir.file("pj001.dat").c_str(), "Xxxx", c), 0);
    for (const char* format : {"--texto", "--lectura"}) {
        CommandRun r = hoja({format, "pj001.dat"}, dir.path);
        ASSERT_EQ(r.status, 0) << r.err;
        check(utf8_to_cp437(r.out + r.err), std::string("noctila-hoja ") + format);
    }
    CommandRun dos = hoja({"--dos", "pj001.dat"}, dir.path);
    ASSERT_EQ(dos.status, 0) << dos.err;
    EXPECT_EQ(dos.out, page);  // the same page, byte for byte
    check(dos.out, "noctila-hoja --dos");
    for (const char* style : {"hoja", "texto"}) {
        const std::string pdf = dir.file(std::string(style) + ".pdf");
        CommandRun r = hoja({"--pdf", "--estilo", style, "-o", pdf, "pj001.dat"}, dir.path);
        ASSERT_EQ(r.status, 0) << r.err;
        CommandRun text = tool("pdftotext -enc UTF-8 " + pdf + " -");
        ASSERT_EQ(text.status, 0) << text.err;
        // The PDF's text is there to be read: the name and many a word of the form.
        const std::string words = utf8_to_cp437(text.out);
        EXPECT_NE(words.find("Xxxx"), std::string::npos) << text.out;
        EXPECT_GT(std::count(words.begin(), words.end(), 'x'), 300) << text.out;
        check(words, std::string("the PDF sheet, --estilo ") + style);
    }
    std::string all;
    for (const std::string& f : found)
        all += f + "\n";
    EXPECT_TRUE(found.empty()) << all;
}

}  // namespace
