// SPDX-License-Identifier: GPL-3.0-or-later
// The one interaction loop every form page runs: focus, editing, stepping and points.
#include "common/colour_roles.h"
#include "forms/form.h"

#include "forms/control_drawing.h"
#include "forms/form_speech.h"

#include "common/rect.h"
#include "graphics/graphics.h"
#include "host/host.h"
#include "model/catalogue.h"
#include "toolkit/draw.h"
#include "toolkit/input.h"
#include "toolkit/line_editor.h"

namespace {

Rect control_area(const FormControl& c) {
    return Rect{c.x1, c.y1, c.x2, c.y2};
}

// The left arrow of a selector: a left click on it steps back.
constexpr int SELECTOR_ARROW_WIDTH = 15;

void focus_next(Form* f) {
    f->previous = f->current;
    f->current = static_cast<int16_t>(f->current == f->count - 1 ? 0 : f->current + 1);
}

void focus_previous(Form* f) {
    f->previous = f->current;
    f->current = static_cast<int16_t>(f->current == 0 ? f->count - 1 : f->current - 1);
}

void redraw_focus(Form* f) {
    const FormControl& before = f->controls[f->previous];
    draw_control_label(before);
    if (before.kind == TEXT_FIELD) draw_control_value(before, before.text);
    const FormControl& now = f->controls[f->current];
    if (now.enabled) {
        shadow_text(now.label_x, now.label_y, now.label, COLOUR_HIGHLIGHT, COLOUR_BLACK);
        if (now.kind == DOT_RATING && now.mode == RATING_ATTRIBUTE) {
            highlight_attribute_group(f->current);
        }
    }
}

void step_selector(const FormControl& c, KeyCode key) {
    if (c.value == nullptr) return;
    const char* name = selector_label(c.names, *c.value);
    setcolor(COLOUR_PANEL_FACE);  // erase the name on the panel face
    print_control_value(c, name);
    if (key == KEY_LEFT) {
        *c.value = static_cast<int16_t>(*c.value == c.min ? c.max : *c.value - 1);
    } else {
        *c.value = static_cast<int16_t>(*c.value == c.max ? c.min : *c.value + 1);
    }
    name = selector_label(c.names, *c.value);
    setcolor(COLOUR_DARK_EDGE);
    print_control_value(c, name);
    say_selector_value(c);
}

void move_linked_counter(const FormControl& c, bool raised) {
    const LinkedCounter& counter = c.counter;
    if (c.mode != RATING_LINKED || counter.value == nullptr) return;
    *counter.value = static_cast<int16_t>(*counter.value + (raised ? counter.step : -counter.step));
    const DotRow& row = counter.row;
    draw_dots(row.x, row.y, *counter.value, row.places, row.spacing, COLOUR_HIGHLIGHT,
              COLOUR_EMPTY_DOT);
}

RatingStep step_rating(const FormControl& c, KeyCode key) {
    if (c.value == nullptr || c.pool == nullptr) return STEP_AT_MIN;
    int16_t& r = *c.value;
    int16_t& p = *c.pool;
    if (key == KEY_RIGHT) {
        if (r >= c.max) return STEP_AT_MAX;
        if (!(c.min <= r && c.pool_min < p && p <= c.pool_max)) return STEP_NO_POINTS;
        ++r;
        --p;
        draw_dot(c.value_x, c.value_y, DOT_SPACING, r, COLOUR_HIGHLIGHT);
        draw_dot(c.pool_x, c.pool_y, DOT_SPACING, p, COLOUR_EMPTY_DOT);
        move_linked_counter(c, true);
    } else {
        if (!(c.min < r && r <= c.max && c.pool_min <= p && p < c.pool_max)) return STEP_AT_MIN;
        --r;
        ++p;
        draw_dot(c.value_x, c.value_y, DOT_SPACING, r, COLOUR_EMPTY_DOT);
        draw_dot(c.pool_x, c.pool_y, DOT_SPACING, p, COLOUR_HIGHLIGHT);
        move_linked_counter(c, false);
    }
    return STEP_DONE;
}

// The loop's state between passes.
struct FormPass {
    KeyCode key = 0;
    bool focus_changed = true;
    bool act = false;
    bool done = false;
    int16_t result = 0;
    bool say_focus = true;  // the control the focus lands on is said before input is read
};

// A click: the first enabled control under it takes the focus, and its kind decides what
// the click does.
void interpret_click(Form* f, FormPass& pass) {
    int hit = -1;
    for (int i = 0; i < f->count && hit < 0; ++i) {
        if (f->controls[i].enabled && contains(control_area(f->controls[i]), mouse_x, mouse_y)) {
            hit = i;
        }
    }
    if (hit < 0) return;  // no control there: wait for the next input
    f->previous = f->current;
    f->current = static_cast<int16_t>(hit);
    pass.focus_changed = true;
    const FormControl& c = f->controls[hit];
    if (c.kind == BUTTON) {
        pass.act = true;
    } else if (c.kind == SELECTOR) {
        bool on_left_arrow = mouse_x <= c.x1 + SELECTOR_ARROW_WIDTH - 1;
        pass.key = (mouse_buttons == MOUSE_RIGHT_BUTTON ||
                    (mouse_buttons == MOUSE_LEFT_BUTTON && on_left_arrow))
                       ? KEY_LEFT
                       : KEY_RIGHT;
        pass.act = true;
    } else if (c.kind == DOT_RATING) {
        pass.key = mouse_buttons == MOUSE_RIGHT_BUTTON ? KEY_LEFT : KEY_RIGHT;
        pass.act = true;
    }
}

void give_extra_point(Form* f, FormPass& pass) {
    const FormControl& c = f->controls[f->current];
    if (c.kind == DOT_RATING && c.pool != nullptr && *c.pool < c.pool_max) {
        ++*c.pool;
        draw_dots(c.pool_x, c.pool_y, *c.pool, c.pool_places, DOT_SPACING, COLOUR_HIGHLIGHT,
                  COLOUR_EMPTY_DOT);
        say_pool_left(f, c);
    }
    pass.key = 0;
}

bool steps(const FormControl& c) {
    return (c.kind == SELECTOR || c.kind == DOT_RATING) && c.enabled;
}

// The arrows step a selector or a rating; elsewhere they move the focus like Tab and
// Shift+Tab. Enter acts on a button or a text field with a result, else acts as the right
// arrow does.
void interpret_arrow_or_enter(Form* f, FormPass& pass) {
    const FormControl& c = f->controls[f->current];
    if (pass.key == KEY_ENTER) {
        if (c.kind == BUTTON || (c.kind == TEXT_FIELD && c.enter_result > 0)) {
            pass.act = true;
            return;
        }
        pass.key = KEY_TAB;  // and then as the right arrow
    }
    if (steps(c)) {
        pass.act = true;
        return;
    }
    bool back = pass.key == KEY_LEFT;
    pass.key = back ? KEY_SHIFT_TAB : KEY_TAB;
    back ? focus_previous(f) : focus_next(f);
    pass.focus_changed = true;
}

void interpret_key(Form* f, FormPass& pass) {
    switch (pass.key) {
        case MOUSE_CLICK:
            interpret_click(f, pass);
            break;
        case KEY_EXTRA_POINT:
            give_extra_point(f, pass);
            break;
        case KEY_SHIFT_TAB:
        case KEY_UP:
            focus_previous(f);
            pass.focus_changed = true;
            break;
        case KEY_TAB:
        case KEY_DOWN:
            focus_next(f);
            pass.focus_changed = true;
            break;
        case KEY_ENTER:
        case KEY_RIGHT:
        case KEY_LEFT:
            interpret_arrow_or_enter(f, pass);
            break;
        case KEY_ESC:
            pass.result = FORM_CANCEL;
            pass.done = true;
            break;
        default:
            pass.key = 0;
            break;
    }
}

void act_on_focus(const FormControl& c, FormPass& pass) {
    if (!pass.act || !c.enabled || pass.done) return;
    switch (c.kind) {
        case TEXT_FIELD:
            pass.result = c.enter_result;
            pass.done = true;
            break;
        case BUTTON:
            pass.result = c.result;
            pass.done = true;
            break;
        case SELECTOR:
            step_selector(c, pass.key);
            pass.say_focus = false;  // the new value was said
            break;
        case DOT_RATING:
            say_rating_step(c, step_rating(c, pass.key));
            pass.say_focus = false;
            break;
        default:
            break;
    }
}

// With the focus on a disabled control no input is read: the same key carries the focus
// on past it in the direction of travel.
void read_input(Form* f, const FormControl& c, FormPass& pass) {
    if (!c.enabled || pass.done) return;
    if (pass.say_focus) say_focused_control(f);
    pass.say_focus = false;
    setcolor(COLOUR_TEXT);
    print_control_value(c, c.text);
    if (c.kind == TEXT_FIELD && c.text != nullptr) {
        pass.key = edit_line(c.value_x, c.value_y, c.text, c.max_length, COLOUR_TEXT,
                             COLOUR_PANEL_FACE, c.x1, c.y1, c.x2, c.y2);
    } else {
        pass.key = wait_input();
    }
}

}  // namespace

int16_t run_form(Form* f) {
    HostPageReader before = host_set_page_reader(
        {[](const void* form) { read_form_page(static_cast<const Form*>(form)); }, f});
    FormPass pass;
    while (!pass.done) {
        pass.act = false;
        interpret_key(f, pass);
        if (pass.focus_changed) {
            redraw_focus(f);
            pass.say_focus = true;
        } else if (!f->controls[f->current].enabled) {
            pass.key = KEY_TAB;  // a disabled control is left forward
        }
        const FormControl& c = f->controls[f->current];
        act_on_focus(c, pass);
        read_input(f, c, pass);
        pass.focus_changed = false;
    }
    host_set_page_reader(before);
    return pass.result;
}
