// SPDX-License-Identifier: GPL-3.0-or-later
// The designed sheet: the record's values and the text page's labels, laid out as a game
// master hands out a sheet at the table. Everything is placed inside a frame set the same
// distance from all four edges of either paper; the rows share the height the paper gives.
#include <algorithm>
#include <string>

#include "common/text_codec.h"
#include "formats/sheet_labels.h"
#include "hoja/pdf_page.h"
#include "hoja/sheet_draw.h"
#include "model/catalogue.h"
#include "model/character.h"
#include "texts/texts.h"

namespace {

constexpr double MARGIN = 28.35;  // 1 cm from every edge to the frame's outer edge
constexpr double FRAME = 1.6;     // the frame's outer rule; a thin one runs inside it
constexpr double PAD = 14;        // from the frame to what it holds
constexpr double GUTTER = 16;     // between columns

// Font sizes, in points.
constexpr double LABEL_SIZE = 8.5, VALUE_SIZE = 10.5, TRAIT_SIZE = 9.2, SECTION_SIZE = 12.5,
                 GROUP_SIZE = 10;

// Heights at their natural size; all of them grow or shrink together to fill the paper.
constexpr double HEADING_H = 50, FIELD_H = 16, SECTION_H = 21, GROUP_H = 14, ROW_H = 13.2,
                 GAP_H = 7;
constexpr int IDENTITY_ROWS = 6;
constexpr int LOWER_ROWS = 10;  // the health levels and the experience box beneath them
// The advantages' rows: five, as on the text page, or as many as the rated disciplines or
// backgrounds need (up to all ten), the whole page then a little closer set.
constexpr int ADVANTAGE_ROWS = 5;
constexpr double natural_h(int advantage_rows) {
    return HEADING_H + IDENTITY_ROWS * FIELD_H + 3 * (SECTION_H + GROUP_H) +
           (3 + 10 + advantage_rows) * ROW_H + SECTION_H + 2 * GROUP_H + LOWER_ROWS * ROW_H +
           5 * GAP_H;
}

// A rating's five circles, and the larger ones of the ten-point traits.
constexpr double DOT = 6.6, DOT_STEP = 8.7, BIG_DOT = 8.4, BIG_STEP = 12.6;

struct Column {
    double x, w;
};

// The page is drawn in layers: the ratings as text ("●●●○○"), in white beneath everything,
// so that searching, copying and screen readers find each rating after its trait's name while
// the page shows only the drawn circles; the form, the same on every page with as many
// advantage rows (frame, headings, labels, rules, empty circles and boxes), recorded once and
// shown on each page as one object; and over it what the record fills in (values, names,
// solid circles).
enum Layer { LAYER_RATINGS, LAYER_FORM, LAYER_RECORD };

struct Sheet {
    PdfCanvas* pc;
    cairo_t* cr;
    bool form;     // drawing the form
    bool ratings;  // drawing the ratings' text
    int advantage_rows;
    double left, right, top;
    double k;  // the natural heights' stretch on this paper
    Column col3[3];
    Column col2[2];
};

std::string utf8(const char* cp437) {
    return cp437_to_utf8_pictures(cp437);  // a text's control bytes as the screen shows them
}

const char* name_in(const char* const* table, int count, int index) {
    return index >= 0 && index < count ? table[index] : "";
}

double h(const Sheet& s, double natural) {
    return natural * s.k;
}

// A heading over the width: the title between double rules, as the text page's rules of ═.
void section_heading(Sheet& s, const char* title, double* y) {
    double base = *y + h(s, SECTION_H) * 0.68;
    double mid = (s.left + s.right) / 2;
    *y += h(s, SECTION_H);
    if (!s.form) return;
    double w = draw_text(s.pc, title, FACE_BOLD, SECTION_SIZE, INK, mid, base, ALIGN_CENTRE,
                         s.right - s.left);
    double rule_y = base - SECTION_SIZE * 0.33;
    for (double dy : {-1.3, 1.3}) {
        draw_rule(s.cr, s.left, mid - w / 2 - 8, rule_y + dy, 0.6, INK);
        draw_rule(s.cr, mid + w / 2 + 8, s.right, rule_y + dy, 0.6, INK);
    }
}

// A plain double rule over the width, where the text page closes the advantages.
void section_rule(Sheet& s, double* y) {
    double rule_y = *y + h(s, SECTION_H) * 0.5;
    *y += h(s, SECTION_H);
    if (!s.form) return;
    draw_rule(s.cr, s.left, s.right, rule_y - 1.3, 0.6, INK);
    draw_rule(s.cr, s.left, s.right, rule_y + 1.3, 0.6, INK);
}

// A column's heading in italics: "Físicos", "Talentos", "Disciplinas" ...
void group_heading(Sheet& s, const Column& c, const std::string& title, double y) {
    if (!s.form) return;
    draw_text(s.pc, title, FACE_ITALIC, GROUP_SIZE, LABEL_INK, c.x + c.w / 2,
              y + h(s, GROUP_H) * 0.7, ALIGN_CENTRE, c.w);
}

// A heading of the lower block, between single rules (the text page's ─── Salud ───).
void box_heading(Sheet& s, const Column& c, const char* title, double* y) {
    double base = *y + h(s, GROUP_H) * 0.72;
    double mid = c.x + c.w / 2;
    *y += h(s, GROUP_H);
    if (!s.form) return;
    double w = draw_text(s.pc, title, FACE_BOLD, GROUP_SIZE, INK, mid, base, ALIGN_CENTRE, c.w);
    double rule_y = base - GROUP_SIZE * 0.33;
    draw_rule(s.cr, c.x, mid - w / 2 - 5, rule_y, 0.5, INK);
    draw_rule(s.cr, mid + w / 2 + 5, c.x + c.w, rule_y, 0.5, INK);
}

double row_baseline(const Sheet& s, double y) {
    return y + h(s, ROW_H) * 0.74;
}

double dots_centre(double baseline) {
    return baseline - TRAIT_SIZE * 0.32;
}

// A rating as text: `filled` solid marks of `count`, circles or squares.
std::string marks_text(int filled, int count, bool squares) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += i < filled ? (squares ? "■" : "●") : (squares ? "□" : "○");
    return text;
}

// The ratings layer's text of a row of marks, over the room the drawn marks take.
void rating_text(Sheet& s, int filled, int count, bool squares, double x, double w,
                 double baseline) {
    draw_text(s.pc, marks_text(filled, count, squares), FACE_REGULAR, TRAIT_SIZE, 1.0, x, baseline,
              ALIGN_LEFT, w);
}

// A trait's row: its name, a light rule, and five circles at the column's right edge.
// An empty name leaves a ruled blank to write one in. A fixed name belongs to the form; a
// listed one (a discipline, a background) to the record.
void trait_row(Sheet& s, const Column& c, const std::string& name, bool fixed, int rating,
               double y) {
    double base = row_baseline(s, y);
    double dots_w = 4 * DOT_STEP + DOT;
    double dots_x = c.x + c.w - dots_w;
    int filled = std::clamp(rating, 0, 5);
    if (s.ratings) {
        rating_text(s, filled, 5, false, dots_x, dots_w, base);
        return;
    }
    if (s.form == fixed) {
        double name_w = draw_text(s.pc, name, FACE_REGULAR, TRAIT_SIZE, INK, c.x, base, ALIGN_LEFT,
                                  dots_x - c.x - 4);
        double from = name.empty() ? c.x : c.x + name_w + 3;
        draw_rule(s.cr, from, dots_x - 4, base + 1, name.empty() ? 0.5 : 0.35, RULE_INK);
    }
    // Solid circles cover the form's empty ones exactly.
    draw_circles(s.cr, dots_x, dots_centre(base), s.form ? 0 : filled, s.form ? 5 : filled, DOT,
                 DOT_STEP);
}

// A field of the identity block: the label, then the value on a rule to the column's end.
void identity_field(Sheet& s, const Column& c, double value_x, const char* label,
                    const std::string& value, double y) {
    double base = y + h(s, FIELD_H) * 0.72;
    if (s.ratings) return;
    if (s.form) {
        draw_text(s.pc, label, FACE_BOLD, LABEL_SIZE, LABEL_INK, c.x, base, ALIGN_LEFT,
                  value_x - c.x - 4);
        draw_rule(s.cr, value_x, c.x + c.w, base + 2.5, 0.5, RULE_INK);
        return;
    }
    draw_text(s.pc, value, FACE_REGULAR, VALUE_SIZE, INK, value_x + 2, base, ALIGN_LEFT,
              c.x + c.w - value_x - 4);
}

void heading(Sheet& s, const std::vector<HersheyGlyph>& gothic, double* y) {
    const double cap = 33;
    double base = *y + h(s, HEADING_H) * 0.5 + cap / 2;
    *y += h(s, HEADING_H);
    if (!s.form) return;
    double mid = (s.left + s.right) / 2;
    const std::string title = tr_utf8(TEXT_SHEET_DESIGNED_TITLE);
    double w;
    if (!gothic.empty()) {
        w = hershey_width(gothic, title, cap);
        // Strokes as thick as the title picture's, so the letters come out solid as there.
        draw_hershey(s.cr, gothic, title, mid - w / 2, base, cap, cap * 0.05);
    } else {
        w = draw_text(s.pc, title, FACE_BOLD, cap * 1.35, INK, mid, base, ALIGN_CENTRE,
                      s.right - s.left);
    }
    double rule_y = base - cap * 0.45;
    for (double dy : {-1.6, 1.6}) {
        draw_rule(s.cr, s.left, mid - w / 2 - 14, rule_y + dy, dy < 0 ? 1.2 : 0.5, INK);
        draw_rule(s.cr, mid + w / 2 + 14, s.right, rule_y + dy, dy < 0 ? 1.2 : 0.5, INK);
    }
}

void identity(Sheet& s, const Character& c, double* y) {
    // The generation in words, as the identity page shows it.
    std::string generation = utf8(generation_ordinal(c.generation));
    struct Field {
        const char* label;
        std::string value;
    };
    // The text page's pairs, row by row; the two columns' values each start at one place.
    const Field left[IDENTITY_ROWS] = {
        {tr_utf8(TEXT_SHEET_NAME), utf8(c.name)},
        {tr_utf8(TEXT_SHEET_CLAN), utf8(name_in(clan_names, CLAN_COUNT, c.clan))},
        {tr_utf8(TEXT_SHEET_NATURE), utf8(name_in(nature_names, NATURE_COUNT, c.nature))},
        {tr_utf8(TEXT_SHEET_HAVEN), utf8(c.haven)},
        {tr_utf8(TEXT_SHEET_BIRTH_YEAR), utf8(c.birth_year)},
        {tr_utf8(TEXT_SHEET_APPARENT_AGE), utf8(c.apparent_age)},
    };
    const Field right[IDENTITY_ROWS - 1] = {
        {tr_utf8(TEXT_SHEET_CHRONICLE), utf8(c.chronicle)},
        {tr_utf8(TEXT_SHEET_GENERATION), generation},
        {tr_utf8(TEXT_SHEET_DEMEANOR), utf8(name_in(nature_names, NATURE_COUNT, c.demeanor))},
        {tr_utf8(TEXT_SHEET_CONCEPT), utf8(c.concept_)},
        {tr_utf8(TEXT_SHEET_EMBRACE), utf8(c.embrace_date)},
    };
    double lw = 0, rw = 0;
    for (const Field& f : left)
        lw = std::max(lw, text_width(s.pc, f.label, FACE_BOLD, LABEL_SIZE));
    for (const Field& f : right)
        rw = std::max(rw, text_width(s.pc, f.label, FACE_BOLD, LABEL_SIZE));
    for (int r = 0; r < IDENTITY_ROWS; ++r) {
        double row_y = *y + r * h(s, FIELD_H);
        // The character's name heads the page's structure, for a screen reader's reading.
        bool name = r == 0 && !s.form && !s.ratings;
        if (name) cairo_tag_begin(s.cr, "H1", nullptr);
        identity_field(s, s.col2[0], s.col2[0].x + lw + 6, left[r].label, left[r].value, row_y);
        if (name) cairo_tag_end(s.cr, "H1");
        if (r < IDENTITY_ROWS - 1) {
            identity_field(s, s.col2[1], s.col2[1].x + rw + 6, right[r].label, right[r].value,
                           row_y);
        }
    }
    *y += IDENTITY_ROWS * h(s, FIELD_H);
}

// A block of three columns of fixed traits: `rows` traits per column, in the record's order.
void trait_block(Sheet& s, const char* title, const char* const* groups, const int16_t* ratings,
                 const char* const* labels, int rows, double* y) {
    section_heading(s, title, y);
    for (int col = 0; col < 3; ++col)
        group_heading(s, s.col3[col], utf8(groups[col]), *y);
    *y += h(s, GROUP_H);
    for (int r = 0; r < rows; ++r) {
        for (int col = 0; col < 3; ++col) {
            int i = col * rows + r;
            trait_row(s, s.col3[col], utf8(labels[i]), true, ratings[i], *y + r * h(s, ROW_H));
        }
    }
    *y += rows * h(s, ROW_H);
}

// The next rated trait from `*from` on, as the text page lists them; -1 past the last.
int next_rated(const int16_t* ratings, int count, int* from) {
    while (*from < count && ratings[*from] <= 0)
        ++*from;
    return *from < count ? (*from)++ : -1;
}

void advantages(Sheet& s, const Character& c, double* y) {
    section_heading(s, tr_utf8(TEXT_SHEET_ADVANTAGES), y);
    const char* groups[3] = {tr_utf8(TEXT_SHEET_DISCIPLINES), tr_utf8(TEXT_SHEET_BACKGROUNDS),
                             tr_utf8(TEXT_SHEET_VIRTUES)};
    for (int col = 0; col < 3; ++col)
        group_heading(s, s.col3[col], groups[col], *y);
    *y += h(s, GROUP_H);
    int next_discipline = 0, next_background = 0;
    for (int r = 0; r < s.advantage_rows; ++r) {
        double row_y = *y + r * h(s, ROW_H);
        int d = next_rated(c.disciplines, DISCIPLINE_COUNT, &next_discipline);
        trait_row(s, s.col3[0], d < 0 ? "" : utf8(discipline_names[d]), false,
                  d < 0 ? 0 : c.disciplines[d], row_y);
        int b = next_rated(c.backgrounds, BACKGROUND_COUNT, &next_background);
        trait_row(s, s.col3[1], b < 0 ? "" : utf8(background_names[b]), false,
                  b < 0 ? 0 : c.backgrounds[b], row_y);
        // The virtues on the first, third and fifth rows, as on the text page.
        if (r % 2 == 0 && r / 2 < VIRTUE_COUNT) {
            trait_row(s, s.col3[2], utf8(virtue_names[r / 2]), true, c.virtues[r / 2], row_y);
        }
    }
    *y += s.advantage_rows * h(s, ROW_H);
}

// Ten circles (or squares) across the middle column, the first `filled` solid.
void ten(Sheet& s, const Column& c, int filled, bool squares, double y) {
    double w = 9 * BIG_STEP + BIG_DOT;
    double x = c.x + (c.w - w) / 2;
    double mid = y + h(s, ROW_H) / 2;
    filled = std::clamp(filled, 0, 10);
    if (s.ratings) {
        rating_text(s, filled, 10, squares, x, w, mid + TRAIT_SIZE * 0.32);
        return;
    }
    int count = s.form ? 10 : filled;
    if (s.form) filled = 0;
    if (squares) {
        draw_squares(s.cr, x, mid, filled, count, BIG_DOT, BIG_STEP);
    } else {
        draw_circles(s.cr, x, mid, filled, count, BIG_DOT, BIG_STEP);
    }
}

void other_traits_and_combat(Sheet& s, const Column& c, double y) {
    box_heading(s, c, tr_utf8(TEXT_SHEET_OTHER_TRAITS), &y);
    for (int r = 0; r < 5; ++r) {
        trait_row(s, c, "", true, 0, y);
        y += h(s, ROW_H);
    }
    y += h(s, ROW_H) * 0.6;
    box_heading(s, c, tr_utf8(TEXT_SHEET_COMBAT), &y);
    if (!s.form) return;
    // Weapon, difficulty and damage, in columns ruled for the pen.
    const double number_w = 10;
    const double cells[4] = {c.x + number_w, c.x + c.w * 0.56, c.x + c.w * 0.78, c.x + c.w};
    const char* titles[3] = {tr_utf8(TEXT_SHEET_WEAPON), tr_utf8(TEXT_SHEET_DIFFICULTY),
                             tr_utf8(TEXT_SHEET_DAMAGE)};
    double base = row_baseline(s, y);
    for (int i = 0; i < 3; ++i) {
        draw_text(s.pc, titles[i], FACE_BOLD, LABEL_SIZE, LABEL_INK, (cells[i] + cells[i + 1]) / 2,
                  base, ALIGN_CENTRE, cells[i + 1] - cells[i] - 4);
    }
    y += h(s, ROW_H);
    for (int r = 0; r < 3; ++r) {
        base = row_baseline(s, y);
        draw_text(s.pc, std::to_string(r + 1), FACE_REGULAR, TRAIT_SIZE, LABEL_INK, c.x, base,
                  ALIGN_LEFT, number_w);
        for (int i = 0; i < 3; ++i)
            draw_rule(s.cr, cells[i] + 2, cells[i + 1] - 2, base + 1, 0.5, RULE_INK);
        y += h(s, ROW_H);
    }
}

void humanity_willpower_blood(Sheet& s, const Column& c, const Character& ch, double y) {
    box_heading(s, c, tr_utf8(TEXT_SHEET_HUMANITY), &y);
    ten(s, c, ch.humanity, false, y);
    y += h(s, ROW_H) * 1.8;
    box_heading(s, c, tr_utf8(TEXT_SHEET_WILLPOWER), &y);
    ten(s, c, ch.willpower, false, y);
    y += h(s, ROW_H) * 1.1;
    ten(s, c, 0, true, y);  // the points spent in play, marked in pencil
    y += h(s, ROW_H) * 1.8;
    box_heading(s, c, tr_utf8(TEXT_SHEET_BLOOD_POOL), &y);
    ten(s, c, ch.blood_pool, true, y);
}

void health_and_experience(Sheet& s, const Column& c, double y, double bottom) {
    box_heading(s, c, tr_utf8(TEXT_SHEET_HEALTH), &y);
    if (!s.form) return;
    const char* levels[7][2] = {
        {tr_utf8(TEXT_SHEET_BRUISED), ""},       {tr_utf8(TEXT_SHEET_HURT), "−1"},
        {tr_utf8(TEXT_SHEET_INJURED), "−2"},     {tr_utf8(TEXT_SHEET_WOUNDED), "−3"},
        {tr_utf8(TEXT_SHEET_MAULED), "−4"},      {tr_utf8(TEXT_SHEET_CRIPPLED), "−5"},
        {tr_utf8(TEXT_SHEET_INCAPACITATED), ""},
    };
    const double box = 7.4;
    for (const auto& level : levels) {
        double base = row_baseline(s, y);
        draw_text(s.pc, level[0], FACE_REGULAR, TRAIT_SIZE, INK, c.x, base, ALIGN_LEFT, c.w - 40);
        draw_text(s.pc, level[1], FACE_REGULAR, TRAIT_SIZE, INK, c.x + c.w - box - 10, base,
                  ALIGN_RIGHT, 20);
        draw_squares(s.cr, c.x + c.w - box, dots_centre(base), 0, 1, box, box);
        y += h(s, ROW_H);
    }
    box_heading(s, c, tr_utf8(TEXT_SHEET_EXPERIENCE), &y);
    double top = y + 2;
    draw_frame(s.cr, c.x + 0.4, top, c.w - 0.8, bottom - top - 0.4, 0.8, INK);
}

// One layer of the page.
void draw_layer(PdfCanvas* pc, const Character& c, const std::vector<HersheyGlyph>& gothic,
                Layer layer, int advantage_rows) {
    Sheet s;
    s.pc = pc;
    s.cr = pc->cr;
    s.form = layer == LAYER_FORM;
    s.ratings = layer == LAYER_RATINGS;
    s.advantage_rows = advantage_rows;
    if (s.form) {
        // The frame's outer edge lies MARGIN from every edge of the paper.
        draw_frame(s.cr, MARGIN + FRAME / 2, MARGIN + FRAME / 2, pc->width - 2 * MARGIN - FRAME,
                   pc->height - 2 * MARGIN - FRAME, FRAME, INK);
        const double inner = MARGIN + FRAME + 2.2;
        draw_frame(s.cr, inner, inner, pc->width - 2 * inner, pc->height - 2 * inner, 0.5, INK);
    }
    s.left = MARGIN + PAD;
    s.right = pc->width - MARGIN - PAD;
    s.top = MARGIN + PAD;
    const double bottom = pc->height - MARGIN - PAD;
    s.k = (bottom - s.top) / natural_h(advantage_rows);
    const double width = s.right - s.left;
    const double w3 = (width - 2 * GUTTER) / 3;
    for (int i = 0; i < 3; ++i)
        s.col3[i] = {s.left + i * (w3 + GUTTER), w3};
    const double w2 = (width - 2 * GUTTER) / 2;
    s.col2[0] = {s.left, w2};
    s.col2[1] = {s.left + w2 + 2 * GUTTER, w2};

    double y = s.top;
    heading(s, gothic, &y);
    y += h(s, GAP_H);
    identity(s, c, &y);
    y += h(s, GAP_H);
    const char* attribute_groups[3] = {category_names[0], category_names[1], category_names[2]};
    trait_block(s, tr_utf8(TEXT_SHEET_ATTRIBUTES), attribute_groups, c.attributes, attribute_names,
                3, &y);
    y += h(s, GAP_H);
    const char* ability_groups[3] = {category_names[3], category_names[4], category_names[5]};
    trait_block(s, tr_utf8(TEXT_SHEET_ABILITIES), ability_groups, c.abilities,
                sheet_ability_labels(), 10, &y);
    y += h(s, GAP_H);
    advantages(s, c, &y);
    y += h(s, GAP_H);
    section_rule(s, &y);
    other_traits_and_combat(s, s.col3[0], y);
    humanity_willpower_blood(s, s.col3[1], c, y);
    health_and_experience(s, s.col3[2], y, bottom);
}

int rated_count(const int16_t* ratings, int count) {
    int n = 0;
    for (int i = 0; i < count; ++i)
        n += ratings[i] > 0;
    return n;
}

}  // namespace

int advantage_rows_of(const Character& c) {
    return std::max({ADVANTAGE_ROWS, rated_count(c.disciplines, DISCIPLINE_COUNT),
                     rated_count(c.backgrounds, BACKGROUND_COUNT)});
}

void draw_designed_page(PdfCanvas* pc, const Character& c,
                        const std::vector<HersheyGlyph>& gothic) {
    int rows = advantage_rows_of(c);
    cairo_surface_t*& form = pc->forms[rows];
    if (form == nullptr) {
        cairo_rectangle_t page = {0, 0, pc->width, pc->height};
        form = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &page);
        cairo_t* on_page = pc->cr;
        pc->cr = cairo_create(form);
        draw_layer(pc, c, gothic, LAYER_FORM, rows);
        cairo_destroy(pc->cr);
        pc->cr = on_page;
    }
    // The tags are the record's and the ratings': cairo cannot tag inside a recorded form.
    cairo_tag_begin(pc->cr, "Div", nullptr);
    draw_layer(pc, c, gothic, LAYER_RATINGS, rows);
    cairo_tag_end(pc->cr, "Div");
    cairo_set_source_surface(pc->cr, form, 0, 0);
    cairo_paint(pc->cr);
    cairo_tag_begin(pc->cr, "Div", nullptr);
    draw_layer(pc, c, gothic, LAYER_RECORD, rows);
    cairo_tag_end(pc->cr, "Div");
}
