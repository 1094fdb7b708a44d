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

// Each screen is said as it shows, cutting off the words before. At the start of the run
// (`greeted`) the title is not said: the voice's greeting is being said over it.
void show_credits(bool greeted = false);
// The title picture with its palette, the palette of the whole run.
void show_title();
void show_farewell();
