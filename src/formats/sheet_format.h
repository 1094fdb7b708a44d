// SPDX-License-Identifier: GPL-3.0-or-later
// The character sheet's page: 57 lines of cp437 text in the arrangement of the game's paper
// sheet, the same bytes on the printer, in a file and from noctila-hoja. Text only: no host.
#pragma once

#include <string>

inline constexpr int SHEET_LINES = 57;

struct Character;

// A rating as text: '*' for each point, 'o' for each missing one; on the 10-point scale
// every symbol is followed by a blank.
std::string sheet_dots(int value, int scale);

// The page for `record`, `line_end` ending each line: what write_sheet sends, and what
// noctila-hoja exports.
std::string format_sheet(const Character& record, const char* line_end);
