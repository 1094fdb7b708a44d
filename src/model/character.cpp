// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/character.h"

#include <cstring>

#include "common/cp437.h"
#include "texts/texts.h"

// Holds the working character with its flags and gives any record its starting values.
// reset_character loads the trait names, then runs character_defaults, which leaves the ratings to
// reset_ratings. Each of these takes one number from the shared generator for the blood pool, so
// two default records may differ there.
Character character;
int16_t character_exists = 0;
int16_t editing_existing = 0;
int16_t character_unranked = 0;

// Leaves character_exists and editing_existing as they were; setting those is up to the caller.
void reset_character() {
    load_trait_names();
    character_defaults(&character);
    character_unranked = 0;
}

void reset_ratings(Character* record) {
    for (int16_t& a : record->attributes)
        a = 1;
    for (int16_t& a : record->abilities)
        a = 0;
    for (int16_t& d : record->disciplines)
        d = 0;
    for (int16_t& b : record->backgrounds)
        b = 0;
    for (int16_t& v : record->virtues)
        v = 1;
    // random_below(10) gives 0 to 9, so the pool is never empty.
    record->blood_pool = static_cast<int16_t>(random_below(10) + 1);
}

void set_generation_from_background(Character* record) {
    // No dots give 13 and five give 8, the lowest generation that generation_ordinal names.
    record->generation =
        static_cast<int16_t>(GENERATION_BASE - record->backgrounds[GENERATION_BACKGROUND]);
}

void character_defaults(Character* record) {
    Character& c = *record;  // not the program's own record necessarily
    // Only the first byte of each text is cleared; in a reused record the old characters stay
    // behind the terminator.
    c.name[0] = 0;
    c.haven[0] = 0;
    c.chronicle[0] = 0;
    c.concept_[0] = 0;
    c.birth_year[0] = 0;
    c.embrace_date[0] = 0;
    c.apparent_age[0] = 0;
    c.nature = 0;
    c.demeanor = 0;
    c.generation = GENERATION_BASE;
    c.clan = 0;
    reset_ratings(record);
    c.humanity = 2;
    c.willpower = 1;
    c.reserved[0] = c.reserved[1] = 0;
    c.primary_attributes = 0;
    c.secondary_attributes = 1;
    c.primary_abilities = 0;
    c.secondary_abilities = 1;
    for (int16_t& p : c.attribute_pools)
        p = 0;
    for (int16_t& p : c.ability_pools)
        p = 0;
    c.discipline_pool = 0;
    c.background_pool = 0;
    c.virtue_pool = 0;
    c.freebie_points = FREEBIE_POINTS;
}

const char* const NO_CHARACTER_MESSAGE = tr(TEXT_NO_CHARACTER);

const char* generation_ordinal(int16_t generation) {
    switch (generation) {
        case 8:
            return tr(TEXT_GENERATION_OCTAVA);
        case 9:
            return tr(TEXT_GENERATION_NOVENA);
        case 10:
            return tr(TEXT_GENERATION_DECIMA);
        case 11:
            return tr(TEXT_GENERATION_UNDECIMA);
        case 12:
            return tr(TEXT_GENERATION_DUODECIMA);
        default:
            return tr(TEXT_GENERATION_DECIMOTERCERA);
    }
}
