// SPDX-License-Identifier: GPL-3.0-or-later
// Standard error: the program's own messages in the terminal's character set, and nothing
// else unless NOCTILA_DEBUG asks for the libraries' own words.
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "host/host.h"
#include "host/sdl/sdl_host_internal.h"
#include "host/system.h"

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

void host_write_error(const char* cp437_text) {
    system_write_text(stderr, cp437_text);
    std::fflush(stderr);
}
