// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/own_files.h"

#include <strings.h>

#include <cstdio>

const char* const OWN_RESOURCE_NAMES[OWN_RESOURCE_COUNT] = {
    "svga256.bgi", "noctila.chr", "pequ.chr", "marmol.pan", "menu.pan",
    "menu2.pan",   "noctila.pan", "fin.pan",  "leeme.txt",
};

std::string own_file_name(int index) {
    if (index < 0 || index >= OWN_FILE_COUNT) return std::string();
    if (index < OWN_RESOURCE_COUNT) return OWN_RESOURCE_NAMES[index];
    char name[16];
    std::snprintf(name, sizeof name, "pj%03d.dat", index - OWN_RESOURCE_COUNT + 1);
    return name;
}

int is_own_file_name(const char* base) {
    if (base == nullptr) return 0;
    for (int i = 0; i < OWN_FILE_COUNT; ++i) {
        if (strcasecmp(base, own_file_name(i).c_str()) == 0) return 1;
    }
    return 0;
}
