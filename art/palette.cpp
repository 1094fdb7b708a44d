// SPDX-License-Identifier: GPL-3.0-or-later
#include "palette.h"

#include <cmath>

namespace {

struct Stop {
    float at;  // 0..1 along the ramp
    float r, g, b;
};

void ramp(uint8_t* palette, int first, int count, const Stop* stops, int n) {
    for (int i = 0; i < count; ++i) {
        float t = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0;
        int k = 0;
        while (k + 1 < n - 1 && t > stops[k + 1].at)
            ++k;
        const Stop& a = stops[k];
        const Stop& b = stops[k + 1];
        float u = b.at > a.at ? (t - a.at) / (b.at - a.at) : 0;
        if (u < 0) u = 0;
        if (u > 1) u = 1;
        uint8_t* e = palette + (first + i) * 3;
        e[0] = static_cast<uint8_t>(std::lround(a.r + (b.r - a.r) * u));
        e[1] = static_cast<uint8_t>(std::lround(a.g + (b.g - a.g) * u));
        e[2] = static_cast<uint8_t>(std::lround(a.b + (b.b - a.b) * u));
    }
}

void set(uint8_t* palette, int index, int r, int g, int b) {
    palette[index * 3] = static_cast<uint8_t>(r);
    palette[index * 3 + 1] = static_cast<uint8_t>(g);
    palette[index * 3 + 2] = static_cast<uint8_t>(b);
}

}  // namespace

void make_run_palette(uint8_t* p) {
    for (int i = 0; i < 768; ++i)
        p[i] = 0;
    // 1..14: the sixteen classic colours, for anything drawn with them.
    const int basic[16][3] = {{0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},
                              {42, 0, 0},   {42, 0, 42},  {42, 21, 0},  {42, 42, 42},
                              {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
                              {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};
    for (int i = 0; i < 16; ++i)
        set(p, i, basic[i][0], basic[i][1], basic[i][2]);
    // Text is white: typed on a panel face it needs every bit of contrast there is.
    set(p, COLOUR_TEXT, 63, 63, 63);

    const Stop stone[] = {{0, 1, 1, 2}, {0.35f, 14, 14, 17}, {0.7f, 34, 34, 38}, {1, 60, 60, 61}};
    ramp(p, STONE_FIRST, STONE_COUNT, stone, 4);
    const Stop blood[] = {{0, 2, 0, 0}, {0.4f, 30, 1, 2}, {0.75f, 54, 8, 6}, {1, 63, 34, 28}};
    ramp(p, BLOOD_FIRST, BLOOD_COUNT, blood, 4);
    const Stop candle[] = {
        {0, 3, 1, 0}, {0.3f, 24, 11, 3}, {0.6f, 52, 28, 6}, {0.85f, 63, 50, 20}, {1, 63, 62, 48}};
    ramp(p, CANDLE_FIRST, CANDLE_COUNT, candle, 5);
    const Stop dusk[] = {{0, 8, 3, 12}, {1, 34, 16, 34}};
    ramp(p, DUSK_FIRST, DUSK_COUNT, dusk, 2);
    const Stop night[] = {{0, 0, 0, 4}, {0.6f, 6, 8, 22}, {1, 20, 26, 44}};
    ramp(p, NIGHT_FIRST, NIGHT_COUNT, night, 3);

    set(p, COLOUR_EMPTY_DOT, 27, 26, 29);
    set(p, COLOUR_EARLIER_DOT, 50, 10, 10);  // crimson
    // The panel face carries dark value text and white typed text alike: a parchment
    // just dark enough for white at 4.5:1, with the values in near black at 4.5:1 too and
    // the disabled ones a dim brown still at 3:1.
    set(p, COLOUR_DISABLED_VALUE, 14, 9, 5);
    set(p, COLOUR_DARK_EDGE, 1, 1, 1);
    set(p, COLOUR_PANEL_FACE, 32, 29, 23);  // old parchment
    set(p, COLOUR_LIGHT_EDGE, 46, 43, 38);  // also the disabled labels: grey beside white
    set(p, COLOUR_HIGHLIGHT, 63, 55, 20);   // candle gold, light enough to read on a panel
}

void make_farewell_palette(uint8_t* p) {
    for (int i = 0; i < 768; ++i)
        p[i] = 0;
    const Stop blood[] = {{0, 0, 0, 0}, {0.45f, 28, 1, 3}, {0.8f, 56, 10, 6}, {1, 63, 36, 20}};
    ramp(p, 0, 112, blood, 4);
    const Stop gold[] = {{0, 6, 3, 0}, {0.5f, 44, 24, 4}, {0.85f, 63, 50, 18}, {1, 63, 63, 52}};
    ramp(p, 112, 64, gold, 4);
    const Stop violet[] = {{0, 2, 0, 4}, {0.6f, 16, 4, 18}, {1, 36, 18, 34}};
    ramp(p, 176, 48, violet, 3);
    const Stop grey[] = {{0, 0, 0, 0}, {1, 58, 56, 56}};
    ramp(p, 224, 32, grey, 2);
}

void picture_colours(bool* allowed) {
    for (int i = 0; i < 256; ++i)
        allowed[i] = true;
    allowed[COLOUR_EMPTY_DOT] = false;
    for (int i = COLOUR_EARLIER_DOT; i <= COLOUR_HIGHLIGHT; ++i)
        allowed[i] = false;
    for (int i = 1; i < 15; ++i)
        allowed[i] = false;  // keep the classic colours out of the art
}
