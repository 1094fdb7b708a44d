// SPDX-License-Identifier: GPL-3.0-or-later
// The one character the program works on, and the flags beside it.
#pragma once

#include <cstdint>

#include "model/catalogue.h"

inline constexpr int16_t GENERATION_BASE = 13;
// The points creation gives to spend: for the primary, secondary and tertiary attribute and
// ability groups, for the disciplines, the backgrounds and the virtues, then the freebies.
inline constexpr int16_t ATTRIBUTE_POINTS[3] = {7, 5, 3};
inline constexpr int16_t ABILITY_POINTS[3] = {13, 9, 5};
inline constexpr int16_t DISCIPLINE_POINTS = 3;
inline constexpr int16_t BACKGROUND_POINTS = 5;
inline constexpr int16_t VIRTUE_POINTS = 7;
inline constexpr int16_t FREEBIE_POINTS = 15;
// The most dots a rating may have: the five of every trait (attributes, abilities,
// disciplines, backgrounds, virtues), the ten of humanity, willpower and the blood pool, and
// the three an ability, a discipline or a background may reach before the freebie points.
inline constexpr int16_t TRAIT_MAX = 5;
inline constexpr int16_t COUNTER_MAX = 10;
inline constexpr int16_t CREATION_TRAIT_MAX = 3;
inline constexpr int GENERATION_BACKGROUND = 4;  // backgrounds[4] is "Generación"
inline constexpr int NAME_LENGTH = 21;           // the four long identity texts
inline constexpr int DATE_LENGTH = 13;           // the three short ones

struct Character {
    char name[NAME_LENGTH + 2];
    char haven[NAME_LENGTH + 2];
    char chronicle[NAME_LENGTH + 2];
    char concept_[NAME_LENGTH + 2];  // "concept" is a keyword of C++20
    char birth_year[DATE_LENGTH + 1];
    char embrace_date[DATE_LENGTH + 1];
    char apparent_age[DATE_LENGTH + 1];
    int16_t nature;
    int16_t demeanor;
    int16_t generation;
    int16_t clan;
    int16_t attributes[ATTRIBUTE_COUNT];
    int16_t abilities[ABILITY_COUNT];
    int16_t disciplines[DISCIPLINE_COUNT];
    int16_t backgrounds[BACKGROUND_COUNT];
    int16_t virtues[VIRTUE_COUNT];
    int16_t humanity;
    int16_t willpower;
    int16_t blood_pool;
    int16_t reserved[2];
    int16_t primary_attributes;
    int16_t secondary_attributes;
    int16_t primary_abilities;
    int16_t secondary_abilities;
    int16_t attribute_pools[3];
    int16_t ability_pools[3];
    int16_t discipline_pool;
    int16_t background_pool;
    int16_t virtue_pool;
    int16_t freebie_points;
};

extern Character character;
extern int16_t character_exists;
extern int16_t editing_existing;
// The character was kept from the identity page before its groups were ranked: it has no
// points to walk over, and its creation goes on from the priorities page. Loading a
// character or resetting the record clears it.
extern int16_t character_unranked;

void reset_character();
// The defaults reset_character gives, into any record.
void character_defaults(Character* record);
// The ratings a new character starts its pages with: attributes and virtues at 1, abilities,
// disciplines and backgrounds at 0, and a blood pool rolled from 1 to 10.
void reset_ratings(Character* record);
// The generation the Generación background gives: 13 minus its dots.
void set_generation_from_background(Character* record);
// The Spanish ordinal of a generation, 8 to 13 ("Decimotercera" for anything else), as the
// identity page and the designed sheet show it.
const char* generation_ordinal(int16_t generation);

// Said wherever something needs a character and there is none.
extern const char* const NO_CHARACTER_MESSAGE;
