// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/dos_file.h"

#include <cstring>

// Compares names byte by byte with only A-Z folded; a null or empty DOS name matches nothing.
int dos_name_matches(const char* entry, const char* dos_name) {
    if (entry == nullptr || dos_name == nullptr || dos_name[0] == 0) return 0;
    if (std::strchr(dos_name, '/') != nullptr) return 0;
    return same_dos_text(entry, dos_name);
}

namespace {
char ascii_lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
}  // namespace

int same_dos_text(const char* a, const char* b) {
    if (a == nullptr || b == nullptr) return 0;
    // Runs until both texts end, so a prefix fails: "pj" against "pj001" compares NUL with '0'.
    for (; *a != 0 || *b != 0; ++a, ++b) {
        if (ascii_lower(*a) != ascii_lower(*b)) return 0;
    }
    return 1;
}
