// SPDX-License-Identifier: GPL-3.0-or-later
// The trait labels as the printed sheet spells them, in the record's order: the text page's
// rows and the designed sheet of noctila-hoja both print these.
#pragma once

#include "model/catalogue.h"

// cp437. The sheet says "Callejero" where the creation pages say "Callejeo".
extern const char* const sheet_attribute_labels[ATTRIBUTE_COUNT];
extern const char* const sheet_ability_labels[ABILITY_COUNT];
