// SPDX-License-Identifier: GPL-3.0-or-later
// Starting and stopping graphics: the driver file, detection and the host's display.
#include <cstdio>
#include <cstring>
#include <string>

#include "graphics/graphics.h"
#include "graphics/graphics_state.h"
#include "host/host.h"
#include "host/system.h"

namespace {

// Starts and stops the 320x200 display and keeps the outcome in graphics_state. A driver name must
// be registered with installuserdriver before initgraph, which then checks the driver file, runs
// the registered detection if asked, opens the host display over vga_memory and resets drawing
// state. When initgraph fails, it puts the same code in *driver and in graphics_state.result.
constexpr int USER_DRIVER = 10;  // the number installuserdriver hands out
constexpr int GR_INVALID_MODE = -10;
// The signature a driver file starts with.
constexpr char DRIVER_SIGNATURE[] =
    "pk\x08\x08"
    "BGI";

int driver_file_result(FILE* f) {
    if (f == nullptr) return GR_FILE_NOT_FOUND;
    // The array's closing zero is left out, so exactly 7 bytes are compared and a shorter file is
    // refused.
    char head[sizeof DRIVER_SIGNATURE - 1];
    size_t n = std::fread(head, 1, sizeof head, f);
    std::fclose(f);
    if (n != sizeof head || std::memcmp(head, DRIVER_SIGNATURE, sizeof head) != 0) {
        return GR_INVALID_DRIVER;
    }
    return GR_OK;
}

// With a path, the name is joined to it, adding '/' only when absent: "bgi" and driver "X" give
// "bgi/X.BGI". Without one, the bare name goes through dos_file_open.
int find_driver_file(const char* path) {
    std::string file = graphics_state.driver_name + ".BGI";
    if (path == nullptr || path[0] == 0) {
        return driver_file_result(dos_file_open(file.c_str(), "rb"));
    }
    std::string full = path;
    if (full.back() != '/') full += '/';
    return driver_file_result(fopen_regular((full + file).c_str(), "rb"));
}

}  // namespace

int check_driver_file(const char* file_name) {
    return driver_file_result(dos_file_open(file_name, "rb")) == GR_OK ? 0 : -1;
}

int installuserdriver(const char* name, int (*detect)()) {
    if (name == nullptr || name[0] == 0 || std::strlen(name) > 8) {
        graphics_state.result = GR_ERROR;
        return GR_ERROR;
    }
    graphics_state.driver_name = name;
    graphics_state.driver_detect = detect;
    return USER_DRIVER;
}

void detectgraph(int* driver, int* mode) {
    if (host_probe_display() == 0) {
        *driver = VGA;
        *mode = 2;
        return;
    }
    *driver = GR_NOT_DETECTED;
    graphics_state.result = GR_NOT_DETECTED;
}

void initgraph(int* driver, int* mode, const char* path) {
    if (graphics_state.driver_name.empty() || (*driver != DETECT && *driver != USER_DRIVER)) {
        graphics_state.result = *driver = GR_NOT_DETECTED;
        return;
    }
    int r = find_driver_file(path);
    if (r != GR_OK) {
        graphics_state.result = *driver = r;
        return;
    }
    if (*driver == DETECT) {
        // The detection function's return value becomes the mode, and a negative one means no
        // display. Only 0 gets past the mode check below.
        int detected = graphics_state.driver_detect ? graphics_state.driver_detect() : -1;
        if (detected < 0) {
            graphics_state.result = *driver = GR_NOT_DETECTED;
            return;
        }
        *driver = USER_DRIVER;
        *mode = detected;
    }
    if (*mode != 0) {  // the driver's one mode: 320x200, 256 colours
        graphics_state.result = *driver = GR_INVALID_MODE;
        return;
    }
    // Cleared before the host receives the buffer, so pixels of an earlier session are not shown.
    std::memset(vga_memory, 0, sizeof vga_memory);
    if (host_open_display(vga_memory) != 0) {
        graphics_state.result = *driver = GR_NOT_DETECTED;
        return;
    }
    setcliprect(0, 0, SCREEN_WIDTH - 1, SCREEN_HEIGHT - 1);
    graphics_state.started = true;
    graphics_state.colour = 255;
    graphics_state.bk_colour = 0;
    graphics_state.font = DEFAULT_FONT;
    graphics_state.char_size = 1;
    graphics_state.result = GR_OK;
}

void closegraph() {
    // Makes a repeated call, or one after a failed initgraph, do nothing.
    if (!graphics_state.started) return;
    host_close_display();
    graphics_state.started = false;
    // Font numbers handed out earlier end here, so fonts must be installed again after a restart.
    // The driver name stays registered.
    for (int i = 0; i < graphics_state.font_count; ++i)
        graphics_state.fonts[i] = InstalledFont();
    graphics_state.font_count = 0;
    graphics_state.font = DEFAULT_FONT;
}
