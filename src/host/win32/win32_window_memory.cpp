// SPDX-License-Identifier: GPL-3.0-or-later
// Where the remembered window is kept and how its file is read and written (its text:
// host/shared/window_memory.h). A missing or damaged file only means the defaults.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/text_codec.h"
#include "host/shared/speech.h"
#include "host/shared/voice_settings.h"
#include "host/system.h"
#include "host/win32/win32_host_internal.h"

namespace {

// Keeps small settings texts in the program's folder under %APPDATA% and passes text between
// UTF-8, UTF-16 and code page 437. A load builds the path, reads the file up to a size limit and
// hands the text to its parser; a save formats the text and writes it through replace_begin and
// replace_commit. An empty path means there is no place for the file, and both reading and writing
// then fail.
std::wstring widen(const std::string& utf8) {
    int n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(),
                                static_cast<int>(utf8.size()), nullptr, 0);
    if (n <= 0) return L"";
    std::wstring wide(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()),
                        wide.data(), n);
    return wide;
}

// The length of -1 makes the count include the closing null: "abc" gives n = 4, and the last
// resize cuts it to 3. So 1 is an empty text and 0 a failure, both returned as "".
std::string narrow(const wchar_t* wide) {
    int n = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    if (n <= 1) return "";
    std::string utf8(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide, -1, utf8.data(), n, nullptr, nullptr);
    utf8.resize(static_cast<size_t>(n - 1));
    return utf8;
}

// A settings file of the program's folder in %APPDATA%, "" without one.
std::string settings_path(const char* name) {
    const wchar_t* app_data = _wgetenv(L"APPDATA");
    if (app_data == nullptr || app_data[0] == 0) return "";
    return narrow(app_data) + "\\noctila\\" + name;
}

// A settings file's text, of at most `limit` bytes: 0, or -1 when it cannot be had.
int read_settings_text(const std::string& path, size_t limit, std::string* text) {
    if (path.empty()) return -1;
    std::FILE* f = fopen_regular(path.c_str(), "rb");
    if (f == nullptr) return -1;
    // One byte over the limit is asked for, so that a file too long shows itself: with a limit of
    // 100, 100 bytes pass and 101 are refused.
    text->assign(limit + 1, '\0');
    text->resize(std::fread(text->data(), 1, text->size(), f));
    bool failed = std::ferror(f) != 0;
    std::fclose(f);
    return failed || text->size() > limit ? -1 : 0;
}

int write_settings_text(const std::string& path, const std::string& text) {
    size_t slash = path.rfind('\\');
    if (path.empty() || slash == std::string::npos) return -1;
    std::wstring folder = widen(path.substr(0, slash));
    if (folder.empty()) return -1;
    // Makes the last folder only, so its parent must exist; one already there is no failure.
    if (!CreateDirectoryW(folder.c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
        return -1;
    }
    ReplacedFile f;
    if (replace_begin(path.c_str(), &f) != 0) return -1;
    if (std::fwrite(text.data(), 1, text.size(), f.file) != text.size()) {
        replace_abort(&f);
        return -1;
    }
    return replace_commit(&f);
}

}  // namespace

std::string window_memory_path() {
    return settings_path("window.conf");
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
    // The parser is not reached when the read fails, so *s then keeps what the caller put in it.
    if (read_settings_text(settings_path("voz.conf"), VOICE_SETTINGS_MAX_BYTES, &text) != 0) {
        return false;
    }
    return parse_voice_settings(text, s) == 0;
}

void speech_settings_save(const VoiceSettings& s) {
    write_settings_text(settings_path("voz.conf"), format_voice_settings(s));
}

// The copy adds the closing null that narrow looks for, so text needs none within count; a null
// inside it ends the result there.
std::string wide_to_cp437(const wchar_t* text, size_t count) {
    return utf8_to_cp437(narrow(std::wstring(text, count).c_str()));
}
