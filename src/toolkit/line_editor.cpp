// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/line_editor.h"

#include "toolkit/speech.h"

#include <cstring>

#include "common/cp437.h"
#include "common/rect.h"
#include "graphics/graphics.h"
#include "host/host.h"
#include "toolkit/draw.h"

namespace {

struct Editor {
    int y;
    int pen_x;
    int cursor_width;
    // A character was refused for want of room: the field takes nothing more until something
    // is erased, so a narrower letter cannot slip in after a wider one was dropped.
    bool full;
};

bool editing = false;

// The letters beyond ASCII that may be typed.
constexpr const char* ACCENTED_LETTERS = "éáíóúñÑ"_cp437;

void draw_at(int x, int y, char c, int colour) {
    char one[2] = {c, 0};
    setcolor(colour);
    outtextxy(x, y, one);
}

int char_width(char c) {
    char one[2] = {c, 0};
    return textwidth(one);
}

void draw_cursor(const Editor& e, int colour) {
    mouse_hide();
    draw_at(e.pen_x, e.y, '_', colour);
    mouse_show();
}

// The cursor's right end after `c` is added: it must stay left of column 320, and inside the
// field so no typed text ever leaves its panel, whatever the font.
bool fits(const Editor& e, char c, const Rect& field) {
    if (e.pen_x + e.cursor_width >= SCREEN_WIDTH) return false;
    return e.pen_x + char_width(c) + e.cursor_width <= field.x2;
}

// Erases the cursor, leaves the text colour set and drawing as free as before the edit.
KeyCode end_edit(const Editor& e, KeyCode k, int text_colour, int erase_colour,
                 const Rect& outer_clip) {
    editing = false;
    draw_cursor(e, erase_colour);
    setcolor(text_colour);
    restore_clip(outer_clip);
    return k;
}

// Waits for a key, watching the mouse for a click outside the field meanwhile: true when a
// button went down and came up outside it (then `mouse_buttons` holds the button), false
// when a key is waiting.
bool clicked_away(const Rect& field) {
    while (!host_key_waiting()) {
        honour_emergency_exit();
        mouse_buttons = 0;
        mouse_poll();
        if (one_button_down(mouse_buttons) && !contains(field, mouse_x, mouse_y)) {
            int16_t pressed = mouse_buttons;
            wait_for_release(false);
            if (!contains(field, mouse_x, mouse_y)) {
                mouse_buttons = pressed;
                return true;
            }
        }
        host_idle(HOST_WAIT_FOR_EVENT);
    }
    return false;
}

// Erases the last of the `*n` characters of `buffer` and moves the cursor back over it.
void erase_last(Editor* e, char* buffer, int* n, int text_colour, int erase_colour) {
    if (*n == 0) {
        say_field_empty();
        return;
    }
    char last = buffer[*n - 1];
    int w = char_width(last);
    mouse_hide();
    draw_at(e->pen_x - w, e->y, last, erase_colour);
    draw_at(e->pen_x, e->y, '_', erase_colour);
    e->pen_x -= w;
    draw_at(e->pen_x, e->y, '_', text_colour);
    mouse_show();
    say_character(last, true);
    buffer[--*n] = 0;
    e->full = false;
}

}  // namespace

int line_editor_accepts(KeyCode k) {
    if (k >= ' ' && k <= '~') return 1;
    for (const char* p = ACCENTED_LETTERS; *p != 0; ++p) {
        if (k == static_cast<unsigned char>(*p)) return 1;
    }
    return 0;
}

int line_editor_active() {
    return editing ? 1 : 0;
}

KeyCode edit_line(int x, int y, char* buffer, int max_length, int text_colour, int erase_colour,
                  int field_x1, int field_y1, int field_x2, int field_y2) {
    Editor e{y, x, 0, false};
    const Rect field{field_x1, field_y1, field_x2, field_y2};
    // The field is the panel the text stands on: a text from a file may be wider than it, and
    // neither that text nor the cursor after it may be drawn or erased on the picture.
    const Rect outer_clip = clip_to_panel(field);
    mouse_hide();
    int n = 0;
    int colour = getcolor();  // the existing text is drawn in the caller's colour
    for (; buffer[n] != 0; ++n) {
        draw_at(e.pen_x, y, buffer[n], colour);
        e.pen_x += char_width(buffer[n]);
    }
    e.cursor_width = textwidth("_");
    setcolor(text_colour);
    draw_at(e.pen_x, y, '_', text_colour);
    mouse_show();
    editing = true;

    for (;;) {
        if (clicked_away(field)) {
            return end_edit(e, MOUSE_CLICK, text_colour, erase_colour, outer_clip);
        }
        KeyCode k = wait_input();
        if (k == KEY_ENTER) return end_edit(e, k, text_colour, erase_colour, outer_clip);
        if (k == KEY_BACKSPACE) {
            erase_last(&e, buffer, &n, text_colour, erase_colour);
            continue;
        }
        if (k == KEY_ESC || k == KEY_TAB || k == KEY_SHIFT_TAB || k == KEY_UP || k == KEY_DOWN ||
            k == KEY_LEFT || k == KEY_RIGHT) {
            return end_edit(e, k, text_colour, erase_colour, outer_clip);
        }
        // Anything else but a character the field takes is ignored: a function key or an
        // Alt+letter types nothing, whatever character its code equals.
        if (key_extended || !line_editor_accepts(k)) {
            say_refused();
            continue;
        }
        char c = static_cast<char>(k);
        if (!fits(e, c, field)) e.full = true;
        if (e.full || n + 1 > max_length) {
            say_field_full();
            continue;
        }
        mouse_hide();
        draw_at(e.pen_x, y, '_', erase_colour);
        buffer[n++] = c;
        buffer[n] = 0;
        draw_at(e.pen_x, y, c, text_colour);
        e.pen_x += char_width(c);
        draw_at(e.pen_x, y, '_', text_colour);
        mouse_show();
        say_character(c, false);
    }
}
