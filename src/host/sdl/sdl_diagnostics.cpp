// SPDX-License-Identifier: GPL-3.0-or-later
// Standard error: the program's own messages in the terminal's character set, and nothing
// else unless NOCTILA_DEBUG asks for the libraries' own words.
#include <fcntl.h>
#include <iconv.h>
#include <langinfo.h>
#include <sys/mman.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "host/host.h"
#include "host/sdl/sdl_host_internal.h"

namespace {

bool holding = false;
std::string held;

void write_note_now(const std::string& text) {
    std::string out;
    size_t start = 0;
    // One "noctila: " per line, so a library's several lines stay readable.
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        if (end > start) out += "noctila: " + text.substr(start, end - start) + "\n";
        start = end + 1;
    }
    std::fwrite(out.data(), 1, out.size(), stderr);
    std::fflush(stderr);
}

// The plain letters for cp437 128..255 where the locale lacks the character. "" drops it
// (the opening question and exclamation marks); nullptr gives '?'.
const char* const PLAIN[128] = {
    "C",     "u",     "e",     "a",     "a",     "a",     "a",     "c",  // 128 Ç ü é â ä à å ç
    "e",     "e",     "e",     "i",     "i",     "i",     "A",     "A",  // 136 ê ë è ï î ì Ä Å
    "E",     "ae",    "AE",    "o",     "o",     "o",     "u",     "u",  // 144 É æ Æ ô ö ò û ù
    "y",     "O",     "U",     "c",     "L",     "Y",     "Pts",   "f",  // 152 ÿ Ö Ü ¢ £ ¥ ₧ ƒ
    "a",     "i",     "o",     "u",     "n",     "N",     "a",     "o",  // 160 á í ó ú ñ Ñ ª º
    "",      "-",     "-",     "1/2",   "1/4",   "",      "\"",    "\"",  // 168 ¿ ⌐ ¬ ½ ¼ ¡ « »
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,  // 176 shades, boxes
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    nullptr, "ss",    nullptr, nullptr, nullptr, nullptr, "u",     nullptr,  // 224 α ß Γ π Σ σ µ τ
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "+-",
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,  // 240 ≡ ± ≥ ≤ ⌠ ⌡ ÷ ≈
    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, " ",  // 248 ° ∙ · √ ⁿ ² ■ nbsp
};

}  // namespace

bool host_debug_enabled() {
    const char* v = std::getenv("NOCTILA_DEBUG");
    return v != nullptr && v[0] != 0 && std::strcmp(v, "0") != 0;
}

void host_debug_note(const char* text) {
    if (text == nullptr || text[0] == 0 || !host_debug_enabled()) return;
    std::string t = text;
    if (t.back() != '\n') t += '\n';
    if (holding) {
        held += t;
    } else {
        write_note_now(t);
    }
}

void sdl_hold_debug_notes() {
    holding = true;
}

void sdl_release_debug_notes() {
    holding = false;
    std::string notes;
    notes.swap(held);
    if (!notes.empty() && host_debug_enabled()) write_note_now(notes);
}

void with_stderr_silenced(void (*fn)()) {
    std::fflush(stderr);
    int saved = dup(2);
    // A file in memory catches what is said; without one it goes to /dev/null.
    int catcher = memfd_create("noctila-stderr", MFD_CLOEXEC);
    if (catcher < 0) catcher = open("/dev/null", O_RDWR | O_CLOEXEC);
    if (saved >= 0 && catcher >= 0) dup2(catcher, 2);
    fn();
    std::fflush(stderr);
    if (saved >= 0) {
        dup2(saved, 2);
        close(saved);
    }
    if (catcher < 0) return;
    std::string said;
    char buffer[1024];
    ssize_t n;
    off_t at = 0;
    while (said.size() < 16384 && (n = pread(catcher, buffer, sizeof buffer, at)) > 0) {
        said.append(buffer, static_cast<size_t>(n));
        at += n;
    }
    close(catcher);
    host_debug_note(said.c_str());
}

std::string cp437_for_terminal(const char* cp437) {
    std::string out;
    iconv_t cd = iconv_open(nl_langinfo(CODESET), "CP437");
    bool can_convert = cd != reinterpret_cast<iconv_t>(-1);
    for (const char* p = cp437; *p != 0; ++p) {
        unsigned char b = static_cast<unsigned char>(*p);
        if (b < 128) {
            out += static_cast<char>(b);
            continue;
        }
        if (can_convert) {
            // One character at a time, without transliteration: glibc's under the C locale
            // gives '?' for every accented letter, so the fallback is ours.
            char in[1] = {static_cast<char>(b)};
            char converted[8];
            char* src = in;
            size_t src_left = 1;
            char* dst = converted;
            size_t dst_left = sizeof converted;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            if (iconv(cd, &src, &src_left, &dst, &dst_left) != static_cast<size_t>(-1) &&
                src_left == 0) {
                out.append(converted, sizeof converted - dst_left);
                continue;
            }
        }
        const char* plain = PLAIN[b - 128];
        out += plain != nullptr ? plain : "?";
    }
    if (can_convert) iconv_close(cd);
    return out;
}

void host_write_error(const char* cp437_text) {
    static bool locale_set = false;
    if (!locale_set) {
        std::setlocale(LC_CTYPE, "");
        locale_set = true;
    }
    std::string text = cp437_for_terminal(cp437_text);
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
}
