// SPDX-License-Identifier: GPL-3.0-or-later
// Pages described as data: up to 14 controls bound to the record and to pools of points,
// run by one interaction loop.
#pragma once

#include <cstdint>

#include "common/rect.h"
#include "model/catalogue.h"

using ControlKind = int16_t;
inline constexpr ControlKind TEXT_FIELD = 0;
inline constexpr ControlKind BUTTON = 1;
inline constexpr ControlKind SELECTOR = 2;
inline constexpr ControlKind DOT_RATING = 3;

// Modes of a dot rating.
inline constexpr int16_t RATING_PLAIN = 0;
inline constexpr int16_t RATING_ATTRIBUTE = 1;  // focusing it lights its attribute group
inline constexpr int16_t RATING_LINKED = 2;     // every step also moves a linked counter

// What run_form ends with: a page's "Aceptar" gives FORM_ACCEPT and its "Cancelar", like Esc,
// FORM_CANCEL; a page names any other result of its buttons and fields itself.
inline constexpr int16_t FORM_ACCEPT = 0;
inline constexpr int16_t FORM_CANCEL = 1;

inline constexpr int MAX_CONTROLS = 14;
// How far apart a rating's dot places stand, and those of its pool's row.
inline constexpr int16_t DOT_SPACING = 6;
inline constexpr int LABEL_LENGTH = 24;
// The cp437 character 'Ü': puts one point back into the focused rating's pool.
inline constexpr int16_t KEY_EXTRA_POINT = 154;

// A row of dot places drawn with draw_dots: its first place, how many, how far apart.
struct DotRow {
    int16_t x, y;
    int16_t places;
    int16_t spacing;
};

// A counter of the page that a linked rating moves with every step; its row, which the page
// drew, is drawn again whole after each step.
struct LinkedCounter {
    int16_t* value;
    // What a raise adds to the counter and a lowering takes back: 1 when the counter follows
    // the rating, minus the price of a dot when the dots are bought with it.
    int16_t step;
    DotRow row;
};

// One slot of a form. Every field means one thing; the fields a kind does not use are 0 and
// its references null.
struct FormControl {
    int16_t id;  // the slot's own index
    // The area that takes the clicks, edges included; the panel of a text field or a button.
    int16_t x1, y1, x2, y2;
    int16_t label_x, label_y;
    char label[LABEL_LENGTH + 1];
    ControlKind kind;
    int16_t enabled;  // 0: drawn in the disabled colours and passed by the focus
    // Where the value is shown: a field's text, a selector's name, a rating's dot row.
    int16_t value_x, value_y;
    // Text field.
    char* text;
    int16_t max_length;    // characters that may be typed; the buffer holds one more
    int16_t enter_result;  // what Enter in the field ends the form with; 0: Enter moves on
    // Button: what activating it ends the form with.
    int16_t result;
    // Selector and dot rating: the integer stepped, and the bounds it is kept within.
    int16_t* value;
    int16_t min, max;
    // Selector: the table that names its values.
    SelectorKind names;
    // Dot rating.
    int16_t places;  // its dot places; ten stand under a ten-place scale text, others five
    int16_t mode;
    int16_t earlier_dots;  // 1: the dots it has when drawn are those owned before
    int16_t* pool;         // where a raise takes its point from and a lowering gives it back
    int16_t pool_x, pool_y;
    int16_t pool_min, pool_max;  // the bounds the pool is kept within
    int16_t pool_places;         // the places of the pool's row, drawn again when it grows
    LinkedCounter counter;       // RATING_LINKED
};

inline constexpr int MAX_NAMED_POOLS = 4;

// What a form says of itself, beside its controls: the page's name, and the names its pools
// are said with (forms/form_speech.h fills them).
struct FormWords {
    const char* page_name;
    const char* page_part;
    bool opening;  // the next run_form opens the page
    const int16_t* pools[MAX_NAMED_POOLS];
    const char* pool_names[MAX_NAMED_POOLS];
    int pool_count;
};

struct Form {
    FormControl controls[MAX_CONTROLS];
    int16_t current;
    int16_t previous;
    int16_t count;
    FormWords words;
};

extern Form page_form;

// What a page gives add_control for each kind of control, written with designated
// initialisers. The area is the control's rectangle; the label stands at (label_x, label_y)
// and is copied, cut at LABEL_LENGTH characters.

struct TextFieldControl {
    Rect area;
    int label_x, label_y;
    const char* label;
    char* text;  // edited in place
    int text_x, text_y;
    int max_length;
    int enter_result = 0;
    bool enabled = true;
};

struct ButtonControl {
    Rect area;
    int label_x, label_y;
    const char* label;
    int result;
    bool enabled = true;
};

struct SelectorControl {
    Rect area;  // both arrows and the name's panel between them
    int label_x, label_y;
    const char* label;
    SelectorKind names;
    int16_t* index;
    int first, last;  // stepping past one end comes back at the other
    int name_x, name_y;
    bool enabled = true;
};

struct RatingControl {
    Rect area;
    int label_x, label_y;
    const char* label;
    int16_t* rating;
    int min, max;
    int places;          // the dot places drawn (10 takes the ten-place scale text)
    int dots_x, dots_y;  // the rating's dot row; its scale text stands 5 pixels higher
    int16_t* pool;
    int pool_x, pool_y;  // the pool's dot row, which the page draws
    int pool_min, pool_max;
    int pool_places;  // that row's places
    int16_t mode = RATING_PLAIN;
    LinkedCounter counter = {};  // with RATING_LINKED
    bool earlier_dots = false;
    bool enabled = true;
};

// Fills slot `slot` (0..13; another is ignored) and leaves count, current and previous to
// the page.
void add_control(Form* form, int slot, const TextFieldControl& field);
void add_control(Form* form, int slot, const ButtonControl& button);
void add_control(Form* form, int slot, const SelectorControl& selector);
void add_control(Form* form, int slot, const RatingControl& rating);
void draw_controls(Form* form, int first, int end);
int16_t run_form(Form* form);
