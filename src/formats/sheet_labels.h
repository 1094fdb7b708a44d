// SPDX-License-Identifier: GPL-3.0-or-later
// The trait labels as the printed sheet spells them, in the record's order: the text page's
// rows and the designed sheet of noctila-hoja are built from these. They are the
// catalogue's names but one.
#pragma once

#include "model/catalogue.h"

// The catalogue's ability names, cp437, with "Callejero" where the creation pages say
// "Callejeo"; the attributes the sheet prints as `attribute_names` has them.
const char* const* sheet_ability_labels();
