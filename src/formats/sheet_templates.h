// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The template of a fixed line of the sheet (1..57), or nullptr for the lines built from
// pieces (3 to 7 and 33 to 37).
const char* sheet_template(int line);
