// SPDX-License-Identifier: GPL-3.0-or-later
// The two palettes: the title picture's, which serves the whole run, and the farewell's.
#pragma once

#include <cstdint>

#include "common/colour_roles.h"

// The fixed roles of the run's palette are the program's own (common/colour_roles.h); the
// painter's own line colour:
inline constexpr int COLOUR_DRAWING = 31;

// Ramps of the run's palette.
inline constexpr int STONE_FIRST = 16, STONE_COUNT = 64;     // cool greys, marble and stone
inline constexpr int BLOOD_FIRST = 80, BLOOD_COUNT = 64;     // black to bright red
inline constexpr int CANDLE_FIRST = 144, CANDLE_COUNT = 64;  // brown, orange, gold, pale
inline constexpr int DUSK_FIRST = 208, DUSK_COUNT = 11;      // violet
inline constexpr int NIGHT_FIRST = 220, NIGHT_COUNT = 30;    // night blue

// 768 bytes, 6-bit components.
void make_run_palette(uint8_t* palette);
void make_farewell_palette(uint8_t* palette);
// Entries the painter may use for picture pixels: every one but the dot and panel roles.
void picture_colours(bool* allowed);
