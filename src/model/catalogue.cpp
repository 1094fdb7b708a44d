// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/catalogue.h"

#include "texts/texts.h"

// Supplies trait labels and clan creation rules as tables read by index, and rolls small random
// numbers. The five tables declared first hold null pointers until load_trait_names copies the
// constant lists into them, so that must run before selector_label is used; reset_character does
// it. Attribute, ability and virtue names are constant and need no loading. Position is meaning
// here: reordering a list changes which trait a stored index names. The random functions share one
// state, which seed_random sets and random_below advances.
const char* nature_names[NATURE_COUNT];
const char* clan_names[CLAN_COUNT];
const char* category_names[CATEGORY_COUNT];
const char* discipline_names[DISCIPLINE_COUNT];
const char* background_names[BACKGROUND_COUNT];

// Three physical, three social and three mental, in the order of CATEGORIES. attribute_locked
// relies on Apariencia being entry 5.
const char* const attribute_names[ATTRIBUTE_COUNT] = {
    tr(TEXT_ATTRIBUTE_FUERZA),     tr(TEXT_ATTRIBUTE_DESTREZA),     tr(TEXT_ATTRIBUTE_RESISTENCIA),
    tr(TEXT_ATTRIBUTE_CARISMA),    tr(TEXT_ATTRIBUTE_MANIPULACION), tr(TEXT_ATTRIBUTE_APARIENCIA),
    tr(TEXT_ATTRIBUTE_PERCEPCION), tr(TEXT_ATTRIBUTE_INTELIGENCIA), tr(TEXT_ATTRIBUTE_ASTUCIA),
};

// Ten talents, ten techniques and ten kinds of knowledge, so the groups begin at 0, 10 and 20.
// Callejeo must stay at 3 for STREETWISE_ABILITY.
const char* const ability_names[ABILITY_COUNT] = {
    tr(TEXT_ABILITY_ACTUAR),         tr(TEXT_ABILITY_ALERTA),
    tr(TEXT_ABILITY_ATLETICAS),      tr(TEXT_ABILITY_CALLEJEO),
    tr(TEXT_ABILITY_ESQUIVAR),       tr(TEXT_ABILITY_EMPATIA),
    tr(TEXT_ABILITY_INTIMIDACION),   tr(TEXT_ABILITY_LIDERAZGO),
    tr(TEXT_ABILITY_PELEA),          tr(TEXT_ABILITY_SUBTERFUGIO),
    tr(TEXT_ABILITY_ARMA_BLANCA),    tr(TEXT_ABILITY_CONDUCIR),
    tr(TEXT_ABILITY_ARMAS_DE_FUEGO), tr(TEXT_ABILITY_ETIQUETA),
    tr(TEXT_ABILITY_MUSICA),         tr(TEXT_ABILITY_REPARACIONES),
    tr(TEXT_ABILITY_SEGURIDAD),      tr(TEXT_ABILITY_SIGILO),
    tr(TEXT_ABILITY_SUPERVIVENCIA),  tr(TEXT_ABILITY_TRATO_CON_ANIMALES),
    tr(TEXT_ABILITY_BUROCRACIA),     tr(TEXT_ABILITY_CIENCIAS),
    tr(TEXT_ABILITY_FINANZAS),       tr(TEXT_ABILITY_INFORMATICA),
    tr(TEXT_ABILITY_INVESTIGACION),  tr(TEXT_ABILITY_LEYES),
    tr(TEXT_ABILITY_LINGUISTICA),    tr(TEXT_ABILITY_MEDICINA),
    tr(TEXT_ABILITY_OCULTISMO),      tr(TEXT_ABILITY_POLITICA),
};

const char* const virtue_names[VIRTUE_COUNT] = {
    tr(TEXT_VIRTUE_CONCIENCIA), tr(TEXT_VIRTUE_AUTO_CONTROL), tr(TEXT_VIRTUE_CORAJE)};

namespace {

const char* const NATURES[NATURE_COUNT] = {
    tr(TEXT_NATURE_ARQUITECTO),     tr(TEXT_NATURE_BIZARRO),
    tr(TEXT_NATURE_BRAVO),          tr(TEXT_NATURE_BUFON),
    tr(TEXT_NATURE_CABALLEROSO),    tr(TEXT_NATURE_CONFORMISTA),
    tr(TEXT_NATURE_CONFABULADOR),   tr(TEXT_NATURE_CONSPIRADOR),
    tr(TEXT_NATURE_DIRECTOR),       tr(TEXT_NATURE_FANATICO),
    tr(TEXT_NATURE_GUARDIAN),       tr(TEXT_NATURE_HURANO),
    tr(TEXT_NATURE_INDIVIDUALISTA), tr(TEXT_NATURE_JUEZ),
    tr(TEXT_NATURE_MARTIR),         tr(TEXT_NATURE_NINO),
    tr(TEXT_NATURE_PERVERTIDO),     tr(TEXT_NATURE_REBELDE),
    tr(TEXT_NATURE_SUPERVIVIENTE),  tr(TEXT_NATURE_TRADICIONALISTA),
    tr(TEXT_NATURE_VISIONARIO),     tr(TEXT_NATURE_VIVIDOR),
};
// The order ties this list to the rows of clan_rules and to CLAN_NOSFERATU (3), CLAN_CAITLIF (7)
// and CLAN_OTHER (8); a clan moved here must move there too.
const char* const CLANS[CLAN_COUNT] = {
    tr(TEXT_CLAN_BRUJAH),    tr(TEXT_CLAN_GANGREL),  tr(TEXT_CLAN_MALKAVIAN),
    tr(TEXT_CLAN_NOSFERATU), tr(TEXT_CLAN_TOREADOR), tr(TEXT_CLAN_TREMERE),
    tr(TEXT_CLAN_VENTRUE),   tr(TEXT_CLAN_CAITLIF),  tr(TEXT_CLAN_OTRO)};
// Attribute groups are 0 to 2 and ability groups 3 to 5, hence the offset in selector_label.
const char* const CATEGORIES[CATEGORY_COUNT] = {
    tr(TEXT_CATEGORY_FISICOS),  tr(TEXT_CATEGORY_SOCIALES), tr(TEXT_CATEGORY_MENTALES),
    tr(TEXT_CATEGORY_TALENTOS), tr(TEXT_CATEGORY_TECNICAS), tr(TEXT_CATEGORY_CONOCIMIENTOS)};
const char* const DISCIPLINES[DISCIPLINE_COUNT] = {
    tr(TEXT_DISCIPLINE_ANIMALISMO), tr(TEXT_DISCIPLINE_AUSPEX),    tr(TEXT_DISCIPLINE_CELERIDAD),
    tr(TEXT_DISCIPLINE_DOMINACION), tr(TEXT_DISCIPLINE_FORTALEZA), tr(TEXT_DISCIPLINE_OFUSCACION),
    tr(TEXT_DISCIPLINE_POTENCIA),   tr(TEXT_DISCIPLINE_PRESENCIA), tr(TEXT_DISCIPLINE_PROTEAN),
    tr(TEXT_DISCIPLINE_TAUMATURGIA)};
// Generación must stay at index 4, where GENERATION_BACKGROUND looks for it; otherwise another
// background would change the generation.
const char* const BACKGROUNDS[BACKGROUND_COUNT] = {
    tr(TEXT_BACKGROUND_ALIADOS), tr(TEXT_BACKGROUND_CONTACTOS),  tr(TEXT_BACKGROUND_CRIADOS),
    tr(TEXT_BACKGROUND_FAMA),    tr(TEXT_BACKGROUND_GENERACION), tr(TEXT_BACKGROUND_INFLUENCIA),
    tr(TEXT_BACKGROUND_MENTOR),  tr(TEXT_BACKGROUND_REBANO),     tr(TEXT_BACKGROUND_RECURSOS),
    tr(TEXT_BACKGROUND_POSICION)};

// Without a seed the sequence starts from 1 and repeats from run to run.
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

// Copies pointers, not text, so running it again at a later reset just writes the same values.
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

// The value is used as an index as it stands, so the caller must keep it within the table: 0 to 2
// for either group kind, 0 to 8 for a clan.
const char* selector_label(int16_t kind, int16_t value) {
    switch (kind) {
        case SELECT_CLAN:
            return clan_names[value];
        case SELECT_NATURE:
            return nature_names[value];
        case SELECT_ATTRIBUTE_GROUP:
            return category_names[value];
        case SELECT_ABILITY_GROUP:
            // Ability group 1 is category 4, Técnicas.
            return category_names[3 + value];
        default:
            return nullptr;
    }
}

void seed_random(uint32_t seed) {
    random_state = seed;
}

// Scales by multiplying: n = 10 with r = 20000 gives 200000 / 32768 = 6, and r = 32767 gives 9, so
// n itself is not reached. The largest product, 32767 * 32767, still fits in 32 bits.
int16_t scale_random(int16_t n, int32_t r) {
    return static_cast<int16_t>((n * r) / 32768);
}

int16_t random_below(int16_t n) {
    // A linear congruential generator; its bits 16..30 give r in 0..32767.
    random_state = random_state * 1103515245u + 12345u;
    // The low bits of such a generator repeat in short cycles, so they are dropped. From state 1
    // the next state is 1103527590, r is 16838 and random_below(10) returns 5.
    int32_t r = static_cast<int32_t>((random_state >> 16) & 0x7FFF);
    return scale_random(n, r);
}
