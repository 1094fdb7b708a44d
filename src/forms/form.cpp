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

void add_control(Form* form, int slot, int x1, int y1, int x2, int y2, int label_x, int label_y,
                 const char* label, ControlKind kind, int mode, int enabled, int result, char* text,
                 int text_x, int text_y, int max_length, int16_t* rating, int16_t* pool, int pool_x,
                 int pool_y, int min, int max, int pool_min, int pool_max, int table,
                 int16_t* value) {
    if (slot < 0 || slot >= MAX_CONTROLS) return;
    FormControl& c = form->controls[slot];
    c.id = static_cast<int16_t>(slot);
    c.x1 = static_cast<int16_t>(x1);
    c.y1 = static_cast<int16_t>(y1);
    c.x2 = static_cast<int16_t>(x2);
    c.y2 = static_cast<int16_t>(y2);
    c.label_x = static_cast<int16_t>(label_x);
    c.label_y = static_cast<int16_t>(label_y);
    // A longer label is cut at 24 characters.
    std::strncpy(c.label, label ? label : "", LABEL_LENGTH);
    c.label[LABEL_LENGTH] = 0;
    c.kind = kind;
    c.mode = static_cast<int16_t>(mode);
    c.enabled = static_cast<int16_t>(enabled);
    c.result = static_cast<int16_t>(result);
    c.text = text;
    c.text_x = static_cast<int16_t>(text_x);
    c.text_y = static_cast<int16_t>(text_y);
    c.max_length = static_cast<int16_t>(max_length);
    c.rating = rating;
    c.pool = pool;
    c.pool_x = static_cast<int16_t>(pool_x);
    c.pool_y = static_cast<int16_t>(pool_y);
    c.min = static_cast<int16_t>(min);
    c.max = static_cast<int16_t>(max);
    c.pool_min = static_cast<int16_t>(pool_min);
    c.pool_max = static_cast<int16_t>(pool_max);
    c.table = static_cast<int16_t>(table);
    c.value = value;
}

void draw_control_label(const FormControl& c) {
    if (c.enabled) {
        shadow_text(c.label_x, c.label_y, c.label, COLOUR_TEXT, COLOUR_BLACK);
    } else {
        shadow_text(c.label_x, c.label_y, c.label, COLOUR_LIGHT_EDGE, COLOUR_DARK_EDGE);
    }
}

void draw_control_value(const FormControl& c, const char* text) {
    setcolor(c.enabled ? COLOUR_DARK_EDGE : COLOUR_DISABLED_VALUE);
    print_at(c.text_x, c.text_y, "%s", text ? text : "");
    setcolor(COLOUR_TEXT);
}

void draw_controls(Form* form, int first, int end) {
    for (int i = first; i < end && i < MAX_CONTROLS; ++i) {
        const FormControl& c = form->controls[i];
        switch (c.kind) {
            case TEXT_FIELD:
            case BUTTON:
                draw_panel(c.x1, c.y1, c.x2, c.y2, video_memory);
                draw_control_label(c);
                draw_control_value(c, c.text);
                break;
            case SELECTOR:
                draw_left_arrow_button(c.x1, c.y1, c.x1 + 14, c.y2);
                draw_right_arrow_button(c.x2 - 14, c.y1, c.x2, c.y2);
                draw_panel(c.x1 + 18, c.y1, c.x2 - 18, c.y2, video_memory);
                draw_control_label(c);
                draw_control_value(c, c.value ? selector_label(c.table, *c.value) : nullptr);
                break;
            case DOT_RATING:
                draw_control_label(c);
                shadow_text(c.text_x, c.text_y - 5, c.max == 10 ? "oooooooooo" : "ooooo",
                            COLOUR_TEXT, COLOUR_BLACK);
                draw_dots(c.text_x, c.text_y, c.rating ? *c.rating : 0, c.max, 6,
                          c.max_length == 1 ? COLOUR_EARLIER_DOT : COLOUR_HIGHLIGHT,
                          COLOUR_EMPTY_DOT);
                break;
            default:
                break;
        }
    }
}
