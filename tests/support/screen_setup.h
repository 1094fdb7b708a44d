// SPDX-License-Identifier: GPL-3.0-or-later
// Sets up the screen the way start-up does, for tests of the toolkit that run inside a
// scenario: graphics on, the fonts installed, a patterned screen and the pointer shown.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Call from a scenario body whose folder holds the game's files.
void prepare_screen();

// A picture file of the built game folder, without its palette (64,000 bytes).
std::vector<uint8_t> game_picture(const std::string& name);
// Its palette (768 bytes).
std::vector<uint8_t> game_palette(const std::string& name);

// The main menu as it must look with `option` (1..4) highlighted.
std::vector<uint8_t> expected_menu(int option);

// How many pixels of the rectangle (inclusive) have `colour`.
int count_in(const std::vector<uint8_t>& pixels, int x1, int y1, int x2, int y2, int colour);
