// SPDX-License-Identifier: GPL-3.0-or-later
// The program's two stroked fonts, made from a Hershey font.
#pragma once

#include <vector>

#include "chr_write.h"
#include "hershey/hershey.h"

// TITLE_FONT_FILE (common/own_files.h): the text of every screen. At size 4 a text drawn at y has
// its capitals on rows y + 3 .. y + 9, lower case from y + 5, accents from y + 2 and descenders
// down to y + 11, so it sits centred on a panel face y + 2 .. y + 11.
FontSpec make_title_font(const std::vector<HersheyGlyph>& roman_simplex);

// SMALL_FONT_FILE: the small lines of the credits, seven rows from accent to descender so
// lines 8 pixels apart never touch.
FontSpec make_small_font(const std::vector<HersheyGlyph>& roman_simplex);
