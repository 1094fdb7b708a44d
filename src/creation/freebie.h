// SPDX-License-Identifier: GPL-3.0-or-later
// The freebie stage: seven "Puntos Gratuitos" pages on which the points left are spent on
// any trait at a cost per dot, and never below what the character had before.
#pragma once

#include <cstdint>

#include "model/catalogue.h"

struct FreebieMinimums {
    int16_t attributes[ATTRIBUTE_COUNT];
    int16_t abilities[ABILITY_COUNT];
    int16_t disciplines[DISCIPLINE_COUNT];
    int16_t backgrounds[BACKGROUND_COUNT];
    int16_t virtues[VIRTUE_COUNT];
    int16_t humanity, willpower, blood_pool;
};

inline constexpr int FREEBIE_PAGE_COUNT = 7;

void freebie_stage();
