// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/catalogue.h"

#include "common/cp437.h"

// Turns the small integers kept in a character record into display names, and supplies the
// program's random numbers. The five tables here hold null pointers until load_trait_names copies
// the private lists into them, so that call must come before selector_label or any direct lookup.
// The attribute, ability and virtue names are constant and need no loading. The generator keeps a
// single state shared by all callers, so each draw changes what the next caller gets.
const char* nature_names[NATURE_COUNT];
const char* clan_names[CLAN_COUNT];
const char* category_names[CATEGORY_COUNT];
const char* discipline_names[DISCIPLINE_COUNT];
const char* background_names[BACKGROUND_COUNT];

const char* const attribute_names[ATTRIBUTE_COUNT] = {
    "Fuerza",     "Destreza",         "Resistencia",  "Carisma", "Manipulación"_cp437,
    "Apariencia", "Percepción"_cp437, "Inteligencia", "Astucia",
};

// The position is the index into a record's abilities, so reordering breaks STREETWISE_ABILITY,
// which expects "Callejeo" at 3, and changes what existing records mean. Only accented names need
// the cp437 suffix, as plain ASCII has the same bytes in both encodings.
const char* const ability_names[ABILITY_COUNT] = {
    "Actuar",
    "Alerta",
    "Atléticas"_cp437,
    "Callejeo",
    "Esquivar",
    "Empatía"_cp437,
    "Intimidación"_cp437,
    "Liderazgo",
    "Pelea",
    "Subterfugio",
    "Arma Blanca",
    "Conducir",
    "Armas de Fuego",
    "Etiqueta",
    "Música"_cp437,
    "Reparaciones",
    "Seguridad",
    "Sigilo",
    "Supervivencia",
    "Trato con animales",
    "Burocracia",
    "Ciencias",
    "Finanzas",
    "Informática"_cp437,
    "Investigación"_cp437,
    "Leyes",
    "Lingüística"_cp437,
    "Medicina",
    "Ocultismo",
    "Política"_cp437,
};

const char* const virtue_names[VIRTUE_COUNT] = {"Conciencia", "Auto control", "Coraje"};

namespace {

const char* const NATURES[NATURE_COUNT] = {
    "Arquitecto",     "Bizarro",      "Bravo",          "Bufón"_cp437,   "Caballeroso",
    "Conformista",    "Confabulador", "Conspirador",    "Director",      "Fanático"_cp437,
    "Guardián"_cp437, "Huraño"_cp437, "Individualista", "Juez",          "Mártir"_cp437,
    "Niño"_cp437,     "Pervertido",   "Rebelde",        "Superviviente", "Tradicionalista",
    "Visionario",     "Vividor",
};
// The order must match the rows of clan_rules and the CLAN_ constants: Nosferatu at 3, Caitlif at
// 7, Otro at 8.
const char* const CLANS[CLAN_COUNT] = {"Brujah",  "Gangrel", "Malkavian", "Nosferatu", "Toreador",
                                       "Tremere", "Ventrue", "Caitlif",   "Otro"};
// Two runs of three: attribute groups at 0 to 2, ability groups at 3 to 5. selector_label relies
// on this split.
const char* const CATEGORIES[CATEGORY_COUNT] = {"Físicos"_cp437, "Sociales",       "Mentales",
                                                "Talentos",      "Técnicas"_cp437, "Conocimientos"};
const char* const DISCIPLINES[DISCIPLINE_COUNT] = {
    "Animalismo",       "Auspex",   "Celeridad", "Dominación"_cp437, "Fortaleza",
    "Ofuscación"_cp437, "Potencia", "Presencia", "Protean",          "Taumaturgia"};
// "Generación" must stay at 4, where GENERATION_BACKGROUND looks for the dots that lower a
// character's generation.
const char* const BACKGROUNDS[BACKGROUND_COUNT] = {
    "Aliados",    "Contactos", "Criados",      "Fama",     "Generación"_cp437,
    "Influencia", "Mentor",    "Rebaño"_cp437, "Recursos", "Posición"_cp437};

// Until seed_random is called the state is 1, so the sequence is the same on every run.
uint32_t random_state = 1;

}  // namespace

// Discipline order: Animalismo, Auspex, Celeridad, Dominación, Fortaleza, Ofuscación,
// Potencia, Presencia, Protean, Taumaturgia. Background order: Aliados, Contactos, Criados,
// Fama, Generación, Influencia, Mentor, Rebaño, Recursos, Posición.
const ClanRule clan_rules[CLAN_COUNT] = {
    {0, 1, 1, 0, 1, {0, 0, 1, 0, 0, 0, 1, 1, 0, 0}, {1, 1, 0, 0, 1, 0, 0, 1, 0, 0}},  // Brujah
    {0, 1, 0, 1, 1, {1, 0, 0, 0, 1, 0, 0, 0, 1, 0}, {1, 0, 0, 0, 1, 0, 1, 0, 0, 0}},  // Gangrel
    {2, 0, 0, 1, 1, {0, 1, 0, 1, 0, 1, 0, 0, 0, 0}, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},  // Malkavian
    {0, 1, 0, 1, 1, {1, 0, 0, 0, 0, 1, 1, 0, 0, 0}, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},  // Nosferatu
    {1, 2, 1, 2, 1, {0, 1, 1, 0, 0, 0, 0, 1, 0, 0}, {0, 0, 1, 1, 1, 0, 0, 0, 1, 0}},  // Toreador
    {2, 1, 2, 1, 1, {0, 1, 0, 1, 0, 0, 0, 0, 0, 1}, {0, 0, 0, 0, 1, 0, 1, 0, 0, 0}},  // Tremere
    {2, 1, 2, 0, 1, {0, 0, 0, 1, 1, 0, 0, 1, 0, 0}, {0, 0, 0, 0, 1, 1, 0, 0, 1, 0}},  // Ventrue
    {0, 1, 0, 1, 0, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 0, 1, 1, 1, 1, 1}},  // Caitlif
    {0, 1, 0, 1, 0, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},  // Otro
};

// Copies pointers to string literals, not text, so nothing has to be freed and calling it again is
// harmless.
void load_trait_names() {
    for (int i = 0; i < NATURE_COUNT; ++i)
        nature_names[i] = NATURES[i];
    for (int i = 0; i < CLAN_COUNT; ++i)
        clan_names[i] = CLANS[i];
    for (int i = 0; i < CATEGORY_COUNT; ++i)
        category_names[i] = CATEGORIES[i];
    for (int i = 0; i < DISCIPLINE_COUNT; ++i)
        discipline_names[i] = DISCIPLINES[i];
    for (int i = 0; i < BACKGROUND_COUNT; ++i)
        background_names[i] = BACKGROUNDS[i];
}

// The value is not range-checked: the caller must keep it within the table that the kind selects,
// and within 0 to 2 for the two group kinds.
const char* selector_label(int16_t kind, int16_t value) {
    switch (kind) {
        case SELECT_CLAN:
            return clan_names[value];
        case SELECT_NATURE:
            return nature_names[value];
        case SELECT_ATTRIBUTE_GROUP:
            return category_names[value];
        case SELECT_ABILITY_GROUP:
            // Ability groups are numbered from 0 in the record but follow the attribute groups in
            // the table, so value 1 reads entry 4, "Técnicas".
            return category_names[3 + value];
        default:
            return nullptr;
    }
}

void seed_random(uint32_t seed) {
    random_state = seed;
}

int16_t scale_random(int16_t n, int32_t r) {
    // The product is formed in 32 bits and peaks at 32767 * 32767, which still fits. Dividing by
    // 32768 keeps the result below n: for n = 10, the largest r gives 327670 / 32768 = 9.
    return static_cast<int16_t>((n * r) / 32768);
}

int16_t random_below(int16_t n) {
    // A linear congruential generator; its bits 16..30 give r in 0..32767.
    random_state = random_state * 1103515245u + 12345u;
    // The unsigned state wraps modulo 2^32 by definition. From state 1 the next is 1103527590,
    // whose bits 16 to 30 give r = 16838, so random_below(10) returns 5.
    int32_t r = static_cast<int32_t>((random_state >> 16) & 0x7FFF);
    return scale_random(n, r);
}
