// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/draw.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

#include "common/colour_roles.h"
#include "common/cp437.h"
#include "graphics/graphics.h"
#include "texts/texts.h"
#include "toolkit/input.h"
#include "toolkit/screen.h"

namespace {

// One rating dot at `position`: the 3x3 square in `colour`, with the empty look's two dark
// strokes when `empty`.
void dot(int x, int y, int position, int spacing, int colour, bool empty) {
    // With x 100 and spacing 5, position 2 gives X 110, and the square covers columns 111 to 113
    // and rows y + 1 to y + 3.
    int X = x + position * spacing;
    setcolor(colour);
    for (int row = 1; row <= 3; ++row)
        line(X + 1, y + row, X + 3, y + row);
    // The strokes go over the finished square, so the top-left pixel and the lower-right 2x2 keep
    // `colour`.
    if (empty) {
        setcolor(COLOUR_BLACK);
        line(X + 2, y + 1, X + 3, y + 1);
        line(X + 1, y + 2, X + 1, y + 3);
    }
}

}  // namespace

// Because -1 asks for centring, it cannot serve as a real column. A text 340 wide gives -10, so it
// starts off the left edge.
int centred_x(int x, const char* text) {
    if (x != -1) return x;
    return (SCREEN_WIDTH - textwidth(text)) / 2;
}

// Draws in whatever colour is current and leaves it so; callers set it first, as
// highlight_attribute_group does.
int16_t print_at(int x, int y, const char* format, ...) {
    char area[PRINT_AREA];
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(area, sizeof area, format, args);
    va_end(args);
    // Centring needs the width of the finished text, so it waits until the formatting is done.
    x = centred_x(x, area);
    mouse_hide();
    outtextxy(x, y, area);
    mouse_show();
    // vsnprintf reports the length before any cut: a text of 200 characters is drawn as its first
    // 139, and 139 is returned.
    return static_cast<int16_t>(n < static_cast<int>(sizeof area) ? n : PRINT_AREA - 1);
}

void shadow_text(int x, int y, const char* text, int colour, int shadow_colour) {
    int saved = getcolor();
    // Resolved once here, so that shadow and face share one origin.
    x = centred_x(x, text);
    mouse_hide();
    // The shadow goes first, and the face then covers it where they overlap.
    setcolor(shadow_colour);
    outtextxy(x + 1, y + 1, text);
    setcolor(colour);
    outtextxy(x, y, text);
    mouse_show();
    setcolor(saved);
}

Rect clip_to_panel(const Rect& panel) {
    Rect saved;
    getcliprect(&saved.x1, &saved.y1, &saved.x2, &saved.y2);
    // A panel from (10, 10) to (50, 30) on an unrestricted screen leaves 11 to 49 across and 11 to
    // 29 down.
    int x1 = std::max(panel.x1 + 1, saved.x1), y1 = std::max(panel.y1 + 1, saved.y1);
    int x2 = std::min(panel.x2 - 1, saved.x2), y2 = std::min(panel.y2 - 1, saved.y2);
    if (x1 > x2 || y1 > y2) {
        setcliprect(-1, -1, -1, -1);  // nothing: a rectangle left of and above the screen
    } else {
        setcliprect(x1, y1, x2, y2);
    }
    return saved;
}

void restore_clip(const Rect& saved) {
    setcliprect(saved.x1, saved.y1, saved.x2, saved.y2);
}

void draw_panel(int x1, int y1, int x2, int y2, uint8_t* target) {
    int saved = getcolor();
    // When a caller has already hidden the cursor, it stays hidden: only a cursor visible on entry
    // is hidden and shown again.
    bool hidden = cursor_visible == 1;
    if (hidden) mouse_hide();
    // The fill comes before the edges because the four corner pixels below lie inside its area and
    // would be painted over.
    fill_rect(x1 + 1, y1 + 1, x2 - 1, y2 - 1, COLOUR_PANEL_FACE, target);
    setcolor(COLOUR_LIGHT_EDGE);
    putpixel(x1 + 1, y1 + 1, COLOUR_LIGHT_EDGE);
    putpixel(x1 + 1, y2 - 1, COLOUR_LIGHT_EDGE);
    // The edge lines start and stop two pixels short, which leaves the outermost corners undrawn
    // and the panel looking rounded.
    line(x1 + 2, y1, x2 - 2, y1);
    line(x1, y1 + 2, x1, y2 - 2);
    setcolor(COLOUR_DARK_EDGE);
    putpixel(x2 - 1, y1 + 1, COLOUR_DARK_EDGE);
    putpixel(x2 - 1, y2 - 1, COLOUR_DARK_EDGE);
    line(x1 + 2, y2, x2 - 2, y2);
    line(x2, y1 + 2, x2, y2 - 2);
    if (hidden) mouse_show();
    setcolor(saved);
}

namespace {

// An arrow as strokes from the button's top-left corner: a black shadow, then the white face.
struct Stroke {
    int x1, y1, x2, y2;
};
constexpr Stroke LEFT_SHADOW[] = {{7, 4, 7, 10}, {8, 7, 11, 7}};
// The first stroke is a single pixel, the tip; the next three columns widen to 3, 5 and 7 pixels,
// and the last is the shaft.
constexpr Stroke LEFT_FACE[] = {
    {3, 6, 3, 6}, {4, 5, 4, 7}, {5, 4, 5, 8}, {6, 3, 6, 9}, {7, 6, 10, 6}};
constexpr Stroke RIGHT_SHADOW[] = {{4, 7, 11, 7}, {8, 9, 9, 8}, {8, 10, 10, 8}};
constexpr Stroke RIGHT_FACE[] = {{3, 6, 10, 6}, {7, 3, 7, 9}, {8, 4, 8, 8}, {9, 5, 9, 7}};

// S and F are deduced from the tables, so arrows with different numbers of strokes share this
// code. The strokes do not scale with the button: they reach 11 pixels across and 10 down from its
// corner.
template <size_t S, size_t F>
void draw_arrow_button(int x1, int y1, int x2, int y2, const Stroke (&shadow)[S],
                       const Stroke (&face)[F]) {
    int saved = getcolor();
    draw_panel(x1, y1, x2, y2, video_memory);
    mouse_hide();
    setcolor(COLOUR_BLACK);
    // Shadow before face, since they cross: in the left arrow both cover (7, 6), which must end up
    // white.
    for (const Stroke& s : shadow)
        line(x1 + s.x1, y1 + s.y1, x1 + s.x2, y1 + s.y2);
    setcolor(COLOUR_TEXT);
    for (const Stroke& s : face)
        line(x1 + s.x1, y1 + s.y1, x1 + s.x2, y1 + s.y2);
    mouse_show();
    setcolor(saved);
}

}  // namespace

void draw_left_arrow_button(int x1, int y1, int x2, int y2) {
    draw_arrow_button(x1, y1, x2, y2, LEFT_SHADOW, LEFT_FACE);
}

void draw_right_arrow_button(int x1, int y1, int x2, int y2) {
    draw_arrow_button(x1, y1, x2, y2, RIGHT_SHADOW, RIGHT_FACE);
}

void draw_dots(int x, int y, int filled, int total, int spacing, int filled_colour,
               int empty_colour) {
    int saved = getcolor();
    mouse_hide();
    for (int p = 0; p < total; ++p) {
        // With `filled` 3 and `total` 5, positions 0 to 2 are filled and 3 and 4 empty; a `filled`
        // above `total` adds no dots.
        bool empty = p >= filled;
        dot(x, y, p, spacing, empty ? empty_colour : filled_colour, empty);
    }
    mouse_show();
    setcolor(saved);
}

void draw_dot(int x, int y, int spacing, int value, int colour) {
    int saved = getcolor();
    mouse_hide();
    // `value` is the rating after the change, and positions count from 0: rising to 3 repaints
    // position 2, falling to 3 repaints position 3.
    if (colour == COLOUR_HIGHLIGHT) {
        dot(x, y, value - 1, spacing, colour, false);  // the dot just gained
    } else {
        dot(x, y, value, spacing, colour, colour == COLOUR_EMPTY_DOT);  // the dot just lost
    }
    mouse_show();
    setcolor(saved);
}

void highlight_attribute_group(int attribute_index) {
    const char* const headings[3] = {tr(TEXT_HEADING_PHYSICAL), tr(TEXT_HEADING_SOCIAL),
                                     tr(TEXT_HEADING_MENTAL)};
    // Three attributes to a group: index 4 gives 1, the social heading. An index of 9 or more
    // highlights none.
    int group = attribute_index / 3;
    for (int i = 0; i < 3; ++i) {
        // The colour is not put back afterwards: the last heading's colour stays current.
        setcolor(i == group ? COLOUR_HIGHLIGHT : COLOUR_TEXT);
        print_at(ATTRIBUTE_HEADING_X[i], ATTRIBUTE_HEADING_Y[i], "%s", headings[i]);
    }
}
