// SPDX-License-Identifier: GPL-3.0-or-later
// Typing a short text at a fixed place on the screen: characters are added and removed
// at the end only.
#pragma once

#include <cstdint>

#include "toolkit/input.h"

// Edits `buffer` (room for max_length + 1 bytes) drawn at (x, y). Ends on Enter, Esc, Tab,
// Shift+Tab, an arrow key, or a click outside the field (x1, y1)-(x2, y2), and gives that
// KeyCode (MOUSE_CLICK for the click, with mouse_buttons, mouse_x and mouse_y set). The field
// is the panel the text stands on: nothing is drawn outside its face.
KeyCode edit_line(int x, int y, char* buffer, int max_length, int text_colour, int erase_colour,
                  int field_x1, int field_y1, int field_x2, int field_y2);

// 1 while edit_line waits for the player's text: a host with an on-screen keyboard brings it
// up then, and only then.
int line_editor_active();

// 1 for the KeyCodes the editor stores: printable ASCII and é á í ó ú ñ Ñ.
int line_editor_accepts(KeyCode k);
