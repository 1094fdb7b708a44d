// The one interaction loop every form page runs: focus, editing, stepping and points.
#include "common/colour_roles.h"
#include "forms/form.h"

#include "forms/control_drawing.h"

#include "graphics/graphics.h"
#include "model/catalogue.h"
#include "toolkit/draw.h"
#include "toolkit/input.h"
#include "toolkit/line_editor.h"

namespace {

bool contains(const FormControl& c, int x, int y) {
    return x >= c.x1 && x <= c.x2 && y >= c.y1 && y <= c.y2;
}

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
    const char* name = selector_label(c.table, *c.value);
    setcolor(COLOUR_PANEL_FACE);  // erase the name on the panel face
    print_at(c.text_x, c.text_y, "%s", name ? name : "");
    if (key == KEY_LEFT) {
        *c.value = static_cast<int16_t>(*c.value == c.min ? c.max : *c.value - 1);
    } else {
        *c.value = static_cast<int16_t>(*c.value == c.max ? c.min : *c.value + 1);
    }
    name = selector_label(c.table, *c.value);
    setcolor(COLOUR_DARK_EDGE);
    print_at(c.text_x, c.text_y, "%s", name ? name : "");
}

void move_linked_counter(const FormControl& c, bool raised) {
    if (c.mode != RATING_LINKED || c.value == nullptr) return;
    if (c.result == 0) {  // the counter follows the rating
        *c.value = static_cast<int16_t>(*c.value + (raised ? 1 : -1));
        draw_dots(105, c.table, *c.value, 10, 12, COLOUR_HIGHLIGHT, COLOUR_EMPTY_DOT);
    } else {  // the counter pays for it
        *c.value = static_cast<int16_t>(*c.value + (raised ? -c.result : c.result));
        draw_dots(73, c.table, *c.value, 15, 12, COLOUR_HIGHLIGHT, COLOUR_EMPTY_DOT);
    }
}

void step_rating(const FormControl& c, KeyCode key) {
    if (c.rating == nullptr || c.pool == nullptr) return;
    int16_t& r = *c.rating;
    int16_t& p = *c.pool;
    if (key == KEY_RIGHT) {
        if (!(c.min <= r && r < c.max && c.pool_min < p && p <= c.pool_max)) return;
        ++r;
        --p;
        draw_dot(c.text_x, c.text_y, 6, r, COLOUR_HIGHLIGHT);
        draw_dot(c.pool_x, c.pool_y, 6, p, COLOUR_EMPTY_DOT);
        move_linked_counter(c, true);
    } else {
        if (!(c.min < r && r <= c.max && c.pool_min <= p && p < c.pool_max)) return;
        --r;
        ++p;
        draw_dot(c.text_x, c.text_y, 6, r, COLOUR_EMPTY_DOT);
        draw_dot(c.pool_x, c.pool_y, 6, p, COLOUR_HIGHLIGHT);
        move_linked_counter(c, false);
    }
}

}  // namespace

int16_t run_form(Form* f) {
    KeyCode key = 0;
    bool focus_changed = true;
    bool done = false;
    int16_t result = 0;
    while (!done) {
        bool act = false;
        switch (key) {
            case MOUSE_CLICK: {
                int hit = -1;
                for (int i = 0; i < f->count; ++i) {
                    if (f->controls[i].enabled && contains(f->controls[i], mouse_x, mouse_y)) {
                        hit = i;
                        break;
                    }
                }
                if (hit < 0) break;  // no control there: wait for the next input
                f->previous = f->current;
                f->current = static_cast<int16_t>(hit);
                focus_changed = true;
                const FormControl& c = f->controls[hit];
                if (c.kind == BUTTON) {
                    act = true;
                } else if (c.kind == SELECTOR) {
                    bool on_left_arrow = mouse_x <= c.x1 + 14;
                    key = (mouse_buttons == 2 || (mouse_buttons == 1 && on_left_arrow)) ? KEY_LEFT
                                                                                        : KEY_RIGHT;
                    act = true;
                } else if (c.kind == DOT_RATING) {
                    key = mouse_buttons == 2 ? KEY_LEFT : KEY_RIGHT;
                    act = true;
                }
                break;
            }
            case KEY_EXTRA_POINT: {
                const FormControl& c = f->controls[f->current];
                if (c.kind == DOT_RATING && c.pool != nullptr && *c.pool < c.pool_max) {
                    ++*c.pool;
                    draw_dots(c.pool_x, c.pool_y, *c.pool, c.pool_max, 6, COLOUR_HIGHLIGHT,
                              COLOUR_EMPTY_DOT);
                }
                key = 0;
                break;
            }
            case KEY_SHIFT_TAB:
            case KEY_UP:
                focus_previous(f);
                focus_changed = true;
                break;
            case KEY_TAB:
            case KEY_DOWN:
                focus_next(f);
                focus_changed = true;
                break;
            case KEY_ENTER:
            case KEY_RIGHT: {
                const FormControl& c = f->controls[f->current];
                if (key == KEY_ENTER) {
                    if (c.kind == BUTTON || (c.kind == TEXT_FIELD && c.mode > 0)) {
                        act = true;
                        break;
                    }
                    key = KEY_TAB;  // and then as the right arrow, below
                }
                if ((c.kind == SELECTOR || c.kind == DOT_RATING) && c.enabled) {
                    act = true;
                } else {
                    key = KEY_TAB;
                    focus_next(f);
                    focus_changed = true;
                }
                break;
            }
            case KEY_LEFT: {
                const FormControl& c = f->controls[f->current];
                if ((c.kind == SELECTOR || c.kind == DOT_RATING) && c.enabled) {
                    act = true;
                } else {
                    key = KEY_SHIFT_TAB;
                    focus_previous(f);
                    focus_changed = true;
                }
                break;
            }
            case KEY_ESC:
                result = 1;
                done = true;
                break;
            default:
                key = 0;
                break;
        }

        if (focus_changed) {
            redraw_focus(f);
        } else if (!f->controls[f->current].enabled) {
            key = KEY_TAB;  // a disabled control is left forward
        }

        const FormControl& c = f->controls[f->current];
        if (act && c.enabled && !done) {
            switch (c.kind) {
                case TEXT_FIELD:
                    result = c.mode;
                    done = true;
                    break;
                case BUTTON:
                    result = c.result;
                    done = true;
                    break;
                case SELECTOR:
                    step_selector(c, key);
                    break;
                case DOT_RATING:
                    step_rating(c, key);
                    break;
                default:
                    break;
            }
        }

        // With the focus on a disabled control no input is read: the same key carries the
        // focus on past it in the direction of travel.
        if (c.enabled && !done) {
            setcolor(COLOUR_TEXT);
            print_at(c.text_x, c.text_y, "%s", c.text ? c.text : "");
            if (c.kind == TEXT_FIELD && c.text != nullptr) {
                key = edit_line(c.text_x, c.text_y, c.text, c.max_length, COLOUR_TEXT,
                                COLOUR_PANEL_FACE, c.x1, c.y1, c.x2, c.y2);
            } else {
                key = wait_input();
            }
        }
        focus_changed = false;
    }
    return result;
}
