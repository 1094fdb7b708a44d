// SPDX-License-Identifier: GPL-3.0-or-later
// What the program draws over its pictures: text, shadowed text, bevelled panels, arrow
// buttons, rating dots and the attribute group headings.
#pragma once

#include <cstdint>

#include "common/rect.h"

inline constexpr int PRINT_AREA = 140;  // print_at formats into this many bytes

int16_t print_at(int x, int y, const char* format, ...) __attribute__((format(printf, 3, 4)));
void shadow_text(int x, int y, const char* text, int colour, int shadow_colour);
void draw_panel(int x1, int y1, int x2, int y2, uint8_t* target);
// Limits drawing to the face of `panel` (inside its bevel), within the limits already set,
// and gives those back for restore_clip: a text read from a file may be wider than the panel
// it is shown on, and nothing of it, nor of a cursor after it, may reach the picture.
Rect clip_to_panel(const Rect& panel);
void restore_clip(const Rect& saved);
void draw_left_arrow_button(int x1, int y1, int x2, int y2);
void draw_right_arrow_button(int x1, int y1, int x2, int y2);
void draw_dots(int x, int y, int filled, int total, int spacing, int filled_colour,
               int empty_colour);
void draw_dot(int x, int y, int spacing, int value, int colour);
// Where the attributes page's three group headings stand.
inline constexpr int ATTRIBUTE_HEADING_X[3] = {114, 112, 112};
inline constexpr int ATTRIBUTE_HEADING_Y[3] = {26, 74, 122};
void highlight_attribute_group(int attribute_index);

// The x that centres `text` when the caller passes -1: (320 - width) / 2, truncated.
int centred_x(int x, const char* text);
