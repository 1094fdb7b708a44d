// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/screen_setup.h"

#include <cstring>
#include <fstream>
#include <sstream>

#include "common/menu_layout.h"
#include "graphics/graphics.h"
#include "shell/main_menu.h"
#include "toolkit/input.h"
#include "toolkit/screen.h"

// Puts a known picture on the emulated screen and builds, from the game's picture files, the
// pixels and palettes that tests compare with. Graphics must be on before the fonts are installed
// and chosen. A picture file is read as 768 palette bytes followed by 64,000 pixels, 320 to a row.
void prepare_screen() {
    init_graphics();
    video_memory = vga_memory;
    title_font = static_cast<int16_t>(installuserfont("noctila.chr"));
    small_font = static_cast<int16_t>(installuserfont("pequ.chr"));
    settextstyle(title_font, HORIZ_DIR, 4);
    // Static keeps a whole screen of bytes off the stack.
    static uint8_t title[SCREEN_BYTES];
    load_pan("noctila.pan", 1, title);  // the run's palette, for snapshots that are looked at
    // Colours 16 to 79, each pixel 7 above the one to its left, modulo 64: pixel 9 gets 79 and
    // pixel 10 gets 22.
    for (int i = 0; i < SCREEN_BYTES; ++i)
        vga_memory[i] = static_cast<uint8_t>(16 + (i * 7) % 64);
    int16_t status, buttons;
    mouse_reset(&status, &buttons);
    mouse_show();
}

namespace {
std::string read_game_file(const std::string& name) {
    std::ifstream in(std::string(NOCTILA_GAME_DIR) + "/" + name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}
}  // namespace

std::vector<uint8_t> game_picture(const std::string& name) {
    std::string s = read_game_file(name);
    // A missing or short file gives a picture of zeros, so the comparison fails instead of reading
    // past the end.
    if (s.size() < 64768) return std::vector<uint8_t>(64000, 0);
    return std::vector<uint8_t>(s.begin() + 768, s.begin() + 64768);
}

std::vector<uint8_t> game_palette(const std::string& name) {
    std::string s = read_game_file(name);
    if (s.size() < 768) return std::vector<uint8_t>(768, 0);
    return std::vector<uint8_t>(s.begin(), s.begin() + 768);
}

std::vector<uint8_t> expected_menu(int option) {
    std::vector<uint8_t> screen = game_picture("menu.pan");
    std::vector<uint8_t> sheet = game_picture("menu2.pan");
    // Options count from 1 and the table from 0.
    const MenuOptionLayout& o = MENU_LAYOUT[option - 1];
    for (int row = 0; row < MENU_IMAGE_HEIGHT; ++row) {
        // Copies one row of the highlighted strip from the sheet over the plain menu. Both X
        // bounds are inclusive, hence the + 1 in the length.
        std::memcpy(&screen[static_cast<size_t>((o.y + row) * 320 + o.x)],
                    &sheet[static_cast<size_t>((o.source_row + row) * 320 + MENU_HIGHLIGHT_X1)],
                    MENU_HIGHLIGHT_X2 - MENU_HIGHLIGHT_X1 + 1);
    }
    return screen;
}

// Nothing is clipped: the rectangle must lie within the 320-pixel rows of the picture.
int count_in(const std::vector<uint8_t>& pixels, int x1, int y1, int x2, int y2, int colour) {
    int n = 0;
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x)
            n += pixels[static_cast<size_t>(y * 320 + x)] == colour;
    }
    return n;
}
