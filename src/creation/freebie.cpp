// SPDX-License-Identifier: GPL-3.0-or-later
#include "creation/freebie.h"

#include "common/colour_roles.h"
#include "common/cp437.h"
#include "creation/pages.h"
#include "creation/wizard.h"
#include "forms/form.h"
#include "forms/form_speech.h"
#include "model/character.h"
#include "texts/spoken_names.h"
#include "toolkit/draw.h"
#include "toolkit/input.h"
#include "toolkit/message_box.h"
#include "toolkit/screen.h"

namespace {

// The freebie points left, at the top of every page: one mark a point.
constexpr DotRow POINTS_ROW = {73, 22, FREEBIE_POINTS, 12};
// Drawn at the top of each page, and also given to name_form_pool as the name of the points left.
const char* const HEADING = tr(TEXT_FREEBIE_HEADING);

// One page's fixed texts, their places and its prices. The ratings are not here: add_page_ratings
// picks them by page number.
struct FreebiePage {
    const char* title;
    int title_x, title_y;
    const char* scale;
    int scale_x, scale_y;
    int marked;  // positions of the pool marks
    // Freebie points for one dot. show_page divides the points left by it, and add_rating negates
    // it as the step of the points counter.
    int cost;
    int pool_max;  // the most the page's pool may hold, and the places an extra point redraws
};

// In page order: page n is entry n - 1, and add_page_ratings chooses its ratings by the same n, so
// moving an entry means changing both. Each pool_max is 15 points divided by the cost and rounded
// down: 5 gives 3, 2 gives 7, 7 gives 2 and 1 gives 15.
const FreebiePage PAGES[FREEBIE_PAGE_COUNT] = {
    {tr(TEXT_PAGE_ATTRIBUTES), 124, 46, "ooo", 185, 46, 3, 5, 3},
    {tr(TEXT_PAGE_TALENTS), 106, 34, "ooooooo", 164, 34, 7, 2, 7},
    {tr(TEXT_PAGE_SKILLS), 94, 34, "ooooooooooooo", 152, 34, 7, 2, 7},
    {tr(TEXT_PAGE_KNOWLEDGES), 95, 34, "ooooooo", 182, 34, 7, 2, 7},
    {tr(TEXT_PAGE_DISCIPLINES), 114, 34, "ooo", 182, 34, 2, 7, 2},
    {tr(TEXT_PAGE_BACKGROUNDS), 114, 34, "ooo", 182, 34, 3, 5, 3},
    {tr(TEXT_PAGE_VIRTUES), 91, 49, "ooooooooooooooo", 148, 49, 7, 1, 15},
};

// What one run of the stage keeps: the floors of the ratings, and the points the current
// page's costs let the player spend.
struct FreebieStage {
    // Taken once for the whole stage, not once a page, so a dot bought on one page can still be
    // given back after turning to another and returning.
    FreebieMinimums minimums;
    // Whole dots the points left can buy at this page's cost. The controls get its address, so the
    // stage has to outlive every run of the form.
    int16_t page_pool;
};

// Copies the ratings as they stand on entry. It has to run before the first page does, or dots
// bought in this stage would count as owned before and could not be given back.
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

// What differs between the stage's ratings. The stage gives the rest: the label in the
// area's corner, the dot row 5 pixels below it, the page's pool, the price of a dot, and the
// dots the character had before in the earlier colour.
struct FreebieRating {
    Rect area;
    const char* label;
    int16_t* rating;
    int16_t minimum;  // what the character had before: it cannot be sold back
    int max;
    int dots_x;
    // Only the attributes page passes this, to close an attribute the clan locks.
    bool enabled = true;
};

// Puts one rating in `slot` of the page's form. Two totals follow it: the page's pool, counted in
// dots, and character.freebie_points, counted in points. The counter's step is the negated cost,
// so on the attributes page a dot moves the points by 5 the opposite way. Both rows of marks lie 5
// pixels below their text.
void add_rating(FreebieStage* stage, int slot, const FreebiePage& p, const FreebieRating& r) {
    add_control(&page_form, slot,
                RatingControl{.area = r.area,
                              .label_x = r.area.x1,
                              .label_y = r.area.y1,
                              .label = r.label,
                              .rating = r.rating,
                              .min = r.minimum,
                              .max = r.max,
                              .places = r.max,  // a place for every dot it may reach
                              .dots_x = r.dots_x,
                              .dots_y = r.area.y1 + 5,
                              .pool = &stage->page_pool,
                              .pool_x = p.scale_x,
                              .pool_y = p.scale_y + 5,
                              .pool_min = 0,
                              .pool_max = p.pool_max,
                              .pool_places = p.pool_max,
                              .mode = RATING_LINKED,
                              .counter = {.value = &character.freebie_points,
                                          .step = static_cast<int16_t>(-p.cost),
                                          .row = POINTS_ROW},
                              .earlier_dots = true,
                              .enabled = r.enabled});
}

// What the page's buttons end its form with.
constexpr int16_t NEXT_PAGE = 2;  // after FORM_ACCEPT and FORM_CANCEL
// freebie_stage tells the four buttons apart by the result of run_form alone, so the four values
// must all differ.
constexpr int16_t PREVIOUS_PAGE = 3;

// Takes the four slots from `first` on, which is the number of ratings on the page. show_page
// counts these four when it sets the size of the form.
void add_buttons(int first) {
    struct Button {
        const char* label;
        int x1, x2, label_x, result;
    } buttons[4] = {{tr(TEXT_FORM_NEXT), 25, 85, 31, NEXT_PAGE},
                    {tr(TEXT_FORM_PREVIOUS), 93, 153, 101, PREVIOUS_PAGE},
                    {tr(TEXT_FORM_ACCEPT), 164, 220, 173, FORM_ACCEPT},
                    {tr(TEXT_FORM_CANCEL), 227, 287, 236, FORM_CANCEL}};
    for (int i = 0; i < 4; ++i) {
        const Button& b = buttons[i];
        add_control(&page_form, first + i,
                    ButtonControl{.area = {b.x1, 180, b.x2, 191},
                                  .label_x = b.label_x,
                                  .label_y = 179,
                                  .label = b.label,
                                  .result = b.result});
    }
}

// The page's fixed texts and its two rows of points.
void draw_page_texts(const FreebiePage& p, int16_t page_pool) {
    shadow_text(115, 8, HEADING, COLOUR_TEXT, COLOUR_BLACK);
    // Fifteen marks, one above each place of POINTS_ROW, whose dots are drawn 5 pixels lower.
    shadow_text(73, 17, "o o o o o o o o o o o o o o o", COLOUR_TEXT, COLOUR_BLACK);
    shadow_text(p.title_x, p.title_y, p.title, COLOUR_TEXT, COLOUR_BLACK);
    shadow_text(p.scale_x, p.scale_y, p.scale, COLOUR_TEXT, COLOUR_BLACK);
    draw_dots(POINTS_ROW.x, POINTS_ROW.y, character.freebie_points, POINTS_ROW.places,
              POINTS_ROW.spacing, COLOUR_HIGHLIGHT, COLOUR_EMPTY_DOT);
    // The row never has fewer places than the page's marks, and grows when the pool is larger. On
    // the virtues page, with 7 marked, a pool of 15 draws 15 places, and a pool of 3 draws 7
    // places with 3 filled.
    draw_dots(p.scale_x, p.scale_y + 5, page_pool, page_pool > p.marked ? page_pool : p.marked,
              DOT_SPACING, COLOUR_HIGHLIGHT, COLOUR_EMPTY_DOT);
}

// The ratings of page `n`; gives how many there are.
int add_page_ratings(FreebieStage* stage, int n, const FreebiePage& p) {
    // Slots are filled from 0 without gaps, and the number returned is where the buttons start.
    // Floors come from the stage's minimums, not from the present ratings, which may already hold
    // dots bought here.
    Character& c = character;
    const FreebieMinimums& m = stage->minimums;
    if (n == 1) {
        for (int i = 0; i < ATTRIBUTE_COUNT; ++i) {
            add_rating(stage, i, p,
                       {.area = {89, 56 + 10 * i, 231, 66 + 10 * i},
                        .label = attribute_names[i],
                        .rating = &c.attributes[i],
                        .minimum = m.attributes[i],
                        .max = TRAIT_MAX,
                        .dots_x = 202,
                        .enabled = !attribute_locked(c.clan, i)});
        }
        return ATTRIBUTE_COUNT;
    }
    // The last page holds two kinds of trait, the virtues and three counters with a higher-level
    // limit of their own, COUNTER_MAX. All share one pool and the price of 1.
    if (n == FREEBIE_PAGE_COUNT) {
        for (int i = 0; i < VIRTUE_COUNT; ++i) {
            add_rating(stage, i, p,
                       {.area = {70, 65 + 11 * i, 210, 74 + 11 * i},
                        .label = virtue_names[i],
                        .rating = &c.virtues[i],
                        .minimum = m.virtues[i],
                        .max = TRAIT_MAX,
                        .dots_x = 188});
        }
        struct Counter {
            const char* label;
            int16_t* rating;
            int16_t minimum;
        } counters[3] = {{tr(TEXT_TRAIT_HUMANITY), &c.humanity, m.humanity},
                         {tr(TEXT_TRAIT_WILLPOWER), &c.willpower, m.willpower},
                         {tr(TEXT_TRAIT_BLOOD_POOL), &c.blood_pool, m.blood_pool}};
        for (int i = 0; i < 3; ++i) {
            // Continues the virtues' rows: 98 is 65 + 11 * 3, the row after three virtues. The 6
            // returned below rests on the same three, so both change if VIRTUE_COUNT does.
            int y = 98 + 11 * i;
            add_rating(stage, VIRTUE_COUNT + i, p,
                       {.area = {70, y, 241, y + 9},
                        .label = counters[i].label,
                        .rating = counters[i].rating,
                        .minimum = counters[i].minimum,
                        .max = COUNTER_MAX,
                        .dots_x = 188});
        }
        return 6;
    }
    // Pages 2 to 6 have ten rows each, so each table read here needs at least ten entries.
    for (int i = 0; i < 10; ++i) {
        int y = 47 + 10 * i;
        const char* label;
        int16_t* rating;
        int16_t minimum;
        if (n <= 4) {
            // The abilities are one array, ten to a page: page 2 shows 0 to 9, page 3 shows 10 to
            // 19 and page 4 shows 20 to 29. Row 4 of page 3 is ability (3 - 2) * 10 + 4 = 14.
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
        add_rating(stage, i, p,
                   {.area = {89, y, 231, y + 9},
                    .label = label,
                    .rating = rating,
                    .minimum = minimum,
                    .max = TRAIT_MAX,
                    .dots_x = 202});
    }
    return 10;
}

// Builds page `n` (1..7) on the clean background and draws it.
void show_page(FreebieStage* stage, int n) {
    const FreebiePage& p = PAGES[n - 1];
    show_buffer(video_memory, screen_buffer->pixels);
    name_form_page(&page_form, WIZARD_PAGE_NAMES[PAGE_FREEBIES], p.title);
    name_form_pool(&page_form, &character.freebie_points, HEADING);
    // Worked out again for each page, since the cost differs and the last page may have spent
    // points. The division drops the remainder: 8 points at a cost of 5 give 1 dot, and the 3
    // points over stay in freebie_points for a cheaper page. It has to come before the texts and
    // controls that draw the pool.
    stage->page_pool = static_cast<int16_t>(character.freebie_points / p.cost);
    draw_page_texts(p, stage->page_pool);
    int count = add_page_ratings(stage, n, p);
    add_buttons(count);
    page_form.count = static_cast<int16_t>(count + 4);
    // Back to the first control, because the pages differ in length: an index of 12 fits a page of
    // 14 controls but not the last one, which has 10.
    page_form.current = page_form.previous = 0;
    draw_controls(&page_form, 0, page_form.count);
}

}  // namespace

// Runs the pages until the player accepts with no points left or cancels. Purchases go straight
// into `character`, so leaving needs no copying back.
void freebie_stage() {
    FreebieStage stage{};
    take_minimums(&stage.minimums);
    // A new character starts with the full points, while one being edited keeps what it had left.
    if (!editing_existing) character.freebie_points = FREEBIE_POINTS;
    // Set before the first page, so it holds even when the stage is cancelled.
    character_exists = 1;
    int page = 1;
    for (;;) {
        show_page(&stage, page);
        bool next_page = false;
        // A refused accept stays in this loop and runs the same form again. Only a change of page
        // leaves it, to have show_page build the new one.
        while (!next_page) {
            int16_t r = run_form(&page_form);
            if (r == FORM_ACCEPT) {
                // Accepting needs every point spent. A remainder too small for one page can go on
                // the last, where a dot costs 1, while a rating there has room.
                if (character.freebie_points <= 0) return;
                beep();
                show_message(POINTS_LEFT_MESSAGE);
            } else if (r == NEXT_PAGE) {
                // The pages form a ring: next from page 7 is page 1, and previous from page 1 is
                // page 7.
                page = page == FREEBIE_PAGE_COUNT ? 1 : page + 1;
                next_page = true;
            } else if (r == PREVIOUS_PAGE) {
                page = page == 1 ? FREEBIE_PAGE_COUNT : page - 1;
                next_page = true;
            } else {
                return;  // cancelled: what was bought stays, and so do the points left
            }
        }
    }
}
