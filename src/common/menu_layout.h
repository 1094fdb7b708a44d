// SPDX-License-Identifier: GPL-3.0-or-later
// Where the main menu's four options stand: shared by the menu and by the artwork that
// paints them, so the pictures always match the mouse areas.
#pragma once

struct MenuOptionLayout {
    int x, y;                                    // where both images are put back
    int source_row;                              // first row of the option's images in "Menu2.pan"
    int mouse_x1, mouse_y1, mouse_x2, mouse_y2;  // the visible label, inclusive
    char hotkey;
};

inline constexpr int MENU_OPTION_COUNT = 4;
inline constexpr int MENU_IMAGE_HEIGHT = 15;
inline constexpr int MENU_PLAIN_X1 = 0, MENU_PLAIN_X2 = 130;            // 131 pixels wide
inline constexpr int MENU_HIGHLIGHT_X1 = 160, MENU_HIGHLIGHT_X2 = 289;  // 130 pixels wide

inline constexpr MenuOptionLayout MENU_LAYOUT[MENU_OPTION_COUNT] = {
    {94, 63, 0, 93, 63, 225, 77, 'C'},
    {94, 83, 15, 129, 82, 188, 93, 'F'},
    {94, 101, 30, 122, 101, 194, 112, 'I'},
    {94, 120, 45, 141, 120, 174, 131, 'S'},
};
