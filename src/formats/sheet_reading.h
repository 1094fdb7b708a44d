// SPDX-License-Identifier: GPL-3.0-or-later
// The character for reading aloud or on a braille display: plain cp437 lines, one trait a
// line ("Fuerza: 3 de 5"), the headings as lines of their own, no rules, dots or frames.
// The program says it from the menu; noctila-hoja writes it. Text only: no host.
#pragma once

#include <string>

struct Character;

// The lines for `record`, `line_end` ending each ("\n" for a file, ". " for a voice).
std::string sheet_reading(const Character& record, const char* line_end);
