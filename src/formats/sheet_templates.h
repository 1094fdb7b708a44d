// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// The template of a fixed line of the sheet (1..57), its words from the text catalogue; ""
// for the lines built from pieces (3 to 7 and 33 to 37) and out of range.
std::string sheet_template(int line);

// A trait's name as the sheet's cells give it: the name, a blank and underscores to 18
// characters (a name of 18 has neither), then a blank.
std::string sheet_name_field(const char* name);
