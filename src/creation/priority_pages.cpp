// SPDX-License-Identifier: GPL-3.0-or-later
// Pages 2 to 6: the ranking of the groups, then the attributes and the three ability pages.
#include "common/colour_roles.h"
#include "common/cp437.h"
#include "creation/pages.h"
#include "creation/wizard.h"
#include "forms/form.h"
#include "forms/form_speech.h"
#include "model/character.h"
#include "texts/texts.h"
#include "toolkit/draw.h"
#include "toolkit/screen.h"

namespace {

// Builds and runs the ranking page, shares out the points it decides, and runs the attribute and
// ability pages that spend them. The ranks chosen on the first page become pool sizes in
// enter_attributes_page, which the wizard runs just before attributes_page. All pages share
// page_form, and their controls point straight into the global character, so undoing a cancelled
// page is left to the wizard. The ability pages hand their layout to trait_list_page.
const char* check_priorities(const int16_t*) {
    if (character.primary_attributes == character.secondary_attributes) {
        return tr(TEXT_PRIORITY_SAME_ATTRIBUTE);
    }
    if (character.primary_abilities == character.secondary_abilities) {
        return tr(TEXT_PRIORITY_SAME_ABILITY);
    }
    return nullptr;
}

// Ignores its argument: attributes_page calls run_page without a pool, so the pointer is null here
// and must not be read. A sum of 0 means three empty pools only because no pool goes below 0.
const char* check_attribute_pools(const int16_t*) {
    int left = 0;
    for (int16_t p : character.attribute_pools)
        left += p;
    return left != 0 ? POINTS_LEFT_MESSAGE : nullptr;
}

// Gives each group its points by its rank: `sizes` holds the primary's, the secondary's and
// the tertiary's.
void fill_pools(int16_t* pools, int16_t primary, int16_t secondary, const int16_t sizes[3]) {
    // Every group starts as tertiary and the two ranked ones are then overwritten. With primary 2
    // and secondary 0 the pools become sizes[1], sizes[2], sizes[0]. Equal ranks would leave two
    // tertiary groups and lose the secondary's points, which is why check_priorities refuses them.
    for (int g = 0; g < 3; ++g)
        pools[g] = sizes[2];
    pools[secondary] = sizes[1];
    pools[primary] = sizes[0];
}

}  // namespace

int16_t priorities_page() {
    const ClanRule& rule = clan_rules[character.clan];
    // The clan's ranking replaces whatever the character held. The wizard skips this page while
    // editing_existing is set, so a finished character keeps its own ranks.
    character.primary_attributes = rule.primary_attributes;
    character.secondary_attributes = rule.secondary_attributes;
    character.primary_abilities = rule.primary_abilities;
    character.secondary_abilities = rule.secondary_abilities;
    bool locked = rule.primaries_locked != 0;
    page_form.count = 6;
    // With the primaries locked, row 0 is disabled, so the form starts on row 1, the first that
    // can be changed.
    page_form.current = page_form.previous = locked ? 1 : 0;
    struct Row {
        const char* label;
        int y;
        int16_t* value;
        SelectorKind kind;
        // Marks the rows a clan with locked primaries disables; the secondaries stay open.
        bool primary;
    } rows[4] = {
        {tr(TEXT_PRIORITY_PRIMARY_ATTRIBUTES), 66, &character.primary_attributes,
         SELECT_ATTRIBUTE_GROUP, true},
        {tr(TEXT_PRIORITY_SECONDARY_ATTRIBUTES), 80, &character.secondary_attributes,
         SELECT_ATTRIBUTE_GROUP, false},
        {tr(TEXT_PRIORITY_PRIMARY_ABILITIES), 94, &character.primary_abilities,
         SELECT_ABILITY_GROUP, true},
        {tr(TEXT_PRIORITY_SECONDARY_ABILITIES), 108, &character.secondary_abilities,
         SELECT_ABILITY_GROUP, false},
    };
    for (int i = 0; i < 4; ++i) {
        const Row& r = rows[i];
        // The selector is held to 0-2 because the chosen value is later used unchecked as an index
        // into the three pools.
        add_control(&page_form, i,
                    SelectorControl{.area = {169, r.y, 311, r.y + 12},
                                    .label_x = 23,
                                    .label_y = r.y,
                                    .label = r.label,
                                    .names = r.kind,
                                    .index = r.value,
                                    .first = 0,
                                    .last = 2,
                                    .name_x = 192,
                                    .name_y = r.y,
                                    .enabled = !(r.primary && locked)});
    }
    add_accept_cancel(6);
    draw_controls(&page_form, 0, page_form.count);
    return run_page(check_priorities);
}

// A walk over an existing character keeps its pools and ratings; only the generation and the
// clan's permissions are worked out again.
void enter_attributes_page() {
    if (!editing_existing) {
        fill_pools(character.attribute_pools, character.primary_attributes,
                   character.secondary_attributes, ATTRIBUTE_POINTS);
        fill_pools(character.ability_pools, character.primary_abilities,
                   character.secondary_abilities, ABILITY_POINTS);
        character.discipline_pool = DISCIPLINE_POINTS;
        character.background_pool = BACKGROUND_POINTS;
        character.virtue_pool = VIRTUE_POINTS;
        reset_ratings(&character);
        // Comes after reset_ratings so that the reset cannot overwrite the zero. A locked
        // attribute thus sits below the page's minimum of 1, with its control disabled.
        for (int i = 0; i < ATTRIBUTE_COUNT; ++i) {
            if (attribute_locked(character.clan, i)) character.attributes[i] = 0;
        }
    }
    set_generation_from_background(&character);
    const ClanRule& rule = clan_rules[character.clan];
    // These two arrays outlive a run of the wizard, so they are refilled for the current clan on
    // walks too, before the discipline and background pages read them.
    for (int i = 0; i < DISCIPLINE_COUNT; ++i)
        discipline_enabled[i] = rule.disciplines[i];
    for (int i = 0; i < BACKGROUND_COUNT; ++i)
        background_enabled[i] = rule.backgrounds[i];
}

int16_t attributes_page() {
    const int* group_y = ATTRIBUTE_HEADING_Y;
    for (int g = 0; g < 3; ++g) {
        shadow_text(165, group_y[g], "ooooooo", COLOUR_TEXT, COLOUR_BLACK);
        shadow_text(ATTRIBUTE_HEADING_X[g], group_y[g], category_names[g], COLOUR_TEXT,
                    COLOUR_BLACK);
        draw_dots(165, group_y[g] + 5, character.attribute_pools[g], ATTRIBUTE_POINTS[0],
                  DOT_SPACING, COLOUR_HIGHLIGHT, COLOUR_EMPTY_DOT);
        name_form_pool(&page_form, &character.attribute_pools[g], category_names[g]);
    }
    // Nine attributes in slots 0-8, then the two buttons in 9 and 10; add_accept_cancel(11) relies
    // on the same total.
    page_form.count = 11;
    page_form.current = page_form.previous = 0;
    const int top[9] = {36, 46, 56, 84, 94, 104, 132, 142, 152};
    for (int i = 0; i < ATTRIBUTE_COUNT; ++i) {
        // Three attributes to a group in index order: attributes 3, 4 and 5 give group 1 and spend
        // from its pool.
        int g = i / 3;
        int16_t* pool = &character.attribute_pools[g];
        // The pool's upper limit and places are read once, as the page is built, so they hold what
        // the group had left on entry, not the primary group's size.
        add_control(&page_form, i,
                    RatingControl{.area = {89, top[i], 231, top[i] + 10},
                                  .label_x = 89,
                                  .label_y = top[i],
                                  .label = attribute_names[i],
                                  .rating = &character.attributes[i],
                                  .min = 1,
                                  .max = TRAIT_MAX,
                                  .places = TRAIT_MAX,
                                  .dots_x = 202,
                                  .dots_y = top[i] + 5,
                                  .pool = pool,
                                  .pool_x = 165,
                                  .pool_y = group_y[g] + 5,
                                  .pool_min = 0,
                                  .pool_max = *pool,
                                  .pool_places = *pool,
                                  .mode = RATING_ATTRIBUTE,
                                  .enabled = !attribute_locked(character.clan, i)});
    }
    add_accept_cancel(11);
    draw_controls(&page_form, 0, page_form.count);
    return run_page(check_attribute_pools);
}

// Each group owns ten consecutive entries, so group 1 takes names and ratings 10-19. Its heading
// is category_names[4], as the first three belong to the attributes. No clan restricts abilities,
// hence the null list.
int16_t ability_page(int group) {
    return trait_list_page({group == 2 ? 80 : 94, category_names[3 + group], group == 2 ? 168 : 152,
                            "ooooooooooooo", ABILITY_POINTS[0], &character.ability_pools[group],
                            &ability_names[group * 10], &character.abilities[group * 10], nullptr});
}
