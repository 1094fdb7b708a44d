// SPDX-License-Identifier: GPL-3.0-or-later
// The trait labels as the printed sheet spells them, in the record's order: the designed
// sheet of noctila-hoja prints these, and they are the text page's (its templates hold
// them as text; the tests hold the two together).
#pragma once

#include "model/catalogue.h"

// cp437. The sheet says "Callejero" where the creation pages say "Callejeo".
extern const char* const sheet_attribute_labels[ATTRIBUTE_COUNT];
extern const char* const sheet_ability_labels[ABILITY_COUNT];
