// SPDX-License-Identifier: GPL-3.0-or-later
// Pages described as data: up to 14 controls bound to the record and to pools of points,
// run by one interaction loop.
#pragma once

#include <cstdint>

using ControlKind = int16_t;
inline constexpr ControlKind TEXT_FIELD = 0;
inline constexpr ControlKind BUTTON = 1;
inline constexpr ControlKind SELECTOR = 2;
inline constexpr ControlKind DOT_RATING = 3;

// Modes of a dot rating.
inline constexpr int16_t RATING_PLAIN = 0;
inline constexpr int16_t RATING_ATTRIBUTE = 1;
inline constexpr int16_t RATING_LINKED = 2;

inline constexpr int MAX_CONTROLS = 14;
inline constexpr int LABEL_LENGTH = 24;
// The cp437 character 'Ü': puts one point back into the focused rating's pool.
inline constexpr int16_t KEY_EXTRA_POINT = 154;

struct FormControl {
    int16_t id;
    int16_t x1, y1, x2, y2;
    int16_t label_x, label_y;
    char label[LABEL_LENGTH + 1];
    ControlKind kind;
    int16_t mode;
    int16_t enabled;
    int16_t result;
    char* text;
    int16_t text_x, text_y;
    int16_t max_length;
    int16_t* rating;
    int16_t* pool;
    int16_t pool_x, pool_y;
    int16_t min, max;
    int16_t pool_min, pool_max;
    int16_t table;
    int16_t* value;
};

struct Form {
    FormControl controls[MAX_CONTROLS];
    int16_t current;
    int16_t previous;
    int16_t count;
};

extern Form page_form;

void add_control(Form* form, int slot, int x1, int y1, int x2, int y2, int label_x, int label_y,
                 const char* label, ControlKind kind, int mode, int enabled, int result, char* text,
                 int text_x, int text_y, int max_length, int16_t* rating, int16_t* pool, int pool_x,
                 int pool_y, int min, int max, int pool_min, int pool_max, int table,
                 int16_t* value);
void draw_controls(Form* form, int first, int end);
int16_t run_form(Form* form);
