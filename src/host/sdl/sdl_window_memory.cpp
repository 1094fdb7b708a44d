// SPDX-License-Identifier: GPL-3.0-or-later
// The window's size, place and full-screen state, kept from one run to the next in a small
// text file. A missing or damaged file only means the defaults.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "graphics/graphics.h"
#include "host/sdl/sdl_host_internal.h"

namespace {

constexpr int LARGEST_SIDE = 32768;
constexpr int DESKTOP_SHARE_PERCENT = 80;

bool parse_int(const char* text, long low, long high, int* out) {
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    if (errno != 0 || end == text || v < low || v > high) return false;
    while (*end == ' ' || *end == '\t' || *end == '\r')
        ++end;
    if (*end != 0) return false;
    *out = static_cast<int>(v);
    return true;
}

int make_folder(const std::string& path) {
    if (mkdir(path.c_str(), 0700) == 0 || errno == EEXIST) return 0;
    return -1;
}

}  // namespace

std::string window_memory_path() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::string base;
    if (config != nullptr && config[0] == '/') {
        base = config;
    } else {
        // A relative XDG_CONFIG_HOME is invalid and is ignored, as the rule for it says.
        const char* home = std::getenv("HOME");
        if (home == nullptr || home[0] != '/') return "";
        base = std::string(home) + "/.config";
    }
    return base + "/noctila/window.conf";
}

int read_window_memory(const std::string& path, WindowMemory* m) {
    if (path.empty()) return -1;
    std::FILE* f = std::fopen(path.c_str(), "r");
    if (f == nullptr) return -1;
    WindowMemory read;
    int seen = 0;  // one bit a field
    bool damaged = false;
    char line[256];
    int lines = 0;
    while (!damaged && std::fgets(line, sizeof line, f) != nullptr) {
        if (++lines > 64 || (std::strchr(line, '\n') == nullptr && !std::feof(f))) {
            damaged = true;  // not our file: too long
            break;
        }
        line[std::strcspn(line, "\n")] = 0;
        if (line[0] == '#' || line[0] == 0) continue;
        char* value = std::strchr(line, ' ');
        if (value == nullptr) {
            damaged = true;
            break;
        }
        *value++ = 0;
        struct Field {
            const char* name;
            int* target;
            long low, high;
        } fields[] = {
            {"x", &read.x, -LARGEST_SIDE, LARGEST_SIDE},
            {"y", &read.y, -LARGEST_SIDE, LARGEST_SIDE},
            {"width", &read.width, SCREEN_WIDTH, LARGEST_SIDE},
            {"height", &read.height, DISPLAY_ASPECT_HEIGHT, LARGEST_SIDE},
        };
        bool known = false;
        for (size_t i = 0; i < sizeof fields / sizeof *fields; ++i) {
            if (std::strcmp(line, fields[i].name) != 0) continue;
            known = true;
            if (!parse_int(value, fields[i].low, fields[i].high, fields[i].target)) damaged = true;
            seen |= 1 << i;
        }
        if (std::strcmp(line, "fullscreen") == 0) {
            int full = 0;
            known = true;
            if (!parse_int(value, 0, 1, &full)) damaged = true;
            read.fullscreen = full != 0;
            seen |= 1 << 4;
        }
        if (!known) damaged = true;
    }
    std::fclose(f);
    if (damaged || seen != 0x1F) return -1;
    *m = read;
    return 0;
}

int write_window_memory(const std::string& path, const WindowMemory& m) {
    size_t slash = path.rfind('/');
    if (path.empty() || slash == std::string::npos || slash == 0) return -1;
    std::string folder = path.substr(0, slash);
    size_t parent_slash = folder.rfind('/');
    if (parent_slash != std::string::npos && parent_slash > 0) {
        make_folder(folder.substr(0, parent_slash));  // ~/.config itself may not be there yet
    }
    if (make_folder(folder) != 0) return -1;
    std::string temporary = path + ".new" + std::to_string(getpid());
    std::FILE* f = std::fopen(temporary.c_str(), "w");
    if (f == nullptr) return -1;
    std::fprintf(f,
                 "# Noctila's window as it was when the program last ended.\n"
                 "x %d\ny %d\nwidth %d\nheight %d\nfullscreen %d\n",
                 m.x, m.y, m.width, m.height, m.fullscreen ? 1 : 0);
    bool ok = std::fflush(f) == 0 && fsync(fileno(f)) == 0;
    ok = std::fclose(f) == 0 && ok;
    if (!ok || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return -1;
    }
    return 0;
}

void first_window_size(const SDL_Rect& usable, int* width, int* height) {
    long w = static_cast<long>(usable.w) * DESKTOP_SHARE_PERCENT / 100;
    long h = static_cast<long>(usable.h) * DESKTOP_SHARE_PERCENT / 100;
    long k =
        w / SCREEN_WIDTH < h / DISPLAY_ASPECT_HEIGHT ? w / SCREEN_WIDTH : h / DISPLAY_ASPECT_HEIGHT;
    if (k < 1) k = 1;
    *width = static_cast<int>(SCREEN_WIDTH * k);
    *height = static_cast<int>(DISPLAY_ASPECT_HEIGHT * k);
}
