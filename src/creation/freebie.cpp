// SPDX-License-Identifier: GPL-3.0-or-later
#include "creation/freebie.h"

#include "common/colour_roles.h"
#include "common/cp437.h"
#include "common/spoken_names.h"
#include "creation/pages.h"
#include "creation/wizard.h"
#include "forms/form.h"
#include "forms/form_speech.h"
#include "model/character.h"
#include "toolkit/draw.h"
#include "toolkit/input.h"
#include "toolkit/message_box.h"
#include "toolkit/screen.h"

namespace {

constexpr int POINTS_ROW_Y = 22;  // the marks of freebie_points, 15 places from x 73
const char* const HEADING = "Puntos Gratuitos";

struct FreebiePage {
    const char* title;
    int title_x, title_y;
    const char* scale;
    int scale_x, scale_y;
    int marked;  // positions of the pool marks
    int cost;
    int pool_max;
};

const FreebiePage PAGES[FREEBIE_PAGE_COUNT] = {
    {"Atributos", 124, 46, "ooo", 185, 46, 3, 5, 3},
    {"Talentos", 106, 34, "ooooooo", 164, 34, 7, 2, 7},
    {"Técnicas"_cp437, 94, 34, "ooooooooooooo", 152, 34, 7, 2, 7},
    {"Conocimientos", 95, 34, "ooooooo", 182, 34, 7, 2, 7},
    {"Disciplinas", 114, 34, "ooo", 182, 34, 2, 7, 2},
    {"Trasfondos", 114, 34, "ooo", 182, 34, 3, 5, 3},
    {"Virtudes", 91, 49, "ooooooooooooooo", 148, 49, 7, 1, 15},
};

// What one run of the stage keeps: the floors of the ratings, and the points the current
// page's costs let the player spend.
struct FreebieStage {
    FreebieMinimums minimums;
    int16_t page_pool;
};

void take_minimums(FreebieMinimums* minimums) {
    FreebieMinimums& m = *minimums;
    const Character& c = character;
    for (int i = 0; i < ATTRIBUTE_COUNT; ++i)
        m.attributes[i] = c.attributes[i];
    for (int i = 0; i < ABILITY_COUNT; ++i)
        m.abilities[i] = c.abilities[i];
    for (int i = 0; i < DISCIPLINE_COUNT; ++i)
        m.disciplines[i] = c.disciplines[i];
    for (int i = 0; i < BACKGROUND_COUNT; ++i)
        m.backgrounds[i] = c.backgrounds[i];
    for (int i = 0; i < VIRTUE_COUNT; ++i)
        m.virtues[i] = c.virtues[i];
    m.humanity = c.humanity;
    m.willpower = c.willpower;
    m.blood_pool = c.blood_pool;
}

// A rating that buys its dots with freebie points; (x1, y)-(x2, y2) is its focus area.
void add_rating(FreebieStage* stage, int slot, const FreebiePage& p, int x1, int y, int x2, int y2,
                int dots_x, const char* label, int16_t* rating, int16_t minimum, int max,
                int enabled = 1) {
    int pool_y = p.scale_y + 5;
    add_control(&page_form, slot, x1, y, x2, y2, x1, y, label, DOT_RATING, RATING_LINKED, enabled,
                p.cost, nullptr, dots_x, y + 5, 1, rating, &stage->page_pool, p.scale_x, pool_y,
                minimum, max, 0, p.pool_max, POINTS_ROW_Y, &character.freebie_points);
}

void add_buttons(int first) {
    struct Button {
        const char* label;
        int x1, x2, label_x, result;
    } buttons[4] = {{"Siguiente", 25, 85, 31, 2},
                    {"Anterior", 93, 153, 101, 3},
                    {"Aceptar", 164, 220, 173, 0},
                    {"Cancelar", 227, 287, 236, 1}};
    for (int i = 0; i < 4; ++i) {
        const Button& b = buttons[i];
        add_control(&page_form, first + i, b.x1, 180, b.x2, 191, b.label_x, 179, b.label, BUTTON, 0,
                    1, b.result, nullptr, 0, 0, 0, nullptr, nullptr, 0, 0, 0, 0, 0, 0, 0, nullptr);
    }
}

// The page's fixed texts and its two rows of points.
void draw_page_texts(const FreebiePage& p, int16_t page_pool) {
    shadow_text(115, 8, HEADING, COLOUR_TEXT, COLOUR_BLACK);
    shadow_text(73, 17, "o o o o o o o o o o o o o o o", COLOUR_TEXT, COLOUR_BLACK);
    shadow_text(p.title_x, p.title_y, p.title, COLOUR_TEXT, COLOUR_BLACK);
    shadow_text(p.scale_x, p.scale_y, p.scale, COLOUR_TEXT, COLOUR_BLACK);
    draw_dots(73, POINTS_ROW_Y, character.freebie_points, 15, 12, COLOUR_HIGHLIGHT,
              COLOUR_EMPTY_DOT);
    draw_dots(p.scale_x, p.scale_y + 5, page_pool, page_pool > p.marked ? page_pool : p.marked, 6,
              COLOUR_HIGHLIGHT, COLOUR_EMPTY_DOT);
}

// The ratings of page `n`; gives how many there are.
int add_page_ratings(FreebieStage* stage, int n, const FreebiePage& p) {
    Character& c = character;
    const FreebieMinimums& m = stage->minimums;
    if (n == 1) {
        for (int i = 0; i < ATTRIBUTE_COUNT; ++i) {
            bool enabled = !(i == 5 && c.clan == CLAN_NOSFERATU);
            add_rating(stage, i, p, 89, 56 + 10 * i, 231, 66 + 10 * i, 202, attribute_names[i],
                       &c.attributes[i], m.attributes[i], 5, enabled);
        }
        return ATTRIBUTE_COUNT;
    }
    if (n == FREEBIE_PAGE_COUNT) {
        for (int i = 0; i < VIRTUE_COUNT; ++i) {
            add_rating(stage, i, p, 70, 65 + 11 * i, 210, 74 + 11 * i, 188, virtue_names[i],
                       &c.virtues[i], m.virtues[i], 5);
        }
        add_rating(stage, 3, p, 70, 98, 241, 107, 188, "Humanidad", &c.humanity, m.humanity, 10);
        add_rating(stage, 4, p, 70, 109, 241, 118, 188, "Fuerza de Voluntad", &c.willpower,
                   m.willpower, 10);
        add_rating(stage, 5, p, 70, 120, 241, 129, 188, "Reserva de Sangre", &c.blood_pool,
                   m.blood_pool, 10);
        return 6;
    }
    for (int i = 0; i < 10; ++i) {
        int y = 47 + 10 * i;
        const char* label;
        int16_t* rating;
        int16_t minimum;
        if (n <= 4) {
            int a = (n - 2) * 10 + i;
            label = ability_names[a];
            rating = &c.abilities[a];
            minimum = m.abilities[a];
        } else if (n == 5) {
            label = discipline_names[i];
            rating = &c.disciplines[i];
            minimum = m.disciplines[i];
        } else {
            label = background_names[i];
            rating = &c.backgrounds[i];
            minimum = m.backgrounds[i];
        }
        add_rating(stage, i, p, 89, y, 231, y + 9, 202, label, rating, minimum, 5);
    }
    return 10;
}

// Builds page `n` (1..7) on the clean background and draws it.
void show_page(FreebieStage* stage, int n) {
    const FreebiePage& p = PAGES[n - 1];
    show_buffer(video_memory, screen_buffer->pixels);
    name_form_page(WIZARD_PAGE_NAMES[PAGE_FREEBIES], p.title);
    name_form_pool(&character.freebie_points, HEADING);
    stage->page_pool = static_cast<int16_t>(character.freebie_points / p.cost);
    draw_page_texts(p, stage->page_pool);
    int count = add_page_ratings(stage, n, p);
    add_buttons(count);
    page_form.count = static_cast<int16_t>(count + 4);
    page_form.current = page_form.previous = 0;
    draw_controls(&page_form, 0, page_form.count);
}

}  // namespace

void freebie_stage() {
    FreebieStage stage{};
    take_minimums(&stage.minimums);
    if (!editing_existing) character.freebie_points = FREEBIE_POINTS;
    character_exists = 1;
    int page = 1;
    for (;;) {
        show_page(&stage, page);
        bool next_page = false;
        while (!next_page) {
            int16_t r = run_form(&page_form);
            if (r == 0) {
                if (character.freebie_points <= 0) return;
                beep();
                show_message(POINTS_LEFT_MESSAGE);
            } else if (r == 2) {
                page = page == FREEBIE_PAGE_COUNT ? 1 : page + 1;
                next_page = true;
            } else if (r == 3) {
                page = page == 1 ? FREEBIE_PAGE_COUNT : page - 1;
                next_page = true;
            } else {
                return;  // cancelled: what was bought stays, and so do the points left
            }
        }
    }
}
