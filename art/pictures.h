// SPDX-License-Identifier: GPL-3.0-or-later
// The five PAN pictures: (file name, 64,768 bytes) in the order the program checks them.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

int make_pictures(std::vector<std::pair<std::string, std::string>>* out);

// The program's icon: 64x64 pixels at the top left of a 320x200 picture in the run's palette.
std::vector<uint8_t> paint_icon();
