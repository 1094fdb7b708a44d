// SPDX-License-Identifier: GPL-3.0-or-later
// The graphics library's own state, shared by its source files only.
#pragma once

#include <string>

#include "graphics/font_chr.h"

inline constexpr int FIRST_USER_FONT = 11;
inline constexpr int MAX_USER_FONTS = 10;

struct InstalledFont {
    std::string file_name;
    StrokeFont font;
};

struct GraphicsState {
    int result = 0;
    bool started = false;
    int colour = 255;
    int bk_colour = 0;
    int fill_pattern = 1;
    int fill_colour = 255;
    int font = 0;
    int direction = 0;
    int char_size = 1;
    int clip_x1 = 0, clip_y1 = 0, clip_x2 = 319, clip_y2 = 199;  // what drawing may touch
    int user_mult_x = 1, user_div_x = 1, user_mult_y = 1, user_div_y = 1;
    InstalledFont fonts[MAX_USER_FONTS];
    int font_count = 0;
    std::string driver_name;
    int (*driver_detect)() = nullptr;
};

extern GraphicsState graphics_state;
