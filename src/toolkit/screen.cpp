// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/screen.h"

#include <cstdio>
#include <cstring>

#include "host/host.h"
#include "host/system.h"
#include "toolkit/input.h"

uint8_t* video_memory = nullptr;
ScreenBuffer* screen_buffer = nullptr;

int16_t detect_vga() {
    int driver = 0, mode = 0;
    detectgraph(&driver, &mode);
    return (driver == VGA || driver == MCGA) ? 0 : -1;
}

int16_t init_graphics() {
    installuserdriver("SVGA256", [] { return static_cast<int>(detect_vga()); });
    if (graphresult() != GR_OK) return -1;
    int driver = DETECT, mode = 1;
    initgraph(&driver, &mode, "");
    if (graphresult() != GR_OK) return -1;
    return 0;
}

int16_t load_pan(const char* file_name, uint8_t set_palette_flag, uint8_t* destination) {
    FILE* f = dos_file_open(file_name, "rb");
    if (f == nullptr) return -1;
    bool hidden = cursor_visible == 1;
    if (hidden) mouse_hide();
    uint8_t palette[PALETTE_BYTES] = {};
    size_t got = std::fread(palette, 1, sizeof palette, f);
    (void)got;  // a short palette keeps its zeros
    // Read into a scratch page so a short file leaves the rest of the destination as it was.
    static uint8_t pixels[SCREEN_BYTES];
    size_t n = std::fread(pixels, 1, sizeof pixels, f);
    std::memcpy(destination, pixels, n);
    if (set_palette_flag == 1) set_palette(palette);
    std::fclose(f);
    if (hidden) mouse_show();
    return 0;
}

int16_t check_pan_file(const char* file_name) {
    FILE* f = dos_file_open(file_name, "rb");
    if (f == nullptr) return -1;
    bool whole = system_file_size(f) >= PAN_BYTES;
    std::fclose(f);
    return whole ? 0 : -1;
}

void set_palette(const uint8_t* table) {
    host_set_palette(table);
}

void show_buffer(uint8_t* destination, const uint8_t* source) {
    bool hidden = cursor_visible == 1;
    if (hidden) mouse_hide();
    std::memcpy(destination, source, SCREEN_BYTES);
    if (hidden) mouse_show();
}

void fill_rect(int x1, int y1, int x2, int y2, int colour, uint8_t* target) {
    bool hidden = cursor_visible == 1;
    if (hidden) mouse_hide();
    // Unclipped on DOS; here a rectangle off the screen is cut to it rather than
    // written outside the image.
    if (x1 < 0) x1 = 0;
    if (y1 < 0) y1 = 0;
    if (x2 >= SCREEN_WIDTH) x2 = SCREEN_WIDTH - 1;
    if (y2 >= SCREEN_HEIGHT) y2 = SCREEN_HEIGHT - 1;
    for (int y = y1; y <= y2 && x1 <= x2; ++y) {
        std::memset(target + y * SCREEN_WIDTH + x1, colour, static_cast<size_t>(x2 - x1 + 1));
    }
    if (hidden) mouse_show();
}
