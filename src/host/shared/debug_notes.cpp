// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/shared/debug_notes.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// While this is true, host_debug_note collects notes in `held` in call order, and
// release_debug_notes writes them out together.
bool holding = false;
std::string held;

void write_note_now(const std::string& text) {
    std::string out;
    size_t start = 0;
    // One "noctila: " per line, so a library's several lines stay readable.
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        // Empty lines are dropped: "a\n\nb\n" comes out as "noctila: a\nnoctila: b\n".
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
    // Held notes are joined end to end, so each needs its own newline or the next would run on in
    // the same line.
    if (t.back() != '\n') t += '\n';
    if (holding) {
        held += t;
    } else {
        write_note_now(t);
    }
}

void hold_debug_notes() {
    holding = true;
}

void release_debug_notes() {
    holding = false;
    std::string notes;
    // The swap empties `held`, so a second release writes nothing twice.
    notes.swap(held);
    if (!notes.empty() && host_debug_enabled()) write_note_now(notes);
}
