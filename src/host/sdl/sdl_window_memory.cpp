// SPDX-License-Identifier: GPL-3.0-or-later
// Where the remembered window is kept and how its file is read and written (its text:
// host/shared/window_memory.h). A missing or damaged file only means the defaults.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "host/sdl/sdl_host_internal.h"
#include "host/system.h"

namespace {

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
    std::FILE* f = fopen_regular(path.c_str(), "r");  // never waits on a FIFO
    if (f == nullptr) return -1;
    std::string text(WINDOW_MEMORY_MAX_BYTES + 1, '\0');
    text.resize(std::fread(text.data(), 1, text.size(), f));
    bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed || text.size() > WINDOW_MEMORY_MAX_BYTES) return -1;
    return parse_window_memory(text, m);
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
    ReplacedFile f;
    if (replace_begin(path.c_str(), &f) != 0) return -1;
    std::string text = format_window_memory(m);
    if (std::fwrite(text.data(), 1, text.size(), f.file) != text.size()) {
        replace_abort(&f);
        return -1;
    }
    return replace_commit(&f);
}

void first_window_size(const SDL_Rect& usable, int* width, int* height) {
    first_window_size(usable.w, usable.h, width, height);
}
