// SPDX-License-Identifier: GPL-3.0-or-later
// noctila-hoja's inputs and outputs beyond the page itself: standard input, saves that are
// too long, names that are not UTF-8, links to descriptors, the PDF's text, structure and
// metadata, and the JSON's details.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "common/text_codec.h"
#include "formats/save_file.h"
#include "hoja/hoja.h"
#include "hoja_command.h"
#include "host/dos_keys.h"
#include "model/catalogue.h"
#include "model/character.h"
#include "shell/main_menu.h"
#include "support/message_boxes.h"
#include "support/player_scripts.h"
#include "support/records.h"
#include "support/scripted_host.h"
#include "support/test_folder.h"

namespace {

using Json = nlohmann::json;

const std::string PROGRAM = HOJA_PROGRAM;

Character named(const char* name) {
    Character c;
    character_defaults(&c);
    std::strncpy(c.name, name, sizeof c.name - 1);
    return c;
}

// Six disciplines and eight backgrounds rated, as five creation points and the freebies
// reach; Fuerza 3.
Character many_advantages() {
    Character c = named("Drusila");
    for (int i = 0; i < 6; ++i)
        c.disciplines[i] = static_cast<int16_t>(i % 5 + 1);
    for (int i = 0; i < 8; ++i)
        c.backgrounds[i + 2] = static_cast<int16_t>(i % 3 + 1);
    c.attributes[0] = 3;
    return c;
}

std::string save_file(const Character& c, const char* label = "Mesa") {
    uint8_t bytes[SAVE_FILE_SIZE];
    encode_character(c, label, bytes);
    return std::string(reinterpret_cast<char*>(bytes), SAVE_FILE_SIZE);
}

// A shell command line run in `dir`, noctila-hoja named by $H.
CommandRun shell(const TempFolder& dir, const std::string& line) {
    return tool("cd '" + dir.path + "' && H='" + PROGRAM + "' && (" + line + ")");
}

std::string utf8(const char* cp437) {
    return cp437_to_utf8(cp437);
}

// The text of each PDF string after "/Title": the document's title and every bookmark's.
std::vector<std::string> titles_in(const std::string& pdf) {
    std::vector<std::string> titles;
    std::regex hex("/Title\\s*<([0-9A-Fa-f]+)>"), literal("/Title\\s*\\(([^)]*)\\)");
    for (std::sregex_iterator m(pdf.begin(), pdf.end(), hex), end; m != end; ++m) {
        std::string digits = (*m)[1];
        std::u16string units;
        for (size_t i = 0; i + 3 < digits.size(); i += 4)
            units += static_cast<char16_t>(std::stoi(digits.substr(i, 4), nullptr, 16));
        std::string out;
        for (size_t i = units[0] == 0xFEFF ? 1 : 0; i < units.size(); ++i) {
            char32_t u = units[i];
            if (u >= 0xD800 && u < 0xDC00 && i + 1 < units.size()) {
                u = 0x10000 + ((u - 0xD800) << 10) + (units[++i] - 0xDC00);
            }
            if (u < 0x80) {
                out += static_cast<char>(u);
            } else if (u < 0x800) {
                out += static_cast<char>(0xC0 | (u >> 6));
                out += static_cast<char>(0x80 | (u & 0x3F));
            } else if (u < 0x10000) {
                out += static_cast<char>(0xE0 | (u >> 12));
                out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
                out += static_cast<char>(0x80 | (u & 0x3F));
            }
        }
        titles.push_back(out);
    }
    for (std::sregex_iterator m(pdf.begin(), pdf.end(), literal), end; m != end; ++m)
        titles.push_back((*m)[1]);
    return titles;
}

bool has(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

TEST(Exporter, ADashReadsTheSaveFromStandardInput) {
    TempFolder dir;
    Character c = many_advantages();
    dir.write("partida", save_file(c, "Grupo"));
    CommandRun text = shell(dir, "$H - < partida");
    EXPECT_EQ(text.status, 0) << text.err;
    EXPECT_TRUE(text.out == page_text(c));
    CommandRun json = shell(dir, "cat partida | $H --json -");
    ASSERT_EQ(json.status, 0) << json.err;
    Json doc = Json::parse(json.out);
    EXPECT_EQ(doc["file"], "-");
    EXPECT_EQ(doc["label"], "Grupo");
    EXPECT_EQ(doc["name"], "Drusila");
    // A save and a second one after it are one long file, refused as such.
    CommandRun two = shell(dir, "cat partida partida | $H -");
    EXPECT_EQ(two.status, 1);
    EXPECT_EQ(two.out, "");
    EXPECT_EQ(two.err, "noctila-hoja: -: es más largo que un fichero de personaje\n");
}

TEST(Exporter, ASaveLongerThanASaveFileIsRefusedWithItsReason) {
    TempFolder dir;
    Character c = named("Drusila");
    std::string good = save_file(c);
    dir.write("x.dat", good + save_file(named("Otro")));
    dir.write("pj001.dat", good);
    CommandRun r = hoja({"x.dat", "pj001.dat"}, dir.path);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "noctila-hoja: x.dat: es más largo que un fichero de personaje\n");
    EXPECT_TRUE(r.out == page_text(c));  // the good one is still exported
}

TEST(Exporter, TheGamesFileDialogRefusesALongSaveAsAnUnreadableOne) {
    TempFolder dir;
    lay_out_game(dir);
    dir.write("pj001.dat", save_file(named("Largo")) + "\x1a");
    Script s = with_character("Actual");
    open_files(s).key(ENTER).key(ENTER).snapshot("message");
    RunResult r = run_scenario(s, dir.path, [] {
        scripted_at_end([] { scripted_report("name", character.name); });
        main_menu();
    });
    EXPECT_EQ(box_message(r, "message"), "Error al leer el fichero");
    EXPECT_EQ(r.report("name"), "Actual");  // the character in play is kept
}

TEST(Exporter, ANameThatIsNotUtf8IsShownAndItsSaveExported) {
    TempFolder dir;
    std::string folder = "partidas de a\xf1o";  // Latin-1
    ASSERT_EQ(shell(dir, "mkdir '" + folder + "'").status, 0);
    dir.write(folder + "/pj001.dat", save_file(named("Drusila")));
    std::string shown = "partidas de a\xEF\xBF\xBDo/pj001.dat";
    CommandRun pdf = hoja({"--pdf", "-o", "mesa.pdf", folder + "/pj001.dat"}, dir.path);
    EXPECT_EQ(pdf.status, 0) << pdf.err;
    EXPECT_TRUE(has(titles_in(dir.read("mesa.pdf")), "Drusila — " + shown));
    CommandRun json = hoja({"--json", folder + "/pj001.dat"}, dir.path);
    ASSERT_EQ(json.status, 0) << json.err;
    EXPECT_EQ(Json::parse(json.out)["file"], shown);
    // A control byte shows as the screen's picture of it; UTF-8 stays as it is.
    EXPECT_EQ(file_name_utf8("a\x1b"
                             "b/año.dat"),
              "a←b/año.dat");
    // Each byte of a broken, overlong or surrogate sequence is one replacement character.
    std::string r = "\xEF\xBF\xBD";
    EXPECT_EQ(file_name_utf8("\xc3(\xed\xa0\x80\xf4\x90\x80\x80\xe0\x80\x80"),
              r + "(" + r + r + r + r + r + r + r + r + r + r);
}

TEST(Exporter, ALinkToADescriptorsNameAppendsAsTheNameDoes) {
    TempFolder dir;
    Character c = named("Drusila");
    dir.write("pj001.dat", save_file(c));
    std::string page = page_text(c);
    for (const char* link :
         {"ln -s /proc/self/fd/1 fd1 && L=fd1", "ln -s /dev/stdout out && L=out",
          "ln -s /proc/self/fd fds && L=fds/1", "ln -s /proc/self/fd/1 a && ln -s a b && L=b"}) {
        CommandRun r = shell(dir, "rm -f fd1 out fds a b; printf 'antes\\n' > log.txt && " +
                                      std::string(link) + " && $H pj001.dat -o $L >> log.txt");
        EXPECT_EQ(r.status, 0) << link << r.err;
        EXPECT_TRUE(dir.read("log.txt") == "antes\n" + page) << link;
    }
}

TEST(Exporter, StandardOutputOpenedOnASaveIsRefused) {
    TempFolder dir;
    Character c = named("Drusila");
    dir.write("pj001.dat", save_file(c));
    std::string other = save_file(named("Otro"));
    dir.write("PJ002.DAT", other);
    CommandRun r = shell(dir, "$H pj001.dat 1<>PJ002.DAT");
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("no se puede escribir en la salida estándar (es el nombre de un "
                         "fichero de Noctila"),
              std::string::npos)
        << r.err;
    EXPECT_EQ(dir.read("PJ002.DAT"), other);
    // Any other file is a fine standard output.
    EXPECT_EQ(shell(dir, "$H pj001.dat 1<>hoja.txt").status, 0);
    EXPECT_TRUE(dir.read("hoja.txt") == page_text(c));
}

TEST(Exporter, TheDesignedPdfCarriesItsRatingsAsTextItsStructureAndItsMetadata) {
    load_trait_names();
    TempFolder dir;
    Character c = many_advantages();
    dir.write("pj001.dat", save_file(c));
    dir.write("pj002.dat", save_file(named("")));
    CommandRun r = shell(dir,
                         "SOURCE_DATE_EPOCH=1700000000 $H -p pj001.dat -o a.pdf && "
                         "sleep 1.1 && SOURCE_DATE_EPOCH=1700000000 $H -p pj001.dat -o b.pdf");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(dir.read("a.pdf"), dir.read("b.pdf"));  // the same saves, the same bytes
    CommandRun info = tool("pdfinfo -isodates " + dir.file("a.pdf"));
    EXPECT_TRUE(std::regex_search(info.out, std::regex("CreationDate: +2023-11-14T22:13:20")))
        << info.out;
    EXPECT_TRUE(std::regex_search(info.out, std::regex("Title: +Drusila\n"))) << info.out;
    EXPECT_TRUE(std::regex_search(info.out, std::regex("Author: +Noctila\n"))) << info.out;
    EXPECT_TRUE(
        std::regex_search(info.out, std::regex("Subject: +Hoja de personaje de Noctila\n")));
    EXPECT_TRUE(std::regex_search(info.out, std::regex("Tagged: +yes"))) << info.out;
    CommandRun structure = tool("pdfinfo -struct " + dir.file("a.pdf"));
    EXPECT_NE(structure.out.find("Document\n  Sect\n"), std::string::npos) << structure.out;
    EXPECT_NE(structure.out.find("H1"), std::string::npos) << structure.out;

    // Each rating after its trait's name, on its line; every rated discipline and background.
    CommandRun text = tool("pdftotext -layout " + dir.file("a.pdf") + " -");
    EXPECT_TRUE(std::regex_search(text.out, std::regex("Fuerza +●●●○○ ")));
    auto dots = [](int rating, int scale) {
        std::string marks;
        for (int d = 0; d < scale; ++d)
            marks += d < rating ? "●" : "○";
        return marks;
    };
    for (auto [ratings, names] :
         {std::pair{c.disciplines, discipline_names}, std::pair{c.backgrounds, background_names}}) {
        for (int i = 0; i < DISCIPLINE_COUNT; ++i) {
            if (ratings[i] == 0) continue;
            std::regex row(utf8(names[i]) + " +" + dots(ratings[i], 5));
            EXPECT_TRUE(std::regex_search(text.out, row)) << names[i];
        }
    }
    EXPECT_TRUE(std::regex_search(text.out, std::regex(dots(c.humanity, 10))));

    // An unnamed character's bookmark, and a table's title.
    ASSERT_EQ(hoja({"-p", "-o", "mesa.pdf"}, dir.path).status, 0);
    std::vector<std::string> titles = titles_in(dir.read("mesa.pdf"));
    EXPECT_TRUE(has(titles, "Hojas de personaje"));
    EXPECT_TRUE(has(titles, "Drusila — pj001.dat"));
    EXPECT_TRUE(has(titles, "(sin nombre) — pj002.dat"));
}

TEST(Exporter, CarpetaWithAnAbsoluteOutputWritesThere) {
    TempFolder game, here, elsewhere;
    Character c = named("Drusila");
    game.write("pj001.dat", save_file(c));
    std::string target = elsewhere.file("hoja.txt");
    CommandRun r = hoja({"--carpeta", game.path, "-o", target}, here.path);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(elsewhere.read("hoja.txt") == page_text(c));
}

TEST(Exporter, TheJsonOfAFolderIsAListEvenOfOneAndNamesItsGroups) {
    TempFolder dir;
    Character c = named("Drusila");
    c.primary_attributes = 2;
    c.secondary_attributes = 0;
    c.primary_abilities = 1;
    c.secondary_abilities = 2;
    dir.write("pj004.dat", save_file(c));
    CommandRun folder = hoja({"--json"}, dir.path);
    ASSERT_EQ(folder.status, 0) << folder.err;
    Json list = Json::parse(folder.out);
    ASSERT_TRUE(list.is_array());
    ASSERT_EQ(list.size(), 1u);
    load_trait_names();
    EXPECT_EQ(list[0]["primary_attributes_name"], utf8(category_names[2]));
    EXPECT_EQ(list[0]["secondary_attributes_name"], utf8(category_names[0]));
    EXPECT_EQ(list[0]["primary_abilities_name"], utf8(category_names[4]));
    EXPECT_EQ(list[0]["secondary_abilities_name"], utf8(category_names[5]));
    // One file named is one object.
    EXPECT_TRUE(Json::parse(hoja({"--json", "pj004.dat"}, dir.path).out).is_object());
}

TEST(Exporter, AFailedFlushOfStandardOutputIsReported) {
    TempFolder dir;
    dir.write("pj001.dat", save_file(named("Drusila")));
    // The page is a little longer than the stream's buffer: its first 4096 bytes are written
    // at once and meet no limit, its end is written by the flush and does.
    for (long limit : {4096L, 100L}) {
        RunOptions limited;
        limited.file_size_limit = limit;
        CommandRun r = hoja({"pj001.dat"}, dir.path, limited);
        EXPECT_EQ(r.status, 1) << limit;
        EXPECT_EQ(r.err,
                  "noctila-hoja: no se puede escribir en la salida estándar (el fichero es "
                  "demasiado grande)\n")
            << limit;
        EXPECT_EQ(r.out.size(), static_cast<size_t>(limit)) << limit;  // as far as it went
    }
}

// The text-style page's lines, each at the centre of its share of the height, as a block
// with as much room above its first line as below its last.
TEST(Exporter, TheTextStylePdfIsCentredDownThePaper) {
    TempFolder dir;
    dir.write("pj001.dat", save_file(named("Drusila")));
    for (const char* paper : {"a4", "carta"}) {
        ASSERT_EQ(hoja({"-p", "--estilo=texto", "--papel", paper, "-o", "t.pdf"}, dir.path).status,
                  0);
        CommandRun words = tool("pdftotext -bbox " + dir.file("t.pdf") + " -");
        std::regex page_re("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\"");
        std::smatch page;
        ASSERT_TRUE(std::regex_search(words.out, page, page_re));
        double height = std::stod(page[2]);
        // The first line holds the heading, the 56th the closing rule; the 57th is blank.
        std::regex word_re("yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"([0-9.]+)\">");
        double first = 1e9, last = 0;  // the centres of the first line and of the 56th
        for (std::sregex_iterator m(words.out.begin(), words.out.end(), word_re), end; m != end;
             ++m) {
            double centre = (std::stod((*m)[1]) + std::stod((*m)[2])) / 2;
            first = std::min(first, centre);
            last = std::max(last, centre);
        }
        double pitch = (last - first) / 55;
        EXPECT_NEAR(first, height - (first + 56 * pitch), 0.02) << paper;
    }
}

}  // namespace
