// SPDX-License-Identifier: GPL-3.0-or-later
// Where the remembered window and voice are kept and how their files are read and written
// (their text: host/shared/window_memory.h, host/shared/voice_settings.h). A missing or
// damaged file only means the defaults.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "host/sdl/sdl_host_internal.h"
#include "host/shared/speech.h"
#include "host/system.h"

namespace {

int make_folder(const std::string& path) {
    if (mkdir(path.c_str(), 0700) == 0 || errno == EEXIST) return 0;
    return -1;
}

// The program's folder of settings: $XDG_CONFIG_HOME/noctila, else ~/.config/noctila; ""
// when neither variable gives an absolute folder.
std::string settings_folder() {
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
    return base + "/noctila";
}

// The file's text, up to `most` bytes: -1 when it is missing, unreadable or larger.
int read_settings_text(const std::string& path, size_t most, std::string* text) {
    if (path.empty()) return -1;
    std::FILE* f = fopen_regular(path.c_str(), "r");  // never waits on a FIFO
    if (f == nullptr) return -1;
    text->assign(most + 1, '\0');
    text->resize(std::fread(text->data(), 1, text->size(), f));
    bool failed = std::ferror(f) != 0;
    std::fclose(f);
    return failed || text->size() > most ? -1 : 0;
}

// Writes the file through a temporary one renamed over it, creating the folders. 0, or -1.
int write_settings_text(const std::string& path, const std::string& text) {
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
    if (std::fwrite(text.data(), 1, text.size(), f.file) != text.size()) {
        replace_abort(&f);
        return -1;
    }
    return replace_commit(&f);
}

std::string settings_path(const char* name) {
    std::string folder = settings_folder();
    return folder.empty() ? "" : folder + "/" + name;
}

}  // namespace

std::string window_memory_path() {
    return settings_path("window.conf");
}

std::string voice_settings_path() {
    return settings_path("voz.conf");
}

int read_window_memory(const std::string& path, WindowMemory* m) {
    std::string text;
    if (read_settings_text(path, WINDOW_MEMORY_MAX_BYTES, &text) != 0) return -1;
    return parse_window_memory(text, m);
}

int write_window_memory(const std::string& path, const WindowMemory& m) {
    return write_settings_text(path, format_window_memory(m));
}

bool speech_settings_load(VoiceSettings* s) {
    std::string text;
    if (read_settings_text(voice_settings_path(), VOICE_SETTINGS_MAX_BYTES, &text) != 0) {
        return false;
    }
    return parse_voice_settings(text, s) == 0;
}

void speech_settings_save(const VoiceSettings& s) {
    std::string path = voice_settings_path();
    if (!path.empty() && write_settings_text(path, format_voice_settings(s)) != 0) {
        std::string note = "could not write " + path;
        host_debug_note(note.c_str());
    }
}

void first_window_size(const SDL_Rect& usable, int* width, int* height) {
    first_window_size(usable.w, usable.h, width, height);
}
