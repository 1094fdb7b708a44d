// The character record and the trait catalogue.
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "common/cp437.h"
#include "model/catalogue.h"
#include "model/character.h"

namespace {

TEST(Catalogue, SelectorLabels) {
    load_trait_names();
    EXPECT_STREQ(selector_label(SELECT_NATURE, 21), "Vividor");
    EXPECT_STREQ(selector_label(SELECT_ABILITY_GROUP, 0), "Talentos");
    EXPECT_STREQ(selector_label(SELECT_ATTRIBUTE_GROUP, 2), "Mentales");
    EXPECT_STREQ(selector_label(SELECT_CLAN, 8), "Otro");
    EXPECT_STREQ(selector_label(SELECT_ABILITY_GROUP, 1), "Técnicas"_cp437);
    EXPECT_EQ(selector_label(5, 0), nullptr);
    EXPECT_EQ(selector_label(0, 0), nullptr);
}

TEST(Catalogue, NamesInTheRecordsIndexOrder) {
    load_trait_names();
    EXPECT_STREQ(nature_names[11], "Huraño"_cp437);
    EXPECT_STREQ(clan_names[7], "Caitlif");
    EXPECT_STREQ(discipline_names[9], "Taumaturgia");
    EXPECT_STREQ(background_names[4], "Generación"_cp437);
    EXPECT_STREQ(attribute_names[5], "Apariencia");
    EXPECT_STREQ(ability_names[19], "Trato con animales");
    EXPECT_STREQ(ability_names[26], "Lingüística"_cp437);
    EXPECT_STREQ(virtue_names[1], "Auto control");
}

TEST(Catalogue, ClanRules) {
    // Brujah: Celeridad, Potencia, Presencia; Aliados, Contactos, Generación, Rebaño.
    const ClanRule& brujah = clan_rules[0];
    EXPECT_EQ(brujah.primary_abilities, 1);
    EXPECT_EQ(brujah.primaries_locked, 1);
    int allowed[10] = {0, 0, 1, 0, 0, 0, 1, 1, 0, 0};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(brujah.disciplines[i], allowed[i]) << i;
    EXPECT_EQ(clan_rules[CLAN_CAITLIF].backgrounds[GENERATION_BACKGROUND], 0);
    EXPECT_EQ(clan_rules[CLAN_CAITLIF].primaries_locked, 0);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(clan_rules[CLAN_OTHER].backgrounds[i], 1);
    EXPECT_EQ(clan_rules[4].secondary_attributes, 2);  // Toreador 1 / 2
}

TEST(Catalogue, RandomBelowFormula) {
    EXPECT_EQ(scale_random(10, 0), 0);
    EXPECT_EQ(scale_random(10, 32767), 9);
    EXPECT_EQ(scale_random(10, 16384), 5);
    EXPECT_EQ(scale_random(32767, 32767), 32766);
    seed_random(1234);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = random_below(10);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 10);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 10u);
}

TEST(Character, ResetGivesTheDefaults) {
    std::strcpy(character.name, "Viejo nombre muy largo");
    character.attributes[3] = 5;
    character.freebie_points = -3;
    reset_character();
    EXPECT_STREQ(character.name, "");
    EXPECT_STREQ(character.apparent_age, "");
    EXPECT_EQ(character.generation, 13);
    for (int16_t a : character.attributes)
        EXPECT_EQ(a, 1);
    for (int16_t a : character.abilities)
        EXPECT_EQ(a, 0);
    for (int16_t v : character.virtues)
        EXPECT_EQ(v, 1);
    EXPECT_EQ(character.humanity, 2);
    EXPECT_EQ(character.willpower, 1);
    EXPECT_GE(character.blood_pool, 1);
    EXPECT_LE(character.blood_pool, 10);
    EXPECT_EQ(character.secondary_attributes, 1);
    EXPECT_EQ(character.secondary_abilities, 1);
    EXPECT_EQ(character.freebie_points, 15);
    EXPECT_STREQ(nature_names[0], "Arquitecto");  // the reset fills the name tables
}

TEST(Character, TwoResetsDifferOnlyInTheBloodPool) {
    seed_random(99);
    bool blood_differed = false;
    for (int i = 0; i < 20; ++i) {
        reset_character();
        Character first = character;
        reset_character();
        blood_differed = blood_differed || first.blood_pool != character.blood_pool;
        first.blood_pool = character.blood_pool;
        // Compare the significant bytes: the texts up to their ends, then every number.
        EXPECT_STREQ(first.name, character.name);
        EXPECT_EQ(std::memcmp(&first.nature, &character.nature,
                              sizeof(Character) - offsetof(Character, nature)),
                  0);
    }
    EXPECT_TRUE(blood_differed);
}

}  // namespace
