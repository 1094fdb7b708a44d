// SPDX-License-Identifier: GPL-3.0-or-later
// The page's text, apart from where it goes: the program writes it to the printer or a
// file, noctila-hoja to its own outputs.
#include <cstring>

#include "common/cp437.h"
#include "formats/sheet_format.h"
#include "formats/sheet_templates.h"
#include "model/character.h"

namespace {

// The template with its "%s" replaced in order by `fills`.
std::string fill(const char* tmpl, std::initializer_list<std::string> fills) {
    // Each marker takes the next of `fills`; a marker past the last fill vanishes and a spare fill
    // is ignored, so a wrong count misplaces or drops the line end without any error. `tmpl` must
    // not be null.
    std::string out;
    auto next = fills.begin();
    for (const char* p = tmpl; *p; ++p) {
        if (p[0] == '%' && p[1] == 's') {
            if (next != fills.end()) out += *next++;
            ++p;
        } else {
            out += *p;
        }
    }
    return out;
}

std::string padded(std::string text, size_t width) {
    // Width counts bytes, which in cp437 are columns. Longer text is not cut: it pushes the rest
    // of the line to the right.
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

const char* name_or_empty(const char* const* table, int count, int index) {
    return index >= 0 && index < count ? table[index] : "";
}

// A discipline or background cell's name: the name, a blank, underscores to 18, a blank.
std::string name_field(const char* name) {
    std::string f = name;
    if (!f.empty()) f += ' ';
    // A 10-letter name and its blank make 11, so 7 underscores follow; the last blank brings the
    // cell to 19 columns, as wide as a label in the attribute templates.
    if (f.size() < 18) f.append(18 - f.size(), '_');
    return f + ' ';
}

// The next rated trait from `*from` on: its cell, and `*from` moved past it.
std::string advantage_cell(const int16_t* ratings, const char* const* names, int* from) {
    // With ratings 0, 2, 0, 3 the first call returns trait 1 and leaves `*from` at 2; the second
    // skips to trait 3 and leaves 4. From 10 on, a call gives an empty cell.
    while (*from < 10 && ratings[*from] <= 0)
        ++*from;
    if (*from >= 10) return name_field("") + sheet_dots(0, 5);
    int i = (*from)++;
    return name_field(names[i]) + sheet_dots(ratings[i], 5);
}

}  // namespace

std::string sheet_dots(int value, int scale) {
    std::string s;
    for (int i = 0; i < scale; ++i) {
        // 3 of 5 gives "***oo". A value below 0 or above the scale gives all 'o' or all '*', so
        // the length depends on the scale alone: 5 bytes for 5, 20 for 10.
        s += i < value ? '*' : 'o';
        if (scale == 10) s += ' ';
    }
    return s;
}

std::string format_sheet(const Character& c, const char* line_end) {
    std::string page;
    const std::string eol = line_end;
    auto put = [&page](const std::string& line) { page += line; };
    auto fixed = [&](int line) { put(fill(sheet_template(line), {eol})); };
    auto d5 = [](int v) { return sheet_dots(v, 5); };

    put("\r");
    fixed(1);
    fixed(2);
    // The record's texts are joined on, not used as templates, so a "%s" in a name prints as
    // typed.
    put(padded("Nombre: "_cp437 + std::string(c.name), 38) + "Crónica: "_cp437 + c.chronicle + eol);
    put(padded(std::string("Clan: ") + name_or_empty(clan_names, CLAN_COUNT, c.clan), 38) +
        "Generación: "_cp437 + std::to_string(c.generation) + "º"_cp437 + eol);
    put(padded(std::string("Naturaleza: ") + name_or_empty(nature_names, NATURE_COUNT, c.nature),
               38) +
        "Conducta: " + name_or_empty(nature_names, NATURE_COUNT, c.demeanor) + eol);
    put(padded(std::string("Refugio: ") + c.haven, 38) + "Concepto: " + c.concept_ + eol);
    // Each label takes 11 of the 24 columns and leaves 13, the most a date field holds.
    put(padded(std::string("Edad nac.: ") + c.birth_year, 24) +
        padded(std::string("El Abrazo: ") + c.embrace_date, 24) +
        "Edad aparente: " + c.apparent_age + eol);
    for (int line = 8; line <= 11; ++line)
        fixed(line);
    // The record keeps the attributes column by column: row 1 takes numbers 1, 4 and 7 for
    // template 13.
    for (int r = 0; r < 3; ++r) {
        put(fill(sheet_template(12 + r),
                 {d5(c.attributes[r]), d5(c.attributes[3 + r]), d5(c.attributes[6 + r]), eol}));
    }
    for (int line = 15; line <= 18; ++line)
        fixed(line);
    for (int r = 0; r < 10; ++r) {
        put(fill(sheet_template(19 + r),
                 {d5(c.abilities[r]), d5(c.abilities[10 + r]), d5(c.abilities[20 + r]), eol}));
    }
    for (int line = 29; line <= 32; ++line)
        fixed(line);
    const char* virtue_cells[3] = {"  Conciencia _______ ", "  Auto control _____ ",
                                   "  Coraje ___________ "};
    // Each list has its own cursor, since unrated traits are skipped in one and not in the other.
    int next_discipline = 0, next_background = 0;
    for (int row = 0; row < 5; ++row) {
        std::string line = advantage_cell(c.disciplines, discipline_names, &next_discipline);
        line += "  ";
        line += advantage_cell(c.backgrounds, background_names, &next_background);
        // Virtues stand on rows 0, 2 and 4: 24 + 2 + 24 for the cells before, 21 for the name, 5
        // dots and a blank make 77 columns, as in the attribute lines.
        if (row % 2 == 0) line += virtue_cells[row / 2] + d5(c.virtues[row / 2]) + " ";
        put(line + eol);
    }
    for (int line = 38; line <= 57; ++line) {
        switch (line) {
            case 42:
                put(fill(sheet_template(42), {sheet_dots(c.humanity, 10), eol}));
                break;
            case 47:
                put(fill(sheet_template(47), {sheet_dots(c.willpower, 10), eol}));
                break;
            case 53:
                put(fill(sheet_template(53), {sheet_dots(c.blood_pool, 10), eol}));
                break;
            default:
                fixed(line);
                break;
        }
    }
    return page;
}
