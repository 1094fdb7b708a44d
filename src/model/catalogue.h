// SPDX-License-Identifier: GPL-3.0-or-later
// The trait catalogue: every name the program shows for a trait, in the record's index
// order, the clans' creation rules, the selectors' name lookup and the random numbers.
#pragma once

#include <cstdint>

inline constexpr int NATURE_COUNT = 22;
inline constexpr int CLAN_COUNT = 9;
inline constexpr int CATEGORY_COUNT = 6;
inline constexpr int DISCIPLINE_COUNT = 10;
inline constexpr int BACKGROUND_COUNT = 10;
inline constexpr int ATTRIBUTE_COUNT = 9;
inline constexpr int ABILITY_COUNT = 30;
inline constexpr int VIRTUE_COUNT = 3;

inline constexpr int CLAN_NOSFERATU = 3;
inline constexpr int CLAN_CAITLIF = 7;
inline constexpr int CLAN_OTHER = 8;

// Filled by load_trait_names (cp437 texts).
extern const char* nature_names[NATURE_COUNT];
extern const char* clan_names[CLAN_COUNT];
extern const char* category_names[CATEGORY_COUNT];
extern const char* discipline_names[DISCIPLINE_COUNT];
extern const char* background_names[BACKGROUND_COUNT];

// Constant label orders.
extern const char* const attribute_names[ATTRIBUTE_COUNT];
extern const char* const ability_names[ABILITY_COUNT];
extern const char* const virtue_names[VIRTUE_COUNT];

struct ClanRule {
    int16_t primary_attributes, secondary_attributes;
    int16_t primary_abilities, secondary_abilities;
    int16_t primaries_locked;
    int16_t disciplines[DISCIPLINE_COUNT];  // 1: may be raised during creation
    int16_t backgrounds[BACKGROUND_COUNT];
};

extern const ClanRule clan_rules[CLAN_COUNT];

inline constexpr int STREETWISE_ABILITY = 3;    // abilities[3] is "Callejeo"
inline constexpr int APPEARANCE_ATTRIBUTE = 5;  // attributes[5] is "Apariencia"
// 1 when the clan may have no dots in the attribute: a Nosferatu's Apariencia stays at 0.
inline bool attribute_locked(int16_t clan, int attribute) {
    return clan == CLAN_NOSFERATU && attribute == APPEARANCE_ATTRIBUTE;
}

enum SelectorKind : int16_t {
    SELECT_CLAN = 1,
    SELECT_NATURE = 2,
    SELECT_ATTRIBUTE_GROUP = 3,
    SELECT_ABILITY_GROUP = 4,
};

void load_trait_names();
// The name of entry `value` of the table `kind` names; nullptr for another kind.
const char* selector_label(int16_t kind, int16_t value);

// Seeds the generator behind random_below, once at start-up.
void seed_random(uint32_t seed);
// A number in 0..n-1 for 1 <= n <= 32767: (n * r) / 32768 with r uniform in 0..32767.
int16_t random_below(int16_t n);
int16_t scale_random(int16_t n, int32_t r);
