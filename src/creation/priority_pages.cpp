// SPDX-License-Identifier: GPL-3.0-or-later
// Pages 2 to 6: the ranking of the groups, then the attributes and the three ability pages.
#include "common/colour_roles.h"
#include "common/cp437.h"
#include "creation/pages.h"
#include "creation/wizard.h"
#include "forms/form.h"
#include "forms/form_speech.h"
#include "model/character.h"
#include "toolkit/draw.h"
#include "toolkit/screen.h"

namespace {

const char* check_priorities(const int16_t*) {
    if (character.primary_attributes == character.secondary_attributes) {
        return "No puedes elegir el mismo atributo";
    }
    if (character.primary_abilities == character.secondary_abilities) {
        return "No puedes elegir la misma habilidad";
    }
    return nullptr;
}

const char* check_attribute_pools(const int16_t*) {
    int left = 0;
    for (int16_t p : character.attribute_pools)
        left += p;
    return left != 0 ? POINTS_LEFT_MESSAGE : nullptr;
}

// Gives each group its points: 7, 5, 3 for attributes or 13, 9, 5 for abilities.
void fill_pools(int16_t* pools, int16_t primary, int16_t secondary, const int16_t sizes[3]) {
    for (int g = 0; g < 3; ++g)
        pools[g] = sizes[2];
    pools[secondary] = sizes[1];
    pools[primary] = sizes[0];
}

}  // namespace

int16_t priorities_page() {
    const ClanRule& rule = clan_rules[character.clan];
    character.primary_attributes = rule.primary_attributes;
    character.secondary_attributes = rule.secondary_attributes;
    character.primary_abilities = rule.primary_abilities;
    character.secondary_abilities = rule.secondary_abilities;
    bool locked = rule.primaries_locked != 0;
    page_form.count = 6;
    page_form.current = page_form.previous = locked ? 1 : 0;
    struct Row {
        const char* label;
        int y;
        int16_t* value;
        int16_t kind;
        bool primary;
    } rows[4] = {
        {"Atributos Primarios:", 66, &character.primary_attributes, SELECT_ATTRIBUTE_GROUP, true},
        {"Atributos secundarios:", 80, &character.secondary_attributes, SELECT_ATTRIBUTE_GROUP,
         false},
        {"Habilidades primarias:", 94, &character.primary_abilities, SELECT_ABILITY_GROUP, true},
        {"Habilidades secundarias:", 108, &character.secondary_abilities, SELECT_ABILITY_GROUP,
         false},
    };
    for (int i = 0; i < 4; ++i) {
        const Row& r = rows[i];
        add_control(&page_form, i, 169, r.y, 311, r.y + 12, 23, r.y, r.label, SELECTOR, 0,
                    r.primary && locked ? 0 : 1, 0, nullptr, 192, r.y, 0, nullptr, nullptr, 0, 0, 0,
                    2, 0, 0, r.kind, r.value);
    }
    add_accept_cancel(6);
    draw_controls(&page_form, 0, page_form.count);
    return run_page(check_priorities) == 0 ? PAGE_ATTRIBUTES : PAGE_DONE;
}

void enter_attributes_page() {
    if (!editing_existing) {
        static const int16_t ATTRIBUTE_POOLS[3] = {7, 5, 3};
        static const int16_t ABILITY_POOLS[3] = {13, 9, 5};
        fill_pools(character.attribute_pools, character.primary_attributes,
                   character.secondary_attributes, ATTRIBUTE_POOLS);
        fill_pools(character.ability_pools, character.primary_abilities,
                   character.secondary_abilities, ABILITY_POOLS);
        character.discipline_pool = 3;
        character.background_pool = 5;
        character.virtue_pool = 7;
        reset_ratings(&character);
        if (character.clan == CLAN_NOSFERATU) character.attributes[5] = 0;
    }
    set_generation_from_background(&character);
    const ClanRule& rule = clan_rules[character.clan];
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
        draw_dots(165, group_y[g] + 5, character.attribute_pools[g], 7, 6, COLOUR_HIGHLIGHT,
                  COLOUR_EMPTY_DOT);
        name_form_pool(&character.attribute_pools[g], category_names[g]);
    }
    page_form.count = 11;
    page_form.current = page_form.previous = 0;
    const int top[9] = {36, 46, 56, 84, 94, 104, 132, 142, 152};
    for (int i = 0; i < ATTRIBUTE_COUNT; ++i) {
        int g = i / 3;
        int16_t* pool = &character.attribute_pools[g];
        bool enabled = !(i == 5 && character.clan == CLAN_NOSFERATU);
        add_control(&page_form, i, 89, top[i], 231, top[i] + 10, 89, top[i], attribute_names[i],
                    DOT_RATING, RATING_ATTRIBUTE, enabled, 0, nullptr, 202, top[i] + 5, 0,
                    &character.attributes[i], pool, 165, group_y[g] + 5, 1, 5, 0, *pool, 0,
                    nullptr);
    }
    add_accept_cancel(11);
    draw_controls(&page_form, 0, page_form.count);
    return run_page(check_attribute_pools) == 0 ? PAGE_TALENTS : PAGE_DONE;
}

int16_t ability_page(int16_t page) {
    int group = page - PAGE_TALENTS;
    const int heading_x = group == 2 ? 80 : 94;
    const int scale_x = group == 2 ? 168 : 152;
    int16_t* pool = &character.ability_pools[group];
    shadow_text(heading_x, 34, category_names[3 + group], COLOUR_TEXT, COLOUR_BLACK);
    shadow_text(scale_x, 34, "ooooooooooooo", COLOUR_TEXT, COLOUR_BLACK);
    draw_dots(scale_x, 39, *pool, 13, 6, COLOUR_HIGHLIGHT, COLOUR_EMPTY_DOT);
    name_form_pool(pool, category_names[3 + group]);
    page_form.count = 12;
    page_form.current = page_form.previous = 0;
    for (int i = 0; i < 10; ++i) {
        int y = 47 + 10 * i;
        add_control(&page_form, i, 89, y, 231, y + 9, 89, y, ability_names[group * 10 + i],
                    DOT_RATING, RATING_PLAIN, 1, 0, nullptr, 202, y + 5, 0,
                    &character.abilities[group * 10 + i], pool, scale_x, 39, 0, 3, 0, *pool, 0,
                    nullptr);
    }
    add_accept_cancel(12);
    draw_controls(&page_form, 0, page_form.count);
    return run_page(check_pool_spent, pool) == 0 ? static_cast<int16_t>(page + 1) : PAGE_DONE;
}
