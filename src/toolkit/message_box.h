// SPDX-License-Identifier: GPL-3.0-or-later
// The two modal boxes: a message with "Ok" and a question with "Si" and "No". Both put
// back exactly the pixels they covered.
#pragma once

#include <cstdint>

struct BoxGeometry {
    int left;  // where the message starts
    int x1, y1, x2, y2;
};

// The box for `message`, cut to the screen when the message is wider than it.
BoxGeometry box_geometry(const char* message);
void show_message(const char* message);
// 'S' (yes), 'N' (no) or 'X' (cancelled).
char ask_yes_no(const char* question);
