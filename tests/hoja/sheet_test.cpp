// SPDX-License-Identifier: GPL-3.0-or-later
// The designed sheet of noctila-hoja --pdf, read back as a reader of the page would: its words
// and their places by pdftotext, its circles and squares counted on a picture of the page
// made by pdftoppm, its paper and margins measured.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <regex>
#include <sstream>

#include "common/cp437.h"
#include "common/text_codec.h"
#include "formats/save_file.h"
#include "formats/sheet_labels.h"
#include "hoja/hoja.h"
#include "hoja_command.h"
#include "model/catalogue.h"
#include "model/character.h"
#include "support/test_folder.h"

namespace {

constexpr double DPI = 150;  // pictures for counting: a rating's circle is some 14 pixels across

// ---- Fixtures

Character named(const char* name) {
    Character c;
    character_defaults(&c);
    std::strcpy(c.name, name);
    c.blood_pool = 3;
    return c;
}

// Every rating at its top.
Character all_max() {
    Character c = named("Todo al máximo"_cp437);
    std::fill(c.attributes, c.attributes + ATTRIBUTE_COUNT, int16_t{5});
    std::fill(c.abilities, c.abilities + ABILITY_COUNT, int16_t{5});
    std::fill(c.disciplines, c.disciplines + DISCIPLINE_COUNT, int16_t{5});
    std::fill(c.backgrounds, c.backgrounds + BACKGROUND_COUNT, int16_t{5});
    std::fill(c.virtues, c.virtues + VIRTUE_COUNT, int16_t{5});
    c.humanity = c.willpower = c.blood_pool = 10;
    c.generation = 8;
    return c;
}

// Every rating at the lowest a save file may hold.
Character all_min() {
    Character c = named("Todo al mínimo"_cp437);
    std::fill(c.attributes, c.attributes + ATTRIBUTE_COUNT, int16_t{0});
    std::fill(c.virtues, c.virtues + VIRTUE_COUNT, int16_t{1});
    c.humanity = 2;
    c.willpower = 1;
    c.blood_pool = 1;
    return c;
}

// Ratings 0, 1 and 5 in turn, starting at `shift`, so across the three shifts the first
// and last trait of every column takes each of them.
Character ends(int shift) {
    static const char* names[3] = {"Ceros primero", "Unos primero", "Cincos primero"};
    Character c = named(names[shift]);
    const int16_t values[3] = {0, 1, 5};
    auto pattern = [&](int16_t* r, int n) {
        for (int i = 0; i < n; ++i)
            r[i] = values[(i + shift) % 3];
    };
    pattern(c.attributes, ATTRIBUTE_COUNT);
    pattern(c.abilities, ABILITY_COUNT);
    pattern(c.disciplines, DISCIPLINE_COUNT);
    pattern(c.backgrounds, BACKGROUND_COUNT);
    for (int i = 0; i < VIRTUE_COUNT; ++i)
        c.virtues[i] = std::max<int16_t>(1, values[(i + shift) % 3]);
    c.humanity = static_cast<int16_t>(2 + 4 * shift);  // 2, 6, 10
    c.willpower = static_cast<int16_t>(1 + 4 * shift);
    c.blood_pool = static_cast<int16_t>(10 - 4 * shift);
    return c;
}

// A value in every text field and index, none like another.
Character distinct() {
    Character c = named("Drusila");
    std::strcpy(c.haven, "Sótano del teatro"_cp437);
    std::strcpy(c.chronicle, "Noches de Toledo");
    std::strcpy(c.concept_, "Cantante caída"_cp437);
    std::strcpy(c.birth_year, "1871");
    std::strcpy(c.embrace_date, "1899");
    std::strcpy(c.apparent_age, "veintiocho");
    c.nature = 19;   // Tradicionalista
    c.demeanor = 3;  // Bufón
    c.clan = 4;      // Toreador
    c.generation = 9;
    const int16_t attributes[ATTRIBUTE_COUNT] = {2, 3, 2, 4, 3, 4, 3, 2, 3};
    std::copy(attributes, attributes + ATTRIBUTE_COUNT, c.attributes);
    for (int i : {0, 5, 13, 14, 20, 24})
        c.abilities[i] = static_cast<int16_t>(1 + i % 3);
    c.abilities[14] = 4;
    c.disciplines[1] = 2;
    c.disciplines[7] = 3;
    c.disciplines[2] = 1;
    c.backgrounds[3] = 2;
    c.backgrounds[4] = 4;
    c.backgrounds[8] = 3;
    c.virtues[0] = 3;
    c.virtues[1] = 2;
    c.virtues[2] = 4;
    c.humanity = 7;
    c.willpower = 4;
    c.blood_pool = 6;
    return c;
}

// Texts as wide as their fields can hold: "W" is the widest letter.
Character widest() {
    Character c = named("WWWWWWWWWWWWWWWWWWWWW");
    for (char* t : {c.haven, c.chronicle, c.concept_})
        std::strcpy(t, c.name);
    for (char* t : {c.birth_year, c.embrace_date, c.apparent_age})
        std::strcpy(t, "WWWWWWWWWWWWW");
    c.nature = 12;  // Individualista
    c.demeanor = 19;
    return c;
}

// pj001.dat ... in `dir`, one for each record.
void write_slots(const TempFolder& dir, const std::vector<Character>& records) {
    std::string old = std::filesystem::current_path();
    std::filesystem::current_path(dir.path);
    for (size_t i = 0; i < records.size(); ++i) {
        char name[SLOT_FILE_NAME_SIZE];
        slot_file_name(static_cast<int>(i + 1), name);
        ASSERT_EQ(write_character_file(name, "Mesa", records[i]), 0);
    }
    std::filesystem::current_path(old);
}

// The designed PDF of the records, made by the command; its path.
std::string sheet_pdf(const TempFolder& dir, const std::vector<Character>& records,
                      const std::vector<std::string>& more = {}) {
    write_slots(dir, records);
    std::vector<std::string> args = {"--pdf", "-o", "hoja.pdf"};
    args.insert(args.end(), more.begin(), more.end());
    CommandRun r = hoja(args, dir.path);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    return dir.file("hoja.pdf");
}

// ---- The words of the page

struct Word {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    std::string text;
    double mid() const { return (y0 + y1) / 2; }
};

struct PageWords {
    double width = 0, height = 0;
    std::vector<Word> words;
};

std::string unescape(std::string s) {
    const char* entities[][2] = {{"&lt;", "<"},  {"&gt;", ">"},   {"&quot;", "\""},
                                 {"&#39;", "'"}, {"&apos;", "'"}, {"&amp;", "&"}};
    for (auto& e : entities) {
        for (size_t at = s.find(e[0]); at != std::string::npos; at = s.find(e[0], at + 1))
            s.replace(at, std::strlen(e[0]), e[1]);
    }
    return s;
}

std::vector<PageWords> words_of(const std::string& pdf) {
    CommandRun r = tool("pdftotext -bbox " + pdf + " -");
    std::vector<PageWords> pages;
    std::regex page(R"re(<page width="([0-9.]+)" height="([0-9.]+)")re");
    std::regex word(
        R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">(.*)</word>)re");
    std::istringstream in(r.out);
    std::string line;
    std::smatch m;
    while (std::getline(in, line)) {
        if (std::regex_search(line, m, page)) {
            pages.push_back({std::stod(m[1]), std::stod(m[2]), {}});
        } else if (std::regex_search(line, m, word) && !pages.empty()) {
            pages.back().words.push_back({std::stod(m[1]), std::stod(m[2]), std::stod(m[3]),
                                          std::stod(m[4]), unescape(m[5])});
        }
    }
    return pages;
}

// Every place where the words of `phrase` stand one after another on one line, as one box.
std::vector<Word> find_all(const PageWords& page, const std::string& phrase) {
    std::vector<std::string> tokens;
    std::istringstream in(phrase);
    for (std::string t; in >> t;)
        tokens.push_back(t);
    std::vector<Word> found;
    const std::vector<Word>& w = page.words;
    for (size_t i = 0; !tokens.empty() && i + tokens.size() <= w.size(); ++i) {
        bool match = true;
        for (size_t k = 0; k < tokens.size() && match; ++k) {
            match = w[i + k].text == tokens[k] && std::abs(w[i + k].y1 - w[i].y1) < 2;
        }
        if (!match) continue;
        Word box = w[i];
        box.text = phrase;
        box.x1 = w[i + tokens.size() - 1].x1;
        for (size_t k = 0; k < tokens.size(); ++k) {
            box.y0 = std::min(box.y0, w[i + k].y0);
            box.y1 = std::max(box.y1, w[i + k].y1);
        }
        found.push_back(box);
    }
    return found;
}

// The topmost place of `phrase` ("Fuerza" the attribute, above "Fuerza de Voluntad").
bool find_first(const PageWords& page, const std::string& phrase, Word* out) {
    std::vector<Word> all = find_all(page, phrase);
    if (all.empty()) return false;
    *out = *std::min_element(all.begin(), all.end(),
                             [](const Word& a, const Word& b) { return a.y0 < b.y0; });
    return true;
}

// Whether a word is a rating's text ("●●●○○"), which lies beneath the drawn marks.
bool is_rating_text(const std::string& word) {
    for (size_t i = 0; i < word.size(); i += 3) {
        std::string mark = word.substr(i, 3);
        if (mark != "●" && mark != "○" && mark != "■" && mark != "□") return false;
    }
    return !word.empty();
}

// Where the next word to the right of `w` on its line begins, a rating's text aside; the
// page's width if none.
double next_on_line(const PageWords& page, const Word& w) {
    double next = page.width;
    for (const Word& o : page.words) {
        if (o.x0 > w.x1 && std::abs(o.mid() - w.mid()) < 4 && !is_rating_text(o.text)) {
            next = std::min(next, o.x0);
        }
    }
    return next;
}

// ---- Pictures of the page

struct Picture {
    int w = 0, h = 0, channels = 1;
    std::vector<unsigned char> px;
    int at(int x, int y) const {
        if (x < 0 || y < 0 || x >= w || y >= h) return 255;
        return px[static_cast<size_t>((y * w + x) * channels)];
    }
};

// Page `page` as pdftoppm draws it at `dpi`: grey levels, or red, green and blue.
Picture render(const std::string& pdf, int page, double dpi, bool colour = false) {
    TempFolder out;
    std::ostringstream cmd;
    cmd << "pdftoppm " << (colour ? "" : "-gray ") << "-r " << dpi << " -f " << page << " -l "
        << page << " -singlefile " << pdf << " " << out.file("p");
    tool(cmd.str());
    std::string bytes = slurp(out.file(colour ? "p.ppm" : "p.pgm"));
    Picture p;
    std::istringstream in(bytes);
    std::string magic;
    int max = 0;
    in >> magic >> p.w >> p.h >> max;
    in.get();
    p.channels = magic == "P6" ? 3 : 1;
    size_t size = static_cast<size_t>(p.w * p.h * p.channels);
    size_t at = static_cast<size_t>(in.tellg());
    if ((magic != "P5" && magic != "P6") || max != 255 || bytes.size() < at + size) return {};
    p.px.assign(bytes.begin() + static_cast<long>(at),
                bytes.begin() + static_cast<long>(at + size));
    return p;
}

struct Mark {
    bool square = false, filled = false;
    int x = 0;
};

// The circles and squares whose ink starts inside the box (in points), left to right:
// every dark blob about as wide as tall and of a mark's size, solid or drawn as an outline.
std::vector<Mark> marks_in(const Picture& p, double x0, double y0, double x1, double y1) {
    const double k = DPI / 72;
    int ax = static_cast<int>(x0 * k), ay = static_cast<int>(y0 * k);
    int bx = static_cast<int>(x1 * k), by = static_cast<int>(y1 * k);
    std::vector<char> seen(static_cast<size_t>(p.w * p.h), 0);
    auto dark = [&](int x, int y) { return p.at(x, y) < 128; };
    std::vector<Mark> marks;
    for (int y = ay; y <= by; ++y) {
        for (int x = ax; x <= bx; ++x) {
            if (x < 0 || y < 0 || x >= p.w || y >= p.h) continue;
            if (!dark(x, y) || seen[static_cast<size_t>(y * p.w + x)]) continue;
            int lx = x, hx = x, ly = y, hy = y, count = 0;
            std::vector<std::pair<int, int>> todo = {{x, y}};
            seen[static_cast<size_t>(y * p.w + x)] = 1;
            while (!todo.empty()) {
                auto [cx, cy] = todo.back();
                todo.pop_back();
                ++count;
                lx = std::min(lx, cx), hx = std::max(hx, cx), ly = std::min(ly, cy),
                hy = std::max(hy, cy);
                for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    int nx = cx + dx, ny = cy + dy;
                    if (nx < 0 || ny < 0 || nx >= p.w || ny >= p.h || !dark(nx, ny)) continue;
                    char& s = seen[static_cast<size_t>(ny * p.w + nx)];
                    if (!s) {
                        s = 1;
                        todo.push_back({nx, ny});
                    }
                }
            }
            int w = hx - lx + 1, h = hy - ly + 1;
            if (w < 8 || h < 8 || w > 30 || h > 30 || std::abs(w - h) > 3) continue;
            Mark m;
            m.x = lx;
            // A square's ink reaches the corners of its box; a circle's does not.
            auto corner = [&](int cx, int cy, int step) {
                return dark(cx, cy) || dark(cx + step, cy) || dark(cx, cy + step) ||
                       dark(cx + step, cy + step);
            };
            m.square = corner(lx, ly, 1) && corner(hx, hy, -1);
            m.filled = static_cast<double>(count) / (w * h) > 0.6;
            marks.push_back(m);
        }
    }
    std::sort(marks.begin(), marks.end(), [](const Mark& a, const Mark& b) { return a.x < b.x; });
    return marks;
}

struct Count {
    int filled = 0, empty = 0, squares = 0;
};

Count count(const std::vector<Mark>& marks) {
    Count c;
    for (const Mark& m : marks) {
        (m.filled ? c.filled : c.empty) += 1;
        c.squares += m.square;
    }
    return c;
}

// The marks to the right of a trait's name, up to the next column.
std::vector<Mark> row_marks(const Picture& p, const PageWords& page, const Word& label) {
    return marks_in(p, label.x1 + 1, label.y0 - 1, next_on_line(page, label) - 1, label.y1 + 1);
}

// The ten marks under a heading of the lower block, down to `below` points beneath it.
std::vector<Mark> marks_under(const Picture& p, const Word& heading, double below) {
    double mid = (heading.x0 + heading.x1) / 2;
    return marks_in(p, mid - 75, heading.y1 + 1, mid + 75, heading.y1 + below);
}

std::string utf8(const char* cp437) {
    return cp437_to_utf8(cp437);
}

class DesignedSheet : public ::testing::Test {
  protected:
    void SetUp() override { load_trait_names(); }
};

// Code points of UTF-8 `s` from `from`, `count` of them.
std::string code_points(const std::string& s, size_t from, size_t count) {
    size_t at = 0, begin = std::string::npos, seen = 0;
    for (; at < s.size(); ++at) {
        if ((static_cast<unsigned char>(s[at]) & 0xC0) == 0x80) continue;
        if (seen == from) begin = at;
        if (seen == from + count) break;
        ++seen;
    }
    return begin == std::string::npos ? "" : s.substr(begin, at - begin);
}

// ---- The tests

// The labels the designed sheet prints are the text page's, cell by cell.
TEST_F(DesignedSheet, ItsTraitLabelsAreTheTextPagesLabels) {
    std::vector<std::string> lines;
    std::istringstream in(page_text(distinct()));
    for (std::string l; std::getline(in, l);)
        lines.push_back(l);
    ASSERT_EQ(lines.size(), 57u);
    auto cell_starts_with = [&](int line, int cell, const char* label) {
        std::string text = utf8(label) + " ";
        std::string got =
            code_points(lines[static_cast<size_t>(line - 1)], 26 * static_cast<size_t>(cell), 19);
        EXPECT_EQ(got.rfind(text, 0), 0u) << "line " << line << ": " << got;
    };
    for (int r = 0; r < 3; ++r) {
        for (int cell = 0; cell < 3; ++cell)
            cell_starts_with(12 + r, cell, attribute_names[cell * 3 + r]);
    }
    for (int r = 0; r < 10; ++r) {
        for (int cell = 0; cell < 3; ++cell)
            cell_starts_with(19 + r, cell, sheet_ability_labels()[cell * 10 + r]);
    }
}

TEST_F(DesignedSheet, EveryRatingIsItsCirclesInItsTraitsRow) {
    std::vector<Character> fixtures = {all_max(), all_min(), ends(0), ends(1), ends(2)};
    TempFolder dir;
    std::string pdf = sheet_pdf(dir, fixtures);
    std::vector<PageWords> pages = words_of(pdf);
    ASSERT_EQ(pages.size(), fixtures.size());
    for (size_t f = 0; f < fixtures.size(); ++f) {
        const Character& c = fixtures[f];
        const PageWords& page = pages[f];
        Picture picture = render(pdf, static_cast<int>(f + 1), DPI);
        ASSERT_GT(picture.w, 0);
        auto expect_row = [&](const std::string& name, int rating) {
            Word label;
            ASSERT_TRUE(find_first(page, name, &label)) << c.name << ": " << name;
            Count n = count(row_marks(picture, page, label));
            EXPECT_EQ(n.filled, rating) << c.name << ": " << name;
            EXPECT_EQ(n.empty, 5 - rating) << c.name << ": " << name;
            EXPECT_EQ(n.squares, 0) << c.name << ": " << name;
        };
        for (int i = 0; i < ATTRIBUTE_COUNT; ++i)
            expect_row(utf8(attribute_names[i]), c.attributes[i]);
        for (int i = 0; i < ABILITY_COUNT; ++i)
            expect_row(utf8(sheet_ability_labels()[i]), c.abilities[i]);
        for (int i = 0; i < VIRTUE_COUNT; ++i)
            expect_row(virtue_names[i], c.virtues[i]);
        // Disciplines and backgrounds: every rated one, in the catalogue's order.
        for (auto [ratings, names] : {std::pair{c.disciplines, discipline_names},
                                      std::pair{c.backgrounds, background_names}}) {
            for (int i = 0; i < DISCIPLINE_COUNT; ++i) {
                Word w;
                bool shown = find_first(page, utf8(names[i]), &w);
                if (ratings[i] > 0) {
                    expect_row(utf8(names[i]), ratings[i]);
                } else {
                    EXPECT_FALSE(shown) << c.name << ": " << utf8(names[i]);
                }
            }
        }
        // The ten-point traits: circles, circles over squares, squares.
        Word humanity, willpower, blood;
        ASSERT_TRUE(find_first(page, "Humanidad", &humanity));
        ASSERT_TRUE(find_first(page, "Fuerza de Voluntad", &willpower));
        ASSERT_TRUE(find_first(page, "Reserva de Sangre", &blood));
        Count h = count(marks_under(picture, humanity, willpower.y0 - humanity.y1 - 1));
        EXPECT_EQ(h.filled, c.humanity) << c.name;
        EXPECT_EQ(h.empty, 10 - c.humanity) << c.name;
        EXPECT_EQ(h.squares, 0) << c.name;
        Count w = count(marks_under(picture, willpower, blood.y0 - willpower.y1 - 1));
        EXPECT_EQ(w.filled, c.willpower) << c.name;
        EXPECT_EQ(w.empty, 20 - c.willpower) << c.name;  // ten squares for the points spent
        EXPECT_EQ(w.squares, 10) << c.name;
        Count b = count(marks_under(picture, blood, 20));
        EXPECT_EQ(b.filled, c.blood_pool) << c.name;
        EXPECT_EQ(b.empty, 10 - c.blood_pool) << c.name;
        EXPECT_EQ(b.squares, 10) << c.name;
    }
}

// A field of the identity block: its label, the value the record gives it, and the label to
// its right on the same row (nullptr: the field runs to the frame).
struct Field {
    const char* label;
    std::string (*value)(const Character&);
    const char* next;
};

const Field FIELDS[] = {
    {"Nombre:", [](const Character& c) { return utf8(c.name); }, "Crónica:"},
    {"Crónica:", [](const Character& c) { return utf8(c.chronicle); }, nullptr},
    {"Clan:", [](const Character& c) { return utf8(clan_names[c.clan]); }, "Generación:"},
    {"Generación:", [](const Character& c) { return utf8(generation_ordinal(c.generation)); },
     nullptr},
    {"Naturaleza:", [](const Character& c) { return utf8(nature_names[c.nature]); }, "Conducta:"},
    {"Conducta:", [](const Character& c) { return utf8(nature_names[c.demeanor]); }, nullptr},
    {"Refugio:", [](const Character& c) { return utf8(c.haven); }, "Concepto:"},
    {"Concepto:", [](const Character& c) { return utf8(c.concept_); }, nullptr},
    {"Edad nac.:", [](const Character& c) { return utf8(c.birth_year); }, "El Abrazo:"},
    {"El Abrazo:", [](const Character& c) { return utf8(c.embrace_date); }, nullptr},
    {"Edad aparente:", [](const Character& c) { return utf8(c.apparent_age); }, nullptr},
};

// The ratings are counted above; what the record holds beyond these and the ratings (the
// priorities, pools and freebie points of the creation) is on neither page.
TEST_F(DesignedSheet, EveryFieldsValueStandsAtItsLabelAndInsideItsField) {
    std::vector<Character> fixtures = {distinct(), widest()};
    for (HojaPaper paper : {PAPER_A4, PAPER_LETTER}) {
        TempFolder dir;
        std::vector<std::string> more;
        if (paper == PAPER_LETTER) more = {"--papel", "carta"};
        std::vector<PageWords> pages = words_of(sheet_pdf(dir, fixtures, more));
        ASSERT_EQ(pages.size(), fixtures.size());
        for (size_t f = 0; f < fixtures.size(); ++f) {
            const PageWords& page = pages[f];
            // Inside the frame, which stands 1 cm from the edges.
            const double frame_right = page.width - 28.35 - 2;
            for (const Field& field : FIELDS) {
                std::string value = field.value(fixtures[f]);
                Word label, next;
                ASSERT_TRUE(find_first(page, field.label, &label)) << field.label;
                double end = frame_right;
                if (field.next != nullptr) {
                    ASSERT_TRUE(find_first(page, field.next, &next)) << field.next;
                    EXPECT_LT(std::abs(next.mid() - label.mid()), 1) << field.next;
                    end = next.x0 - 4;
                } else if (label.x1 < page.width / 2) {
                    end = page.width / 2;  // a left-hand field alone on its row
                }
                // The nearest such words right of the label (a value may recur further on).
                bool placed = false;
                Word v;
                for (const Word& w : find_all(page, value)) {
                    if (std::abs(w.mid() - label.mid()) > 3 || w.x0 < label.x1) continue;
                    if (!placed || w.x0 < v.x0) v = w;
                    placed = true;
                }
                if (placed) {
                    EXPECT_LT(v.x0 - label.x1, 60) << field.label << " " << value;
                    EXPECT_LE(v.x1, end) << field.label << " " << value;
                }
                EXPECT_TRUE(placed) << fixtures[f].name << ": " << field.label << " " << value;
            }
        }
    }
}

TEST_F(DesignedSheet, OnePageOfTheExactPaperWithEvenMargins) {
    struct Case {
        HojaPaper paper;
        std::vector<std::string> options;
        const char* size;
    } cases[] = {
        {PAPER_A4, {}, "Page size:       595.276 x 841.89 pts (A4)\n"},
        {PAPER_LETTER, {"--papel", "carta"}, "Page size:       612 x 792 pts (letter)\n"},
    };
    const double dpi = 144;  // half a point a pixel
    for (const Case& c : cases) {
        TempFolder dir;
        std::string pdf = sheet_pdf(dir, {distinct()}, c.options);
        CommandRun info = tool("pdfinfo " + pdf);
        EXPECT_NE(info.out.find("Pages:           1\n"), std::string::npos) << info.out;
        EXPECT_NE(info.out.find(c.size), std::string::npos) << info.out;
        Picture p = render(pdf, 1, dpi);
        ASSERT_GT(p.w, 0);
        int lx = p.w, hx = -1, ly = p.h, hy = -1;
        for (int y = 0; y < p.h; ++y) {
            for (int x = 0; x < p.w; ++x) {
                if (p.at(x, y) > 250) continue;
                lx = std::min(lx, x), hx = std::max(hx, x), ly = std::min(ly, y),
                hy = std::max(hy, y);
            }
        }
        const double pt = 72 / dpi;
        double margins[4] = {lx * pt, (p.w - 1 - hx) * pt, ly * pt, (p.h - 1 - hy) * pt};
        auto [low, high] = std::minmax_element(margins, margins + 4);
        EXPECT_LE(*high - *low, 1.0)
            << c.size << margins[0] << " " << margins[1] << " " << margins[2] << " " << margins[3];
        EXPECT_GT(*low, 20);  // inside what printers reach
    }
}

TEST_F(DesignedSheet, RealTextInEmbeddedSerifFontsAndOnlyGreys) {
    TempFolder dir;
    std::string pdf = sheet_pdf(dir, {distinct()});
    CommandRun fonts = tool("pdffonts " + pdf);
    std::istringstream rows(fonts.out);
    std::string row;
    int listed = 0;
    std::getline(rows, row);  // the heading
    std::getline(rows, row);  // its rule
    while (std::getline(rows, row)) {
        ++listed;
        EXPECT_NE(row.find("DejaVuSerif"), std::string::npos) << row;
        EXPECT_NE(row.find(" yes yes "), std::string::npos) << row;  // embedded, a subset
    }
    EXPECT_GE(listed, 3) << fonts.out;  // regular, bold, italic
    CommandRun text = tool("pdftotext " + pdf + " -");
    for (const char* phrase : {"Drusila", "Sótano del teatro", "Trato con animales", "Callejero",
                               "Fuerza de Voluntad", "Incapacitado", "Experiencia"}) {
        EXPECT_NE(text.out.find(phrase), std::string::npos) << phrase;
    }
    Picture colour = render(pdf, 1, 40, true);
    ASSERT_EQ(colour.channels, 3);
    size_t coloured = 0;
    for (size_t i = 0; i + 2 < colour.px.size(); i += 3)
        coloured += colour.px[i] != colour.px[i + 1] || colour.px[i + 1] != colour.px[i + 2];
    EXPECT_EQ(coloured, 0u);
}

TEST_F(DesignedSheet, TheHeadingIsStrokedFromTheHersheyLettersOrSetInTheSerifWithoutThem) {
    for (bool fonts : {true, false}) {
        TempFolder dir;
        if (!fonts) setenv("NOCTILA_HERSHEY_DIR", dir.file("ninguna").c_str(), 1);
        std::string pdf = sheet_pdf(dir, {distinct()});
        unsetenv("NOCTILA_HERSHEY_DIR");
        std::vector<PageWords> pages = words_of(pdf);
        ASSERT_EQ(pages.size(), 1u);
        Word heading;
        // Strokes are no text; the serif's heading is.
        EXPECT_EQ(find_first(pages[0], "Noctila", &heading), !fonts);
        // Ink across the middle of the heading's band, above the identity block.
        Word name;
        ASSERT_TRUE(find_first(pages[0], "Nombre:", &name));
        Picture p = render(pdf, 1, 72);
        int ink = 0;
        for (int y = 40; y < static_cast<int>(name.y0) - 4; ++y) {
            for (int x = p.w / 2 - 60; x < p.w / 2 + 60; ++x)
                ink += p.at(x, y) < 128;
        }
        EXPECT_GT(ink, 150) << (fonts ? "strokes" : "serif");
    }
}

TEST_F(DesignedSheet, TheDesignedSheetIsTheDefaultAndATableStaysOnePdfWithItsBookmarks) {
    TempFolder game, here;
    std::vector<Character> party = {distinct(), all_max(), ends(1)};
    write_slots(game, party);
    CommandRun r = hoja({"--carpeta", game.path, "--pdf", "-o", "mesa.pdf"}, here.path);
    ASSERT_EQ(r.status, 0) << r.err;
    std::string bytes = here.read("mesa.pdf");
    EXPECT_NE(tool("pdfinfo " + here.file("mesa.pdf")).out.find("Pages:           3\n"),
              std::string::npos);
    std::vector<PageWords> pages = words_of(here.file("mesa.pdf"));
    ASSERT_EQ(pages.size(), 3u);
    for (size_t i = 0; i < party.size(); ++i) {
        Word w;
        EXPECT_TRUE(find_first(pages[i], utf8(party[i].name), &w)) << party[i].name;
    }
    // The designed sheet's serif, not the text page's monospaced font.
    CommandRun fonts = tool("pdffonts " + here.file("mesa.pdf"));
    EXPECT_NE(fonts.out.find("DejaVuSerif"), std::string::npos) << fonts.out;
    EXPECT_EQ(fonts.out.find("Mono"), std::string::npos) << fonts.out;
    // One bookmark per character, titled with the name and the file (UTF-16 in the PDF).
    std::regex title("/Title <FEFF([0-9A-F]+)>");
    std::vector<std::string> titles;
    for (std::sregex_iterator it(bytes.begin(), bytes.end(), title), end; it != end; ++it) {
        std::string hex = (*it)[1], ascii;
        for (size_t k = 0; k + 4 <= hex.size(); k += 4) {
            int unit = std::stoi(hex.substr(k, 4), nullptr, 16);
            ascii += unit < 128 ? static_cast<char>(unit) : '?';
        }
        titles.push_back(ascii);
    }
    ASSERT_EQ(titles.size(), 3u);
    EXPECT_EQ(titles[0], "Drusila ? pj001.dat");
}

// The picture of the page in docs/screenshots/ is this sheet as the command makes it today.
// NOCTILA_UPDATE_SCREENSHOTS=1 writes it there anew.
TEST_F(DesignedSheet, TheScreenshotIsTheSheetOfToday) {
    TempFolder dir;
    std::string pdf = sheet_pdf(dir, {distinct()});
    std::string made = dir.file("hoja_pdf.png");
    tool("pdftoppm -png -r 80 -singlefile " + pdf + " " + dir.file("hoja_pdf"));
    ASSERT_TRUE(dir.exists("hoja_pdf.png"));
    std::string kept = std::string(NOCTILA_SOURCE_DIR) + "/docs/screenshots/hoja_pdf.png";
    const char* update = std::getenv("NOCTILA_UPDATE_SCREENSHOTS");
    if (update != nullptr && std::strcmp(update, "1") == 0) {
        std::filesystem::copy_file(made, kept, std::filesystem::copy_options::overwrite_existing);
    }
    // Pixels that differ by more than a quarter of black to white, as ImageMagick counts
    // them: smoothing may differ at an edge or two, one circle filled or emptied is some 25.
    CommandRun diff = tool("compare -metric AE -fuzz 25% " + made + " " + kept + " null:");
    ASSERT_FALSE(diff.err.empty());
    double differing = std::stod(diff.err);
    EXPECT_LT(differing, 12) << "docs/screenshots/hoja_pdf.png is not the sheet of today: "
                                "run the test with NOCTILA_UPDATE_SCREENSHOTS=1";
}

}  // namespace
