// SPDX-License-Identifier: GPL-3.0-or-later
// The sheet's fixed lines, as templates: the last "%s" of each takes the line end, the
// others the dot strings of the ratings named beside them. The layout (columns, rules,
// boxes) is here; the words are the catalogue's, each held to its column at compile time so
// that a translation that does not fit stops the build.
#include "formats/sheet_templates.h"

#include "common/cp437.h"
#include "formats/sheet_format.h"
#include "formats/sheet_labels.h"
#include "model/catalogue.h"
#include "texts/texts.h"

namespace {

constexpr int LINE_WIDTH = 77;    // every full line, its last blank included
constexpr int NAME_WIDTH = 18;    // a trait's name with its underscores
constexpr int COLUMN_WIDTH = 24;  // a column of traits: the name, a blank, five dots
constexpr int COLUMN_STEP = 26;   // from one column to the next
constexpr int HEALTH_WIDTH = 12;  // a health level's name before its penalty

constexpr bool all_fit(TextId first, TextId last, int width) {
    for (int id = first; id <= last; ++id)
        if (text_longest(static_cast<TextId>(id)) > width) return false;
    return true;
}

// The trait names of the rows and cells, each within its underscores.
static_assert(TEXT_ATTRIBUTE_ASTUCIA - TEXT_ATTRIBUTE_FUERZA + 1 == ATTRIBUTE_COUNT);
static_assert(all_fit(TEXT_ATTRIBUTE_FUERZA, TEXT_ATTRIBUTE_ASTUCIA, NAME_WIDTH));
static_assert(TEXT_ABILITY_POLITICA - TEXT_ABILITY_ACTUAR + 1 == ABILITY_COUNT);
static_assert(all_fit(TEXT_ABILITY_ACTUAR, TEXT_ABILITY_POLITICA, NAME_WIDTH));
static_assert(all_fit(TEXT_SHEET_STREETWISE, TEXT_SHEET_STREETWISE, NAME_WIDTH));
static_assert(TEXT_VIRTUE_CORAJE - TEXT_VIRTUE_CONCIENCIA + 1 == VIRTUE_COUNT);
static_assert(all_fit(TEXT_VIRTUE_CONCIENCIA, TEXT_VIRTUE_CORAJE, NAME_WIDTH));
static_assert(TEXT_DISCIPLINE_TAUMATURGIA - TEXT_DISCIPLINE_ANIMALISMO + 1 == DISCIPLINE_COUNT);
static_assert(all_fit(TEXT_DISCIPLINE_ANIMALISMO, TEXT_DISCIPLINE_TAUMATURGIA, NAME_WIDTH));
static_assert(TEXT_BACKGROUND_POSICION - TEXT_BACKGROUND_ALIADOS + 1 == BACKGROUND_COUNT);
static_assert(all_fit(TEXT_BACKGROUND_ALIADOS, TEXT_BACKGROUND_POSICION, NAME_WIDTH));
static_assert(all_fit(TEXT_SHEET_BRUISED, TEXT_SHEET_INCAPACITATED, HEALTH_WIDTH));

std::string blanks(int n) {
    return std::string(static_cast<size_t>(n), ' ');
}

std::string repeated(const char* piece, int n) {
    std::string s;
    for (int i = 0; i < n; ++i)
        s += piece;
    return s;
}

// " title " centred in `width` characters of `rule`, the odd one over on the right.
std::string ruled(TextId title, const char* rule, int width) {
    std::string t = std::string(" ") + tr(title) + " ";
    int left = (width - static_cast<int>(t.size())) / 2;
    int right = width - static_cast<int>(t.size()) - left;
    return repeated(rule, left) + t + repeated(rule, right);
}

// A heading between double rules over the page, as "═══ Atributos ═══".
constexpr int SECTION_RULE = 76;
constexpr bool section_fits(TextId title) {
    return text_longest(title) + 2 + 2 <= SECTION_RULE;
}
static_assert(section_fits(TEXT_SHEET_TITLE) && section_fits(TEXT_SHEET_ATTRIBUTES) &&
              section_fits(TEXT_SHEET_ABILITIES) && section_fits(TEXT_SHEET_ADVANTAGES));
std::string section(TextId title) {
    return ruled(title, "═"_cp437, SECTION_RULE) + " %s";
}

// A heading of the lower block between single rules, two of them at least on either side.
constexpr bool box_fits(TextId title, int width) {
    return text_longest(title) + 2 + 4 <= width;
}
static_assert(box_fits(TEXT_SHEET_OTHER_TRAITS, COLUMN_WIDTH) &&
              box_fits(TEXT_SHEET_HUMANITY, COLUMN_WIDTH) &&
              box_fits(TEXT_SHEET_HEALTH, COLUMN_WIDTH) &&
              box_fits(TEXT_SHEET_WILLPOWER, COLUMN_WIDTH) &&
              box_fits(TEXT_SHEET_COMBAT, COLUMN_WIDTH) &&
              box_fits(TEXT_SHEET_BLOOD_POOL, COLUMN_WIDTH) &&
              box_fits(TEXT_SHEET_EXPERIENCE, COLUMN_WIDTH - 1));
std::string box(TextId title, int width = COLUMN_WIDTH) {
    return ruled(title, "─"_cp437, width);
}

// The three columns' headings, each centred where its Spanish one stands (`centre2` is
// twice that column, so that a heading of the same length keeps its place to the character).
struct Heading {
    TextId text;
    int centre2;
};
constexpr bool heading_fits(Heading h, int column) {
    int start = (h.centre2 - text_longest(h.text)) / 2;
    return start >= column * COLUMN_STEP &&
           start + text_longest(h.text) <= column * COLUMN_STEP + COLUMN_WIDTH;
}
constexpr Heading ATTRIBUTE_GROUPS[3] = {
    {TEXT_CATEGORY_FISICOS, 25}, {TEXT_CATEGORY_SOCIALES, 76}, {TEXT_CATEGORY_MENTALES, 128}};
constexpr Heading ABILITY_GROUPS[3] = {
    {TEXT_CATEGORY_TALENTOS, 24}, {TEXT_CATEGORY_TECNICAS, 74}, {TEXT_CATEGORY_CONOCIMIENTOS, 127}};
constexpr Heading ADVANTAGE_GROUPS[3] = {
    {TEXT_SHEET_DISCIPLINES, 23}, {TEXT_SHEET_BACKGROUNDS, 76}, {TEXT_SHEET_VIRTUES, 126}};
constexpr bool headings_fit(const Heading (&row)[3]) {
    return heading_fits(row[0], 0) && heading_fits(row[1], 1) && heading_fits(row[2], 2);
}
static_assert(headings_fit(ATTRIBUTE_GROUPS) && headings_fit(ABILITY_GROUPS) &&
              headings_fit(ADVANTAGE_GROUPS));

// `text` written over `line` from column `at`.
void put_at(std::string* line, const char* text, int at) {
    line->replace(static_cast<size_t>(at), std::char_traits<char>::length(text), text);
}

std::string headings(const Heading (&row)[3]) {
    std::string line = blanks(LINE_WIDTH);
    for (const Heading& h : row) {
        const char* text = tr(h.text);
        put_at(&line, text,
               (h.centre2 - static_cast<int>(std::char_traits<char>::length(text))) / 2);
    }
    return line + "%s";
}

// A row of three fixed traits: `names[first]`, `names[first + step]`, `names[first + 2 step]`.
std::string trait_row(const char* const* names, int first, int step) {
    std::string line;
    for (int col = 0; col < 3; ++col)
        line += sheet_name_field(names[first + col * step]) + "%s" + (col < 2 ? "  " : " ");
    return line + "%s";
}

// The combat block's column titles, each starting where the pen writes that column.
constexpr int WEAPON_AT = 2, DIFFICULTY_AT = 12, DAMAGE_AT = 20;
static_assert(text_longest(TEXT_SHEET_WEAPON) < DIFFICULTY_AT - WEAPON_AT &&
              text_longest(TEXT_SHEET_DIFFICULTY) < DAMAGE_AT - DIFFICULTY_AT &&
              text_longest(TEXT_SHEET_DAMAGE) <= COLUMN_STEP - DAMAGE_AT);
std::string combat_titles() {
    std::string line = blanks(LINE_WIDTH);
    put_at(&line, tr(TEXT_SHEET_WEAPON), WEAPON_AT);
    put_at(&line, tr(TEXT_SHEET_DIFFICULTY), DIFFICULTY_AT);
    put_at(&line, tr(TEXT_SHEET_DAMAGE), DAMAGE_AT);
    return line + "%s";
}

// Lines 42 to 48: the other traits' blanks and the combat heading, the humanity, willpower
// and its marks in the middle, and a level of the health track with its penalty and box.
struct HealthLevel {
    TextId name;
    const char* penalty;
};
constexpr HealthLevel HEALTH[7] = {{TEXT_SHEET_BRUISED, "  "},      {TEXT_SHEET_HURT, "-1"},
                                   {TEXT_SHEET_INJURED, "-2"},      {TEXT_SHEET_WOUNDED, "-3"},
                                   {TEXT_SHEET_MAULED, "-4"},       {TEXT_SHEET_CRIPPLED, "-5"},
                                   {TEXT_SHEET_INCAPACITATED, "  "}};
std::string lower_line(int line) {
    std::string left = sheet_name_field("") + sheet_dots(0, 5);
    if (line == 47) left = blanks(COLUMN_WIDTH);
    if (line == 48) left = box(TEXT_SHEET_COMBAT);
    std::string middle = blanks(31);
    if (line == 42 || line == 47) middle = "    %s       ";
    if (line == 46) middle = "  " + box(TEXT_SHEET_WILLPOWER) + "     ";
    if (line == 48) middle = "    _ _ _ _ _ _ _ _ _ _        ";
    const HealthLevel& level = HEALTH[line - 42];
    std::string name = tr(level.name);
    return left + middle + name + blanks(HEALTH_WIDTH - static_cast<int>(name.size())) +
           level.penalty + " [ ]    %s";
}

struct Section {
    int line;
    TextId title;
};
constexpr Section SECTIONS[4] = {{1, TEXT_SHEET_TITLE},
                                 {9, TEXT_SHEET_ATTRIBUTES},
                                 {16, TEXT_SHEET_ABILITIES},
                                 {30, TEXT_SHEET_ADVANTAGES}};

}  // namespace

std::string sheet_name_field(const char* name) {
    std::string f = name;
    if (f.size() < NAME_WIDTH) {
        if (!f.empty()) f += ' ';
        f.append(NAME_WIDTH - f.size(), '_');
    }
    return f + ' ';
}

std::string sheet_template(int line) {
    if (line >= 12 && line <= 14) return trait_row(attribute_names, line - 12, 3);
    if (line >= 19 && line <= 28) return trait_row(sheet_ability_labels(), line - 19, 10);
    if (line >= 42 && line <= 48) return lower_line(line);
    for (const Section& s : SECTIONS)
        if (s.line == line) return section(s.title);
    if (line == 11) return headings(ATTRIBUTE_GROUPS);
    if (line == 18) return headings(ABILITY_GROUPS);
    if (line == 32) return headings(ADVANTAGE_GROUPS);
    if (line == 39 || line == 56) return repeated("═"_cp437, SECTION_RULE) + " %s";
    if (line == 41) {
        return box(TEXT_SHEET_OTHER_TRAITS) + "  " + box(TEXT_SHEET_HUMANITY) + "  " +
               box(TEXT_SHEET_HEALTH) + " %s";
    }
    if (line == 50) return combat_titles();
    if (line == 51) return blanks(52) + box(TEXT_SHEET_EXPERIENCE, COLUMN_WIDTH - 1) + "  %s";
    if (line == 52) {
        return "1" + blanks(25) + box(TEXT_SHEET_BLOOD_POOL) + "  " + "┌"_cp437 +
               repeated("─"_cp437, 22) + "┐"_cp437 + " %s";
    }
    if (line == 53) return "2" + blanks(27) + "%s    " + "│"_cp437 + blanks(22) + "│"_cp437 + " %s";
    if (line == 54)
        return "3" + blanks(51) + "└"_cp437 + repeated("─"_cp437, 22) + "┘"_cp437 + " %s";
    if (line == 55) return blanks(LINE_WIDTH) + "%s";
    if (line < 1 || line > SHEET_LINES || (line >= 3 && line <= 7) || (line >= 33 && line <= 37))
        return "";
    return "%s";  // a blank line
}
