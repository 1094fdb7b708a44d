// SPDX-License-Identifier: GPL-3.0-or-later
// The timed screens that frame a run: title and credits, and the farewell.
#pragma once

struct CreditLine {
    int y;
    int style;  // 0 the bitmap font, 1 title_font, 2 small_font
    int colour;
    const char* text;  // cp437
};

inline constexpr int CREDIT_LINE_COUNT = 11;
extern const CreditLine CREDIT_LINES[CREDIT_LINE_COUNT];

void show_credits();
// The title picture with its palette, the palette of the whole run.
void show_title();
void show_farewell();
