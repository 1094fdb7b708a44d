// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/records.h"

#include <cstddef>
#include <cstring>
#include <sstream>

// Puts a fixed pattern of small values into a record's numbers, compares two records, and writes a
// row of numbers as text. A test can fill a record, pass it through the code that reads or writes
// it, and compare the two ends. The patterns depend only on the index, so a failure repeats
// exactly.
void fill_distinct_numbers(Character* record) {
    Character& c = *record;
    c.generation = 8;
    for (int i = 0; i < ATTRIBUTE_COUNT; ++i)
        c.attributes[i] = static_cast<int16_t>(i % 6);
    for (int i = 0; i < ABILITY_COUNT; ++i)
        c.abilities[i] = static_cast<int16_t>((i * 7) % 6);
    // Counts down, 5,4,3,2,1,0 and again 5, where the attributes count up, so mixing the two
    // arrays shows.
    for (int i = 0; i < DISCIPLINE_COUNT; ++i)
        c.disciplines[i] = static_cast<int16_t>(5 - i % 6);
    // Starts at 2: 2,3,4,5,0,1 and again 2.
    for (int i = 0; i < BACKGROUND_COUNT; ++i)
        c.backgrounds[i] = static_cast<int16_t>((i + 2) % 6);
    c.virtues[0] = 5;
    c.virtues[1] = 4;
    c.virtues[2] = 3;
    c.humanity = 10;
    c.willpower = 9;
    c.blood_pool = 7;
    c.reserved[0] = 0;
    c.reserved[1] = 0;
    c.primary_attributes = 2;
    c.secondary_attributes = 1;
    c.primary_abilities = 1;
    c.secondary_abilities = 2;
    c.attribute_pools[0] = 7;
    c.attribute_pools[1] = 6;
    c.attribute_pools[2] = 5;
    c.ability_pools[0] = 13;
    c.ability_pools[1] = 12;
    c.ability_pools[2] = 11;
    c.discipline_pool = 3;
    c.background_pool = 4;
    c.virtue_pool = 6;
    // The one negative number here, so a lost sign shows too.
    c.freebie_points = -1;
}

// Texts go through strcmp, so leftover bytes after a terminator do not count. The memcmp runs from
// nature to the end of the struct, any padding included.
bool same_record(const Character& a, const Character& b) {
    return std::strcmp(a.name, b.name) == 0 && std::strcmp(a.haven, b.haven) == 0 &&
           std::strcmp(a.chronicle, b.chronicle) == 0 && std::strcmp(a.concept_, b.concept_) == 0 &&
           std::strcmp(a.birth_year, b.birth_year) == 0 &&
           std::strcmp(a.embrace_date, b.embrace_date) == 0 &&
           std::strcmp(a.apparent_age, b.apparent_age) == 0 &&
           std::memcmp(&a.nature, &b.nature, sizeof(Character) - offsetof(Character, nature)) == 0;
}

// The comma goes before each number but the first, so n = 0 gives "".
std::string join(const int16_t* v, int n) {
    std::ostringstream s;
    for (int i = 0; i < n; ++i)
        s << (i ? "," : "") << v[i];
    return s.str();
}
