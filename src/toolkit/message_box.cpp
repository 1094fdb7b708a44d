// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/message_box.h"

#include <algorithm>
#include <initializer_list>
#include <new>

#include "common/colour_roles.h"
#include "common/cp437.h"
#include "common/rect.h"
#include "graphics/graphics.h"
#include "host/host.h"
#include "texts/texts.h"
#include "toolkit/draw.h"
#include "toolkit/fatal_exit.h"
#include "toolkit/input.h"
#include "toolkit/screen.h"
#include "toolkit/speech.h"

namespace {

struct Button {
    int x1, y1, x2, y2;
    int label_x, label_y;
    const char* label;
};

const Button YES = {120, 110, 150, 123, 130, 110, tr(TEXT_BOX_YES)};
const Button NO = {170, 110, 200, 123, 180, 110, tr(TEXT_BOX_NO)};
const Button OK = {145, 110, 175, 123, 155, 110, tr(TEXT_BOX_OK)};
// The yes button as it is said: the screen shows "Si", as the DOS program drew it; a voice
// reads the word right only with its accent.
const char* const YES_WORD = tr(TEXT_BOX_YES_SAID);

bool inside(const Button& b) {
    return contains(Rect{b.x1, b.y1, b.x2, b.y2}, mouse_x, mouse_y);
}

// What a box may touch: its panel and its buttons (a question narrower than its buttons
// has a box narrower than them), cut to the screen.
struct Area {
    int x1, y1, x2, y2;
};

Area box_area(const BoxGeometry& g, std::initializer_list<Button> buttons) {
    Area a{g.x1, g.y1, g.x2, g.y2};
    for (const Button& b : buttons) {
        a.x1 = std::min(a.x1, b.x1);
        a.y1 = std::min(a.y1, b.y1);
        a.x2 = std::max(a.x2, b.x2);
        a.y2 = std::max(a.y2, b.y2);
    }
    a.x1 = std::max(a.x1, 0);
    a.y1 = std::max(a.y1, 0);
    a.x2 = std::min(a.x2, SCREEN_WIDTH - 1);
    a.y2 = std::min(a.y2, SCREEN_HEIGHT - 1);
    return a;
}

// Opens the box: saves what lies under it, draws the panel and the message. Until it closes,
// drawing stays inside the saved area, so a font whose glyphs reach far beyond their line
// cannot leave marks that closing would not take away.
uint8_t* open_box(const BoxGeometry& g, const Area& a, const char* message) {
    unsigned size = imagesize(a.x1, a.y1, a.x2, a.y2);
    uint8_t* saved = new (std::nothrow) uint8_t[size];
    if (saved == nullptr) fatal_exit(tr(TEXT_START_OUT_OF_MEMORY));
    mouse_hide();
    getimage(a.x1, a.y1, a.x2, a.y2, saved);
    mouse_show();
    setcliprect(a.x1, a.y1, a.x2, a.y2);
    setcolor(COLOUR_HIGHLIGHT);
    draw_panel(g.x1, g.y1, g.x2, g.y2, video_memory);
    shadow_text(g.left, 90, message, COLOUR_TEXT, COLOUR_BLACK);
    return saved;
}

void close_box(const Area& a, uint8_t* saved) {
    setcliprect(0, 0, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1);
    mouse_hide();
    putimage(a.x1, a.y1, saved, COPY_PUT);
    mouse_show();
    delete[] saved;
}

// What the open box says, and says again when the page is read.
struct BoxSpeech {
    const char* message;
    const char* answer;  // the highlighted button's word
};

void say_box(const void* context) {
    const BoxSpeech& box = *static_cast<const BoxSpeech*>(context);
    Utterance u;
    utterance_clear(&u);
    utterance_add(&u, box.message);
    utterance_end_sentence(&u);
    utterance_add(&u, box.answer);
    say(u);
}

void draw_button(const Button& b, int colour) {
    draw_panel(b.x1, b.y1, b.x2, b.y2, video_memory);
    shadow_text(b.label_x, b.label_y, b.label, colour, COLOUR_BLACK);
}

}  // namespace

BoxGeometry box_geometry(const char* message) {
    int w = textwidth(message);
    BoxGeometry g;
    g.left = (SCREEN_WIDTH - w) / 2 > 5 ? (SCREEN_WIDTH - w) / 2 : 5;
    // A message too wide for the screen (a font with wide glyphs) still gets a box that
    // lies on it: the box is cut at the screen's edges, the text runs off them.
    g.x1 = std::max(g.left - 10, 0);
    g.y1 = 80;
    g.x2 = std::min(g.left + w + 10, SCREEN_WIDTH - 1);
    g.y2 = 130;
    return g;
}

void show_message(const char* message) {
    BoxGeometry g = box_geometry(message);
    Area a = box_area(g, {OK});
    uint8_t* saved = open_box(g, a, message);
    draw_button(OK, COLOUR_HIGHLIGHT);
    const BoxSpeech speech{message, OK.label};
    say_box(&speech);
    HostPageReader page_reader = host_set_page_reader({say_box, &speech});
    for (;;) {
        KeyCode k = wait_input();
        if (k == MOUSE_CLICK && inside(OK)) k = KEY_ENTER;
        if (k == KEY_ENTER || k == KEY_ESC) break;
    }
    host_set_page_reader(page_reader);
    close_box(a, saved);
}

char ask_yes_no(const char* question) {
    BoxGeometry g = box_geometry(question);
    Area a = box_area(g, {YES, NO});
    uint8_t* saved = open_box(g, a, question);
    bool yes_selected = true;
    draw_button(YES, COLOUR_HIGHLIGHT);
    draw_button(NO, COLOUR_TEXT);
    BoxSpeech speech{question, YES_WORD};
    say_box(&speech);
    HostPageReader page_reader = host_set_page_reader({say_box, &speech});
    char answer = 0;
    while (answer == 0) {
        KeyCode k = wait_input();
        switch (k) {
            case 'S':
            case 's':
            case 'Y':
            case 'y':
                answer = 'S';
                break;
            case 'N':
            case 'n':
                answer = 'N';
                break;
            case 'X':
            case KEY_ESC:
                answer = 'X';
                break;
            case KEY_ENTER:
                answer = yes_selected ? 'S' : 'N';
                break;
            case KEY_TAB:
            case KEY_SHIFT_TAB:
            case KEY_UP:
            case KEY_DOWN:
            case KEY_LEFT:
            case KEY_RIGHT:
                yes_selected = !yes_selected;
                speech.answer = yes_selected ? YES_WORD : NO.label;
                say_text(speech.answer);
                break;
            case MOUSE_CLICK:
                if (inside(YES)) {
                    yes_selected = true;
                    answer = 'S';
                } else if (inside(NO)) {
                    yes_selected = false;
                    answer = 'N';
                }
                break;
            default:
                break;
        }
        shadow_text(YES.label_x, YES.label_y, YES.label,
                    yes_selected ? COLOUR_HIGHLIGHT : COLOUR_TEXT, 0);
        shadow_text(NO.label_x, NO.label_y, NO.label, yes_selected ? COLOUR_TEXT : COLOUR_HIGHLIGHT,
                    0);
    }
    host_set_page_reader(page_reader);
    close_box(a, saved);
    return answer;
}
