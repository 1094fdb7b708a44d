// SPDX-License-Identifier: GPL-3.0-or-later
// The character record and the trait catalogue.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "common/cp437.h"
#include "common/text_codec.h"
#include "model/catalogue.h"
#include "model/character.h"

namespace {

// Reads labels through selector_label, which takes a selector kind and a value and looks the name
// up in the trait tables. load_trait_names runs first because those tables are filled at run time.
TEST(Catalogue, SelectorLabels) {
    load_trait_names();
    EXPECT_STREQ(selector_label(SELECT_NATURE, 21), "Vividor");
    EXPECT_STREQ(selector_label(SELECT_ABILITY_GROUP, 0), "Talentos");
    EXPECT_STREQ(selector_label(SELECT_ATTRIBUTE_GROUP, 2), "Mentales");
    EXPECT_STREQ(selector_label(SELECT_CLAN, 8), "Otro");
    // The program keeps its names in code page 437, so an accented literal has to be converted
    // before the byte comparison; plain ASCII names are the same in both encodings.
    EXPECT_STREQ(selector_label(SELECT_ABILITY_GROUP, 1), "Técnicas"_cp437);
    // Kinds 5 and 0 belong to no selector. The lookup answers null for them, so a caller with an
    // unchecked kind must test the result before using it as text.
    EXPECT_EQ(selector_label(5, 0), nullptr);
    EXPECT_EQ(selector_label(0, 0), nullptr);
}

// Spot checks of single positions. The record stores a trait as its index, so moving a name within
// a table would change what an existing index means.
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

// The catalogue's tables as the game has them, in the record's index order.
const std::vector<std::string> NATURES = {
    "Arquitecto",  "Bizarro",      "Bravo",          "Bufón",         "Caballeroso",
    "Conformista", "Confabulador", "Conspirador",    "Director",      "Fanático",
    "Guardián",    "Huraño",       "Individualista", "Juez",          "Mártir",
    "Niño",        "Pervertido",   "Rebelde",        "Superviviente", "Tradicionalista",
    "Visionario",  "Vividor",
};
// The same order numbers the rows of clan_rules: Toreador is row 4 here and there, and the last
// two entries are the ones reached as CLAN_CAITLIF and CLAN_OTHER.
const std::vector<std::string> CLANS = {"Brujah",  "Gangrel", "Malkavian", "Nosferatu", "Toreador",
                                        "Tremere", "Ventrue", "Caitlif",   "Otro"};
// One table serves two selectors: entries 0 to 2 are the attribute groups and 3 to 5 the ability
// groups, so ability group 1 is entry 3 + 1, "Técnicas".
const std::vector<std::string> CATEGORIES = {"Físicos",  "Sociales", "Mentales",
                                             "Talentos", "Técnicas", "Conocimientos"};
// Position here is also position in the ten-flag discipline strings further down: "0101000001" for
// Tremere allows entries 1, 3 and 9, which are Auspex, Dominación and Taumaturgia.
const std::vector<std::string> DISCIPLINES = {"Animalismo", "Auspex",     "Celeridad", "Dominación",
                                              "Fortaleza",  "Ofuscación", "Potencia",  "Presencia",
                                              "Protean",    "Taumaturgia"};
const std::vector<std::string> BACKGROUNDS = {"Aliados",    "Contactos",  "Criados", "Fama",
                                              "Generación", "Influencia", "Mentor",  "Rebaño",
                                              "Recursos",   "Posición"};
const std::vector<std::string> ATTRIBUTES = {"Fuerza",     "Destreza",     "Resistencia",
                                             "Carisma",    "Manipulación", "Apariencia",
                                             "Percepción", "Inteligencia", "Astucia"};
// Thirty names in three runs of ten, following the order of the ability groups: Talentos from 0,
// Técnicas from 10, Conocimientos from 20.
const std::vector<std::string> ABILITIES = {
    "Actuar",       "Alerta",       "Atléticas",      "Callejeo",      "Esquivar",
    "Empatía",      "Intimidación", "Liderazgo",      "Pelea",         "Subterfugio",
    "Arma Blanca",  "Conducir",     "Armas de Fuego", "Etiqueta",      "Música",
    "Reparaciones", "Seguridad",    "Sigilo",         "Supervivencia", "Trato con animales",
    "Burocracia",   "Ciencias",     "Finanzas",       "Informática",   "Investigación",
    "Leyes",        "Lingüística",  "Medicina",       "Ocultismo",     "Política",
};
const std::vector<std::string> VIRTUES = {"Conciencia", "Auto control", "Coraje"};

// The program's table, in UTF-8.
std::vector<std::string> table(const char* const* names, int count) {
    std::vector<std::string> out;
    // A null entry becomes "(none)", since a std::string cannot be built from a null pointer; a
    // gap in a table then shows up as an ordinary mismatch at its index.
    for (int i = 0; i < count; ++i)
        out.push_back(names[i] ? cp437_to_utf8(names[i]) : "(none)");
    return out;
}

TEST(Catalogue, EveryNameTableWhole) {
    load_trait_names();
    // Comparing vectors checks the length as well as the names, so a count constant that no longer
    // agrees with its list fails even if the names they share are equal.
    EXPECT_EQ(table(nature_names, NATURE_COUNT), NATURES);
    EXPECT_EQ(table(clan_names, CLAN_COUNT), CLANS);
    EXPECT_EQ(table(category_names, CATEGORY_COUNT), CATEGORIES);
    EXPECT_EQ(table(discipline_names, DISCIPLINE_COUNT), DISCIPLINES);
    EXPECT_EQ(table(background_names, BACKGROUND_COUNT), BACKGROUNDS);
    EXPECT_EQ(table(attribute_names, ATTRIBUTE_COUNT), ATTRIBUTES);
    EXPECT_EQ(table(ability_names, ABILITY_COUNT), ABILITIES);
    EXPECT_EQ(table(virtue_names, VIRTUE_COUNT), VIRTUES);
    // And every selector's lookup reads the same tables.
    struct Kind {
        int16_t kind;
        const std::vector<std::string>* names;
        // Where the selector's value 0 sits in the list, and how many values it has. Only the
        // ability groups start past 0, because they share the category list.
        size_t first, count;
    } kinds[] = {{SELECT_CLAN, &CLANS, 0, 9},
                 {SELECT_NATURE, &NATURES, 0, 22},
                 {SELECT_ATTRIBUTE_GROUP, &CATEGORIES, 0, 3},
                 {SELECT_ABILITY_GROUP, &CATEGORIES, 3, 3}};
    for (const Kind& k : kinds) {
        for (size_t v = 0; v < k.count; ++v) {
            const char* label = selector_label(k.kind, static_cast<int16_t>(v));
            // Stops the test on null, before the conversion on the next line would read through
            // the pointer.
            ASSERT_NE(label, nullptr) << k.kind << " " << v;
            EXPECT_EQ(cp437_to_utf8(label), (*k.names)[k.first + v]) << k.kind << " " << v;
        }
    }
}

TEST(Catalogue, ClanRules) {
    // Brujah: Celeridad, Potencia, Presencia; Aliados, Contactos, Generación, Rebaño.
    const ClanRule& brujah = clan_rules[0];
    EXPECT_EQ(brujah.primary_abilities, 1);
    EXPECT_EQ(brujah.primaries_locked, 1);
    // The ones stand at indexes 2, 6 and 7 of the discipline table.
    int allowed[10] = {0, 0, 1, 0, 0, 0, 1, 1, 0, 0};
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(brujah.disciplines[i], allowed[i]) << i;
    // Generación is the single background closed to Caitlif; the other nine are open, as the full
    // table in the next test shows.
    EXPECT_EQ(clan_rules[CLAN_CAITLIF].backgrounds[GENERATION_BACKGROUND], 0);
    EXPECT_EQ(clan_rules[CLAN_CAITLIF].primaries_locked, 0);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(clan_rules[CLAN_OTHER].backgrounds[i], 1);
    EXPECT_EQ(clan_rules[4].secondary_attributes, 2);  // Toreador 1 / 2
}

TEST(Catalogue, EveryClansRulesWhole) {
    // Presets (primary / secondary attributes, then abilities), whether the primaries are
    // locked, and the disciplines and backgrounds allowed during creation, by index.
    struct Rule {
        // In each pair the first number is the primary group and the second the secondary, counted
        // from 0 within the three attribute or ability groups. Toreador's {1, 2} attributes are
        // Sociales, then Mentales.
        int attributes[2], abilities[2], locked;
        const char* disciplines;
        const char* backgrounds;
    } rules[CLAN_COUNT] = {
        {{0, 1}, {1, 0}, 1, "0010001100", "1100100100"},  // Brujah
        {{0, 1}, {0, 1}, 1, "1000100010", "1000101000"},  // Gangrel
        {{2, 0}, {0, 1}, 1, "0101010000", "1111111111"},  // Malkavian
        {{0, 1}, {0, 1}, 1, "1000011000", "1111111111"},  // Nosferatu
        {{1, 2}, {1, 2}, 1, "0110000100", "0011100010"},  // Toreador
        {{2, 1}, {2, 1}, 1, "0101000001", "0000101000"},  // Tremere
        {{2, 1}, {2, 0}, 1, "0001100100", "0000110010"},  // Ventrue
        {{0, 1}, {0, 1}, 0, "1111111111", "1111011111"},  // Caitlif
        {{0, 1}, {0, 1}, 0, "1111111111", "1111111111"},  // Otro
    };
    // Joins ten flags into one string so that a failure prints the whole row. A flag other than 0
    // or 1 gives some other character and so cannot match.
    auto flags = [](const int16_t* v) {
        std::string s;
        for (int i = 0; i < 10; ++i)
            s += static_cast<char>('0' + v[i]);
        return s;
    };
    for (int c = 0; c < CLAN_COUNT; ++c) {
        const ClanRule& got = clan_rules[c];
        const Rule& want = rules[c];
        EXPECT_EQ(got.primary_attributes, want.attributes[0]) << "clan " << c;
        EXPECT_EQ(got.secondary_attributes, want.attributes[1]) << "clan " << c;
        EXPECT_EQ(got.primary_abilities, want.abilities[0]) << "clan " << c;
        EXPECT_EQ(got.secondary_abilities, want.abilities[1]) << "clan " << c;
        EXPECT_EQ(got.primaries_locked, want.locked) << "clan " << c;
        EXPECT_EQ(flags(got.disciplines), want.disciplines) << "clan " << c;
        EXPECT_EQ(flags(got.backgrounds), want.backgrounds) << "clan " << c;
    }
}

// The results fit limit * raw / 32768, rounded down: 10 * 16384 / 32768 is 5, and 10 * 32767 /
// 32768 is 9.99, giving 9. Dividing by 32767 instead would let the top raw value return the limit
// itself. The 32767 by 32767 case has a product far beyond 16 bits, so the multiplication needs a
// wider type.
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
    // Every value was already held to 0 to 9, so ten distinct ones mean that each occurred.
    EXPECT_EQ(seen.size(), 10u);
}

TEST(Character, ResetGivesTheDefaults) {
    // The shared record is dirtied first, with a text, a raised attribute and a negative balance,
    // so that the defaults found below must come from the reset.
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
    // The blood pool is drawn at random, so only its range can be checked here.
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
        // Takes a copy, because the next reset overwrites the one global record.
        Character first = character;
        reset_character();
        // Two draws out of ten values can agree by chance, so the difference has to appear in only
        // one of the twenty rounds.
        blood_differed = blood_differed || first.blood_pool != character.blood_pool;
        // Evens out the one field allowed to differ, so that the raw comparison below covers all
        // the others.
        first.blood_pool = character.blood_pool;
        // Compare the significant bytes: the texts up to their ends, then every number.
        EXPECT_STREQ(first.name, character.name);
        // Compares everything from nature to the end of the record as bytes, which relies on the
        // field order in Character: a text placed after nature would also have the bytes behind
        // its terminator compared.
        EXPECT_EQ(std::memcmp(&first.nature, &character.nature,
                              sizeof(Character) - offsetof(Character, nature)),
                  0);
    }
    EXPECT_TRUE(blood_differed);
}

TEST(Character, TheBloodPoolRunsFromOneToTen) {
    // Over a few seeds a reset gives every value from 1 to 10, the ends included.
    std::set<int> seen;
    // Reseeding before every reset samples the draw that follows a fresh seed, not one long
    // sequence.
    for (uint32_t seed = 1; seed <= 200; ++seed) {
        seed_random(seed);
        reset_character();
        seen.insert(character.blood_pool);
    }
    // Equality of the sets rules out a 0 or an 11 as well as a missing value.
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

}  // namespace
