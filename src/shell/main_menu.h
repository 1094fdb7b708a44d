// SPDX-License-Identifier: GPL-3.0-or-later
// The program's spine: start-up checks, graphics, the main menu and its actions.
#pragma once

#include <cstdint>

#include "common/own_files.h"

struct MenuOption {
    int16_t x;
    int16_t y;
    uint8_t* plain_image;
    uint8_t* highlighted_image;
};

extern int16_t title_font;
extern int16_t small_font;
extern MenuOption menu_options[4];

// Start-up up to the title: the checks, graphics, fonts and the menu images.
// 1 when the player asked for speech on the command line; start_up hands it to the host,
// which may also switch speech on by itself.
extern int16_t speech_asked;
void start_up();
[[noreturn]] void main_menu();
