#include "model/character.h"

#include <cstring>

Character character;
int16_t character_exists = 0;
int16_t editing_existing = 0;

void reset_character() {
    load_trait_names();
    character_defaults(&character);
}

void character_defaults(Character* record) {
    Character& character = *record;
    character.name[0] = 0;
    character.haven[0] = 0;
    character.chronicle[0] = 0;
    character.concept_[0] = 0;
    character.birth_year[0] = 0;
    character.embrace_date[0] = 0;
    character.apparent_age[0] = 0;
    character.nature = 0;
    character.demeanor = 0;
    character.generation = GENERATION_BASE;
    character.clan = 0;
    for (int16_t& a : character.attributes)
        a = 1;
    for (int16_t& a : character.abilities)
        a = 0;
    for (int16_t& d : character.disciplines)
        d = 0;
    for (int16_t& b : character.backgrounds)
        b = 0;
    for (int16_t& v : character.virtues)
        v = 1;
    character.humanity = 2;
    character.willpower = 1;
    character.blood_pool = static_cast<int16_t>(random_below(10) + 1);
    character.reserved[0] = character.reserved[1] = 0;
    character.primary_attributes = 0;
    character.secondary_attributes = 1;
    character.primary_abilities = 0;
    character.secondary_abilities = 1;
    for (int16_t& p : character.attribute_pools)
        p = 0;
    for (int16_t& p : character.ability_pools)
        p = 0;
    character.discipline_pool = 0;
    character.background_pool = 0;
    character.virtue_pool = 0;
    character.freebie_points = FREEBIE_POINTS;
}
