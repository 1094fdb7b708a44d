// SPDX-License-Identifier: GPL-3.0-or-later
// The terminal on Windows: a console is written in its own characters (WriteConsoleW); a
// pipe or a file gets the console's code page, as every console program's output does.
#include <io.h>

#include <cstdio>

#include "common/text_codec.h"
#include "host/system.h"
#include "host/windows/windows_files.h"

namespace {

// The console's code page, or the system's OEM one where there is no console.
UINT console_code_page() {
    UINT cp = GetConsoleOutputCP();
    return cp != 0 ? cp : GetOEMCP();
}

HANDLE console_of(FILE* stream) {
    if (stream == nullptr) return INVALID_HANDLE_VALUE;
    HANDLE h = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream)));
    DWORD mode = 0;
    if (h == INVALID_HANDLE_VALUE || !GetConsoleMode(h, &mode)) return INVALID_HANDLE_VALUE;
    return h;
}

}  // namespace

std::string cp437_to_locale(std::string_view cp437) {
    UINT cp = console_code_page();
    if (cp == CP_UTF8) return cp437_to_utf8(cp437);
    std::string out;
    for (char c : cp437) {
        unsigned char b = static_cast<unsigned char>(c);
        if (b < 128 || cp == 437) {
            out += static_cast<char>(b);
            continue;
        }
        // One character at a time, without Windows' "best fit" (which turns ñ into n in some
        // pages and into a wrong letter in others): the fallback is ours.
        std::wstring wide = widen(cp437_to_utf8(std::string_view(&c, 1)));
        char converted[8];
        BOOL lost = FALSE;
        int n = wide.empty() ? 0
                             : WideCharToMultiByte(cp, WC_NO_BEST_FIT_CHARS, wide.data(),
                                                   static_cast<int>(wide.size()), converted,
                                                   sizeof converted, nullptr, &lost);
        if (n > 0 && !lost) {
            out.append(converted, static_cast<size_t>(n));
        } else {
            out += cp437_plain_form(b);
        }
    }
    return out;
}

int system_write_text(FILE* stream, std::string_view cp437) {
    HANDLE console = console_of(stream);
    if (console == INVALID_HANDLE_VALUE) {
        std::string text = cp437_to_locale(cp437);
        return std::fwrite(text.data(), 1, text.size(), stream) == text.size() ? 0 : -1;
    }
    // What the stream holds goes first, so the order stays as written.
    if (std::fflush(stream) != 0) return -1;
    std::wstring wide = widen(cp437_to_utf8(cp437));
    const wchar_t* at = wide.data();
    DWORD left = static_cast<DWORD>(wide.size());
    while (left > 0) {
        DWORD written = 0;
        if (!WriteConsoleW(console, at, left, &written, nullptr) || written == 0) return -1;
        at += written;
        left -= written;
    }
    return 0;
}

int system_is_terminal(FILE* stream) {
    // Not _isatty: it says yes for every character device, NUL and the printer among them.
    return console_of(stream) != INVALID_HANDLE_VALUE ? 1 : 0;
}
