// SPDX-License-Identifier: GPL-3.0-or-later
// Pages 7 to 9: disciplines, backgrounds and virtues.
#include "common/colour_roles.h"
#include "creation/pages.h"
#include "creation/wizard.h"
#include "forms/form.h"
#include "forms/form_speech.h"
#include "model/character.h"
#include "texts/texts.h"
#include "toolkit/draw.h"

// Runs the pages that spend the discipline, background and virtue pools, and the ten-rating list
// the ability pages use as well. A caller describes its list in a TraitListPage; trait_list_page
// draws the heading and pool, fills page_form with ratings and buttons, and stays in run_page
// until the pool is empty or the player cancels. The virtues build their own form, since each one
// also moves a counter. Ratings and pools are reached by pointers into the character, so nothing
// here restores them on a cancel.
int16_t trait_list_page(const TraitListPage& p) {
    shadow_text(p.heading_x, 34, p.heading, COLOUR_TEXT, COLOUR_BLACK);
    shadow_text(p.scale_x, 34, p.scale, COLOUR_TEXT, COLOUR_BLACK);
    draw_dots(p.scale_x, 39, *p.pool, p.places, DOT_SPACING, COLOUR_HIGHLIGHT, COLOUR_EMPTY_DOT);
    name_form_pool(&page_form, p.pool, p.heading);
    // Ten ratings in slots 0-9 and the buttons in 10 and 11.
    page_form.count = 12;
    page_form.current = page_form.previous = 0;
    for (int i = 0; i < 10; ++i) {
        // Rows run from y 47 to 137. Each area is 9 high on a step of 10, so neighbours do not
        // overlap, and the last ends at 146, above the buttons at 180.
        int y = 47 + 10 * i;
        // The pool's limit is what it holds on entry, while the row drawn above has p.places
        // places. A zero in `allowed` disables the rating but still shows it.
        add_control(&page_form, i,
                    RatingControl{.area = {89, y, 231, y + 9},
                                  .label_x = 89,
                                  .label_y = y,
                                  .label = p.names[i],
                                  .rating = &p.ratings[i],
                                  .min = 0,
                                  .max = CREATION_TRAIT_MAX,
                                  .places = CREATION_TRAIT_MAX,
                                  .dots_x = 202,
                                  .dots_y = y + 5,
                                  .pool = p.pool,
                                  .pool_x = p.scale_x,
                                  .pool_y = 39,
                                  .pool_min = 0,
                                  .pool_max = *p.pool,
                                  .pool_places = *p.pool,
                                  .enabled = p.allowed == nullptr || p.allowed[i] != 0});
    }
    add_accept_cancel(12);
    draw_controls(&page_form, 0, page_form.count);
    return run_page(check_pool_spent, p.pool);
}

// Depends on enter_attributes_page having filled both the pool and discipline_enabled earlier in
// the same run of the wizard.
int16_t discipline_page() {
    return trait_list_page({114, tr(TEXT_PAGE_DISCIPLINES), 182, "ooo", DISCIPLINE_POINTS,
                            &character.discipline_pool, discipline_names, character.disciplines,
                            discipline_enabled});
}

int16_t background_page() {
    return trait_list_page({114, tr(TEXT_PAGE_BACKGROUNDS), 182, "ooooo", BACKGROUND_POINTS,
                            &character.background_pool, background_names, character.backgrounds,
                            background_enabled});
}

int16_t virtues_page() {
    // A walk over a finished character keeps what its freebie points bought here; the
    // ratings still move the two counters by one.
    if (!editing_existing) {
        // Sets the starting point the linked controls count from. With the virtues at 1, 1 and 1,
        // humanity is 2 and willpower 1, the lowest values a save file accepts; raising the first
        // virtue to 3 then takes humanity to 4.
        character.humanity = static_cast<int16_t>(character.virtues[0] + character.virtues[1]);
        character.willpower = character.virtues[2];
    }
    const char* const LONG_SCALE = "o o o o o o o o o o";
    const char* const HEADING = tr(TEXT_PAGE_VIRTUES);
    shadow_text(111, 29, HEADING, COLOUR_TEXT, COLOUR_BLACK);
    shadow_text(168, 29, "ooooooo", COLOUR_TEXT, COLOUR_BLACK);
    draw_dots(168, 34, character.virtue_pool, VIRTUE_POINTS, DOT_SPACING, COLOUR_HIGHLIGHT,
              COLOUR_EMPTY_DOT);
    name_form_pool(&page_form, &character.virtue_pool, HEADING);
    // The three counters under the virtues, each a long row of ten places.
    struct Row {
        const char* label;
        int x, y;
        int16_t* value;
        // One description serves both the first drawing and the linked control's counter, so the
        // two agree on where the dots are.
        DotRow dots;
    } rows[3] = {{tr(TEXT_TRAIT_HUMANITY), 134, 85, &character.humanity, {105, 101, 10, 12}},
                 {tr(TEXT_TRAIT_WILLPOWER), 111, 111, &character.willpower, {105, 127, 10, 12}},
                 {tr(TEXT_TRAIT_BLOOD_POOL), 111, 139, &character.blood_pool, {105, 155, 10, 12}}};
    // The blood pool is only shown: no virtue below refers to its row.
    for (const Row& r : rows) {
        shadow_text(r.x, r.y, r.label, COLOUR_TEXT, COLOUR_BLACK);
        shadow_text(r.dots.x, r.dots.y - 5, LONG_SCALE, COLOUR_TEXT, COLOUR_BLACK);
        draw_dots(r.dots.x, r.dots.y, *r.value, r.dots.places, r.dots.spacing, COLOUR_HIGHLIGHT,
                  COLOUR_EMPTY_DOT);
        name_form_pool(&page_form, r.value, r.label);
    }
    // Three virtues in slots 0-2, the buttons in 3 and 4.
    page_form.count = 5;
    page_form.current = page_form.previous = 0;
    // The first two virtues move the humanity, Coraje the willpower, dot for dot.
    struct Virtue {
        int y;
        // Refers into `rows`, which lives until run_page returns, so the form never outlasts it
        // while running.
        const Row& counter;
    } virtues[3] = {{45, rows[0]}, {56, rows[0]}, {67, rows[1]}};
    int16_t* pool = &character.virtue_pool;
    // The order must match the sums above: virtues 0 and 1 share the humanity counter and virtue 2
    // has willpower. A different pairing would let the counters drift from the ratings.
    for (int i = 0; i < 3; ++i) {
        const Virtue& v = virtues[i];
        add_control(
            &page_form, i,
            RatingControl{.area = {105, v.y, 231, v.y + 9},
                          .label_x = 105,
                          .label_y = v.y,
                          .label = virtue_names[i],
                          .rating = &character.virtues[i],
                          .min = 1,
                          .max = TRAIT_MAX,
                          .places = TRAIT_MAX,
                          .dots_x = 188,
                          .dots_y = v.y + 5,
                          .pool = pool,
                          .pool_x = 168,
                          .pool_y = 34,
                          .pool_min = 0,
                          .pool_max = *pool,
                          .pool_places = *pool,
                          .mode = RATING_LINKED,
                          .counter = {.value = v.counter.value, .step = 1, .row = v.counter.dots}});
    }
    add_accept_cancel(5);
    draw_controls(&page_form, 0, page_form.count);
    // Only the virtue pool is checked; the counters do not hold the page back.
    return run_page(check_pool_spent, pool);
}
