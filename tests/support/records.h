// SPDX-License-Identifier: GPL-3.0-or-later
// Records for tests of what reads and writes the character's numbers.
#pragma once

#include <cstdint>
#include <string>

#include "model/character.h"

// Every number of the record differs from its neighbours where the ranges allow, so a field
// read from or written to the wrong place shows. The texts and the indices of clan, nature
// and demeanour are left as they were; the reserved values are 0.
void fill_distinct_numbers(Character* c);

// The same texts (up to their ends) and the same numbers.
bool same_record(const Character& a, const Character& b);

// The numbers as a report shows them: "1,2,3".
std::string join(const int16_t* v, int n);
