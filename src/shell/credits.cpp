// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/credits.h"

#include "common/colour_roles.h"
#include "common/cp437.h"
#include "common/own_files.h"
#include "common/version.h"
#include "graphics/graphics.h"
#include "host/host.h"
#include "shell/main_menu.h"
#include "texts/texts.h"
#include "toolkit/draw.h"
#include "toolkit/input.h"
#include "toolkit/screen.h"

// Shows the timed full-screen pictures around a run, holding each by sleeping instead of waiting
// for a key. Each picture is unpacked into screen_buffer and then copied to video_memory. The
// credit rows are drawn over the marble picture from this table, whose style column indexes the
// font and size arrays.
const CreditLine CREDIT_LINES[CREDIT_LINE_COUNT] = {
    {6, 0, COLOUR_TEXT, tr(TEXT_CREDITS_PRESENTS)},
    {40, 1, COLOUR_HIGHLIGHT, tr(TEXT_CREDITS_PROGRAMMING)},
    {50, 1, COLOUR_TEXT, tr(TEXT_CREDITS_PROGRAMMERS)},
    {80, 1, COLOUR_HIGHLIGHT, tr(TEXT_CREDITS_HELP)},
    {90, 1, COLOUR_TEXT, tr(TEXT_CREDITS_ILLUSTRATIONS)},
    {100, 1, COLOUR_TEXT, tr(TEXT_CREDITS_RULES)},
    {110, 1, COLOUR_TEXT, tr(TEXT_CREDITS_TESTING)},
    {162, 2, COLOUR_TEXT, tr(TEXT_CREDITS_VERSION)},
    {170, 2, COLOUR_TEXT, tr(TEXT_CREDITS_LICENCE)},
    {178, 2, COLOUR_TEXT, tr(TEXT_CREDITS_GAME_OWNERS)},
    {186, 2, COLOUR_TEXT, tr(TEXT_CREDITS_EDITION_OWNER)},
};

void show_title() {
    load_pan(TITLE_PICTURE, 1, screen_buffer->pixels);
    show_buffer(video_memory, screen_buffer->pixels);
}

void show_credits() {
    show_title();
    host_sleep_seconds(4);
    load_pan(MARBLE_PICTURE, 0, screen_buffer->pixels);
    show_buffer(video_memory, screen_buffer->pixels);
    // Built on each call because title_font and small_font hold their real numbers only once
    // start_up has installed the fonts.
    const int fonts[3] = {DEFAULT_FONT, title_font, small_font};
    const int sizes[3] = {0, 4, 4};
    for (const CreditLine& line : CREDIT_LINES) {
        settextstyle(fonts[line.style], HORIZ_DIR, sizes[line.style]);
        shadow_text(-1, line.y, line.text, line.colour, COLOUR_BLACK);
    }
    // The last rows use style 2, so without this small_font would stay selected instead of the
    // style start_up set.
    settextstyle(title_font, HORIZ_DIR, 4);
    host_sleep_seconds(3);
    load_pan(MENU_PICTURE, 0, screen_buffer->pixels);
    show_buffer(video_memory, screen_buffer->pixels);
    // Pairs with the mouse_hide that carry_out makes before the credits.
    mouse_show();
    discard_typed_ahead();  // keys typed and clicks made meanwhile never reach the menu
}

void show_farewell() {
    load_pan(FAREWELL_PICTURE, 1, screen_buffer->pixels);
    mouse_hide();
    show_buffer(video_memory, screen_buffer->pixels);
    host_sleep_seconds(3);
}
