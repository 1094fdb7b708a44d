// SPDX-License-Identifier: GPL-3.0-or-later
// The page's text, apart from where it goes: the program writes it to the printer or a
// file, noctila-hoja to its own outputs.
#include <algorithm>
#include <cstring>

#include "formats/sheet_format.h"
#include "formats/sheet_templates.h"
#include "model/character.h"
#include "texts/texts.h"

namespace {

// The template with its "%s" replaced in order by `fills`.
std::string fill(const char* tmpl, std::initializer_list<std::string> fills) {
    std::string out;
    auto next = fills.begin();
    for (const char* p = tmpl; *p; ++p) {
        // Only the pair "%s" is a placeholder; any other '%' is copied as it stands. A placeholder
        // beyond the last fill vanishes, a surplus fill is ignored, and inserted text is not
        // scanned again.
        if (p[0] == '%' && p[1] == 's') {
            if (next != fills.end()) out += *next++;
            ++p;
        } else {
            out += *p;
        }
    }
    return out;
}

// Text already as long as `width` comes back uncut, so a longer one would push the next field to
// the right.
std::string padded(std::string text, size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

// An index outside the table prints as an empty value instead of reading past its end.
const char* name_or_empty(const char* const* table, int count, int index) {
    return index >= 0 && index < count ? table[index] : "";
}

// The identity block: a label, a blank and the value, the left fields padded to their
// column. Each label leaves its column room for the longest value it can have.
constexpr int LEFT_COLUMN = 38, DATE_COLUMN = 24, LINE_WIDTH = 77;
constexpr int GENERATION_DIGITS = 5;  // the most an int16 prints

constexpr int longest_of(TextId first, TextId last) {
    int n = 0;
    for (int id = first; id <= last; ++id)
        n = std::max(n, text_longest(static_cast<TextId>(id)));
    return n;
}
// The 1 is the blank that label() puts between the label and the value.
constexpr bool fits(TextId label, int value, int width) {
    return text_longest(label) + 1 + value <= width;
}
constexpr int CLAN_NAME = longest_of(TEXT_CLAN_BRUJAH, TEXT_CLAN_OTRO);
constexpr int NATURE_NAME = longest_of(TEXT_NATURE_ARQUITECTO, TEXT_NATURE_VIVIDOR);
constexpr int RIGHT_COLUMN = LINE_WIDTH - LEFT_COLUMN;
// longest_of walks the ids from first to last, so each range must hold exactly as many ids as the
// catalogue has entries.
static_assert(TEXT_CLAN_OTRO - TEXT_CLAN_BRUJAH + 1 == CLAN_COUNT &&
              TEXT_NATURE_VIVIDOR - TEXT_NATURE_ARQUITECTO + 1 == NATURE_COUNT);
static_assert(fits(TEXT_SHEET_NAME, NAME_LENGTH, LEFT_COLUMN) &&
              fits(TEXT_SHEET_CLAN, CLAN_NAME, LEFT_COLUMN) &&
              fits(TEXT_SHEET_NATURE, NATURE_NAME, LEFT_COLUMN) &&
              fits(TEXT_SHEET_HAVEN, NAME_LENGTH, LEFT_COLUMN) &&
              fits(TEXT_SHEET_BIRTH_YEAR, DATE_LENGTH, DATE_COLUMN) &&
              fits(TEXT_SHEET_EMBRACE, DATE_LENGTH, DATE_COLUMN));
// The right fields get 77 - 38 = 39 characters. In the generation text the digits replace the two
// characters of "%d", hence the - 2. The apparent age has what two date columns leave, 77 - 48 =
// 29.
static_assert(fits(TEXT_SHEET_CHRONICLE, NAME_LENGTH, RIGHT_COLUMN) &&
              fits(TEXT_SHEET_GENERATION,
                   text_longest(TEXT_SHEET_GENERATION_NUMBER) - 2 + GENERATION_DIGITS,
                   RIGHT_COLUMN) &&
              fits(TEXT_SHEET_DEMEANOR, NATURE_NAME, RIGHT_COLUMN) &&
              fits(TEXT_SHEET_CONCEPT, NAME_LENGTH, RIGHT_COLUMN) &&
              fits(TEXT_SHEET_APPARENT_AGE, DATE_LENGTH, LINE_WIDTH - 2 * DATE_COLUMN));

// With the default width of 0 nothing is padded, which suits the last field of a line.
std::string label(TextId id, const char* value, size_t width = 0) {
    return padded(std::string(tr(id)) + " " + value, width);
}

// "13º": the generation as the catalogue numbers it.
std::string generation_number(int generation) {
    std::string text = tr(TEXT_SHEET_GENERATION_NUMBER);
    size_t at = text.find("%d");
    if (at != std::string::npos) text.replace(at, 2, std::to_string(generation));
    return text;
}

// The next rated trait from `*from` on: its cell, and `*from` moved past it.
std::string advantage_cell(const int16_t* ratings, const char* const* names, int* from) {
    // With ratings 0, 2, 0, 1 and then zeros, the first call gives the cell of index 1 and leaves
    // `*from` at 2, the second gives index 3, and later ones reach 10 and give an unnamed cell
    // with five empty dots.
    while (*from < 10 && ratings[*from] <= 0)
        ++*from;
    if (*from >= 10) return sheet_name_field("") + sheet_dots(0, 5);
    int i = (*from)++;
    return sheet_name_field(names[i]) + sheet_dots(ratings[i], 5);
}

}  // namespace

// The length depends on `scale` alone: a value below 0 gives only 'o' and one above the scale only
// '*', so what follows the dots keeps its column.
std::string sheet_dots(int value, int scale) {
    std::string s;
    for (int i = 0; i < scale; ++i) {
        s += i < value ? '*' : 'o';
        if (scale == 10) s += ' ';
    }
    return s;
}

std::string format_sheet(const Character& c, const char* line_end) {
    std::string page;
    const std::string eol = line_end;
    auto put = [&page](const std::string& line) { page += line; };
    auto fixed = [&](int line) { put(fill(sheet_template(line).c_str(), {eol})); };
    auto d5 = [](int v) { return sheet_dots(v, 5); };

    put("\r");
    fixed(1);
    fixed(2);
    put(label(TEXT_SHEET_NAME, c.name, 38) + label(TEXT_SHEET_CHRONICLE, c.chronicle) + eol);
    put(label(TEXT_SHEET_CLAN, name_or_empty(clan_names, CLAN_COUNT, c.clan), 38) +
        label(TEXT_SHEET_GENERATION, generation_number(c.generation).c_str()) + eol);
    put(label(TEXT_SHEET_NATURE, name_or_empty(nature_names, NATURE_COUNT, c.nature), 38) +
        label(TEXT_SHEET_DEMEANOR, name_or_empty(nature_names, NATURE_COUNT, c.demeanor)) + eol);
    put(label(TEXT_SHEET_HAVEN, c.haven, 38) + label(TEXT_SHEET_CONCEPT, c.concept_) + eol);
    put(label(TEXT_SHEET_BIRTH_YEAR, c.birth_year, 24) +
        label(TEXT_SHEET_EMBRACE, c.embrace_date, 24) +
        label(TEXT_SHEET_APPARENT_AGE, c.apparent_age) + eol);
    for (int line = 8; line <= 11; ++line)
        fixed(line);
    // Attributes are stored group after group, three in each, so row 1 takes 1, 4 and 7. The
    // template picks its names with the same step, and the two must change together.
    for (int r = 0; r < 3; ++r) {
        put(fill(sheet_template(12 + r).c_str(),
                 {d5(c.attributes[r]), d5(c.attributes[3 + r]), d5(c.attributes[6 + r]), eol}));
    }
    for (int line = 15; line <= 18; ++line)
        fixed(line);
    for (int r = 0; r < 10; ++r) {
        put(fill(sheet_template(19 + r).c_str(),
                 {d5(c.abilities[r]), d5(c.abilities[10 + r]), d5(c.abilities[20 + r]), eol}));
    }
    for (int line = 29; line <= 32; ++line)
        fixed(line);
    int next_discipline = 0, next_background = 0;
    for (int row = 0; row < 5; ++row) {
        std::string line = advantage_cell(c.disciplines, discipline_names, &next_discipline);
        line += "  ";
        line += advantage_cell(c.backgrounds, background_names, &next_background);
        // Rows 0, 2 and 4 carry virtues 0, 1 and 2; the odd rows end after the background.
        if (row % 2 == 0)
            line += "  " + sheet_name_field(virtue_names[row / 2]) + d5(c.virtues[row / 2]) + " ";
        put(line + eol);
    }
    for (int line = 38; line <= 57; ++line) {
        switch (line) {
            case 42:
                put(fill(sheet_template(42).c_str(), {sheet_dots(c.humanity, 10), eol}));
                break;
            case 47:
                put(fill(sheet_template(47).c_str(), {sheet_dots(c.willpower, 10), eol}));
                break;
            case 53:
                put(fill(sheet_template(53).c_str(), {sheet_dots(c.blood_pool, 10), eol}));
                break;
            default:
                fixed(line);
                break;
        }
    }
    return page;
}
