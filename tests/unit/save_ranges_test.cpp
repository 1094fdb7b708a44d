// SPDX-License-Identifier: GPL-3.0-or-later
// The range of each kind of number a save holds, at both ends: a value past either end makes
// the file out of range, and changes nothing in the character already loaded.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "formats/save_file.h"
#include "model/character.h"

// Saves a character with one field set to a chosen number and loads the bytes into a second
// character, comparing the result code with the row's range. A row reaches its field through a
// function, so the same code sets it in the saved record and reads it in the loaded one. The saved
// record starts again from the defaults for every number tried, so a refusal points to that one
// field.
TEST(SaveRanges, EachKindOfNumberIsTakenAtItsEndsAndRefusedPastThem) {
    struct Case {
        const char* name;
        int16_t* (*field)(Character&);
        int low, high;
    } cases[] = {
        {"nature", [](Character& c) { return &c.nature; }, 0, NATURE_COUNT - 1},
        {"generation", [](Character& c) { return &c.generation; }, 8, 13},
        {"clan", [](Character& c) { return &c.clan; }, 0, CLAN_COUNT - 1},
        {"an attribute", [](Character& c) { return &c.attributes[4]; }, 0, TRAIT_MAX},
        {"a virtue", [](Character& c) { return &c.virtues[1]; }, 1, TRAIT_MAX},
        {"humanity", [](Character& c) { return &c.humanity; }, 2, COUNTER_MAX},
        {"willpower", [](Character& c) { return &c.willpower; }, 1, COUNTER_MAX},
        {"a primary group", [](Character& c) { return &c.primary_abilities; }, 0, 2},
        {"the virtue pool", [](Character& c) { return &c.virtue_pool; }, 0, VIRTUE_POINTS},
    };
    for (const Case& c : cases) {
        // Generation, for example, is tried as 7, 8, 13 and 14: the middle two must load, the
        // outer two must not.
        for (int v : {c.low - 1, c.low, c.high, c.high + 1}) {
            Character record;
            character_defaults(&record);
            *c.field(record) = static_cast<int16_t>(v);
            uint8_t bytes[SAVE_FILE_SIZE];
            encode_character(record, "Prueba", bytes);
            Character loaded;
            character_defaults(&loaded);
            // Marks the character already loaded, so a load that overwrote the name before
            // refusing the file would show.
            std::strcpy(loaded.name, "antes");
            bool in_range = v >= c.low && v <= c.high;
            EXPECT_EQ(load_character_bytes(bytes, sizeof bytes, &loaded),
                      in_range ? SAVE_FILE_OK : SAVE_FILE_OUT_OF_RANGE)
                << c.name << " " << v;
            if (in_range) {
                EXPECT_EQ(*c.field(loaded), v) << c.name;
            } else {
                EXPECT_STREQ(loaded.name, "antes") << c.name << " " << v;
            }
        }
    }
}
