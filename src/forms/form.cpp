// SPDX-License-Identifier: GPL-3.0-or-later
#include "forms/form.h"

#include "common/colour_roles.h"
#include "forms/control_drawing.h"

#include <cstring>

#include "graphics/graphics.h"
#include "model/catalogue.h"
#include "toolkit/draw.h"
#include "toolkit/screen.h"

Form page_form;

namespace {

// A selector's name stands on the panel between its two arrows.
constexpr int SELECTOR_NAME_INSET = 18;

// A clean slot with what every kind has: its area, its label and whether it is enabled.
FormControl* begin_control(Form* form, int slot, ControlKind kind, const Rect& area, int label_x,
                           int label_y, const char* label, bool enabled) {
    // A slot outside the form changes nothing: each `add_control` sees the null and returns.
    if (slot < 0 || slot >= MAX_CONTROLS) return nullptr;
    FormControl& c = form->controls[slot];
    // The reset clears what an earlier control left in this slot. The `add_control` functions set
    // only the fields of their own kind and rely on the others being at their defaults.
    c = FormControl{};
    c.id = static_cast<int16_t>(slot);
    c.x1 = static_cast<int16_t>(area.x1);
    c.y1 = static_cast<int16_t>(area.y1);
    c.x2 = static_cast<int16_t>(area.x2);
    c.y2 = static_cast<int16_t>(area.y2);
    c.label_x = static_cast<int16_t>(label_x);
    c.label_y = static_cast<int16_t>(label_y);
    // A longer label is cut at 24 characters.
    std::strncpy(c.label, label ? label : "", LABEL_LENGTH);
    // strncpy writes no NUL when the label fills all LABEL_LENGTH characters, so the end is set
    // here. A null label has become an empty one.
    c.label[LABEL_LENGTH] = 0;
    c.kind = kind;
    c.enabled = enabled ? 1 : 0;
    return &c;
}

int16_t to16(int v) {
    return static_cast<int16_t>(v);
}

}  // namespace

void add_control(Form* form, int slot, const TextFieldControl& field) {
    FormControl* c = begin_control(form, slot, TEXT_FIELD, field.area, field.label_x, field.label_y,
                                   field.label, field.enabled);
    if (c == nullptr) return;
    // The control keeps the pointer, not a copy: the text must outlive the form's use, and a
    // redraw shows what it holds by then.
    c->text = field.text;
    c->value_x = to16(field.text_x);
    c->value_y = to16(field.text_y);
    c->max_length = to16(field.max_length);
    c->enter_result = to16(field.enter_result);
}

void add_control(Form* form, int slot, const ButtonControl& button) {
    FormControl* c = begin_control(form, slot, BUTTON, button.area, button.label_x, button.label_y,
                                   button.label, button.enabled);
    if (c == nullptr) return;
    c->result = to16(button.result);
}

void add_control(Form* form, int slot, const SelectorControl& selector) {
    FormControl* c = begin_control(form, slot, SELECTOR, selector.area, selector.label_x,
                                   selector.label_y, selector.label, selector.enabled);
    if (c == nullptr) return;
    c->names = selector.names;
    // Also a pointer: drawing reads the index through it each time, so the variable must outlive
    // the form's use.
    c->value = selector.index;
    c->min = to16(selector.first);
    c->max = to16(selector.last);
    c->value_x = to16(selector.name_x);
    c->value_y = to16(selector.name_y);
}

void add_control(Form* form, int slot, const RatingControl& rating) {
    FormControl* c = begin_control(form, slot, DOT_RATING, rating.area, rating.label_x,
                                   rating.label_y, rating.label, rating.enabled);
    if (c == nullptr) return;
    c->value = rating.rating;
    c->min = to16(rating.min);
    c->max = to16(rating.max);
    c->places = to16(rating.places);
    c->value_x = to16(rating.dots_x);
    c->value_y = to16(rating.dots_y);
    c->mode = rating.mode;
    c->earlier_dots = rating.earlier_dots ? 1 : 0;
    c->pool = rating.pool;
    c->pool_x = to16(rating.pool_x);
    c->pool_y = to16(rating.pool_y);
    c->pool_min = to16(rating.pool_min);
    c->pool_max = to16(rating.pool_max);
    c->pool_places = to16(rating.pool_places);
    c->counter = rating.counter;
}

void draw_control_label(const FormControl& c) {
    if (c.enabled) {
        shadow_text(c.label_x, c.label_y, c.label, COLOUR_TEXT, COLOUR_BLACK);
    } else {
        shadow_text(c.label_x, c.label_y, c.label, COLOUR_LIGHT_EDGE, COLOUR_DARK_EDGE);
    }
}

void print_control_value(const FormControl& c, const char* text) {
    Rect panel{c.x1, c.y1, c.x2, c.y2};
    // With x1 = 100 and x2 = 300 the name's panel runs from 118 to 282, between arrows that end at
    // 114 and start at 286. It must match the panel `draw_controls` draws.
    if (c.kind == SELECTOR)
        panel = Rect{c.x1 + SELECTOR_NAME_INSET, c.y1, c.x2 - SELECTOR_NAME_INSET, c.y2};
    // The previous clip has to come back after the text, or later drawing would be cut to this
    // panel.
    Rect saved = clip_to_panel(panel);
    // The text goes in as an argument, not as the format, so a percent sign in it prints as it
    // stands. Null prints as empty.
    print_at(c.value_x, c.value_y, "%s", text ? text : "");
    restore_clip(saved);
}

void draw_control_value(const FormControl& c, const char* text) {
    // Set before the call, as `print_control_value` draws in whatever colour is current.
    setcolor(c.enabled ? COLOUR_DARK_EDGE : COLOUR_DISABLED_VALUE);
    print_control_value(c, text);
    setcolor(COLOUR_TEXT);
}

void draw_controls(Form* form, int first, int end) {
    // `end` is excluded and may exceed the form's size; `first` must not be below 0. Later slots
    // are drawn over earlier ones where they overlap.
    for (int i = first; i < end && i < MAX_CONTROLS; ++i) {
        const FormControl& c = form->controls[i];
        switch (c.kind) {
            case TEXT_FIELD:
            case BUTTON:
                draw_panel(c.x1, c.y1, c.x2, c.y2, video_memory);
                draw_control_label(c);
                // The panel comes first because label and value are drawn over it. `add_control`
                // gives a button no text, so its value stays empty.
                draw_control_value(c, c.text);
                break;
            case SELECTOR:
                draw_left_arrow_button(c.x1, c.y1, c.x1 + 14, c.y2);
                draw_right_arrow_button(c.x2 - 14, c.y1, c.x2, c.y2);
                draw_panel(c.x1 + SELECTOR_NAME_INSET, c.y1, c.x2 - SELECTOR_NAME_INSET, c.y2,
                           video_memory);
                draw_control_label(c);
                draw_control_value(c, c.value ? selector_label(c.names, *c.value) : nullptr);
                break;
            case DOT_RATING:
                draw_control_label(c);
                // Ten letters for 10 places, five for any other number, while the dots below
                // follow `places` itself: it should be 5 or 10. The letters start 5 above the
                // dots' own position.
                shadow_text(c.value_x, c.value_y - 5, c.places == 10 ? "oooooooooo" : "ooooo",
                            COLOUR_TEXT, COLOUR_BLACK);
                // Drawn after the letters, so the dots lie on top of them. A control without a
                // rating variable shows 0.
                draw_dots(c.value_x, c.value_y, c.value ? *c.value : 0, c.places, DOT_SPACING,
                          c.earlier_dots ? COLOUR_EARLIER_DOT : COLOUR_HIGHLIGHT, COLOUR_EMPTY_DOT);
                break;
            default:
                break;
        }
    }
}
