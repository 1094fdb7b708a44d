// SPDX-License-Identifier: GPL-3.0-or-later
// Which uploaded files the game folder takes: the 20 save slots, in any letter case.
#include <cctype>
#include <cstring>

#include "host/web/web_host_internal.h"

// Accepts a name only if its length, prefix, suffix and two middle digits fit slots 1 to 20, and
// returns it in lower case: "PJ007.DAT" gives "pj007.dat", while "pj021.dat" gives nullptr. The
// result is one static buffer, overwritten by the next accepted name.
const char* web_slot_name(const char* name) {
    static char canonical[] = "pj000.dat";
    if (name == nullptr || std::strlen(name) != sizeof canonical - 1) return nullptr;
    char lower[sizeof canonical];
    for (size_t i = 0; i < sizeof canonical; ++i)
        lower[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[i])));
    if (std::strncmp(lower, "pj0", 3) != 0 || std::strcmp(lower + 5, ".dat") != 0) return nullptr;
    if (!std::isdigit(static_cast<unsigned char>(lower[3])) ||
        !std::isdigit(static_cast<unsigned char>(lower[4])))
        return nullptr;
    int slot = (lower[3] - '0') * 10 + (lower[4] - '0');
    if (slot < 1 || slot > 20) return nullptr;
    std::memcpy(canonical, lower, sizeof canonical);
    return canonical;
}
