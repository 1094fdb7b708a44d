// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/own_files.h"

#include <cstdio>

#include "common/dos_file.h"

// Numbers resources and slots in one index range, which the name test walks until a name matches.
void slot_file_name(int slot, char* out) {
    std::snprintf(out, SLOT_FILE_NAME_SIZE, "pj%03d.dat", slot);
}

std::string own_file_name(int index) {
    if (index < 0 || index >= OWN_FILE_COUNT) return std::string();
    if (index < RESOURCE_COUNT) return RESOURCE_FILES[index].name;
    char name[SLOT_FILE_NAME_SIZE];
    // Slots follow the resources, so index RESOURCE_COUNT gives slot 1 and OWN_FILE_COUNT - 1
    // gives slot 20.
    slot_file_name(index - RESOURCE_COUNT + 1, name);
    return name;
}

int is_own_file_name(const char* base) {
    if (base == nullptr) return 0;
    for (int i = 0; i < OWN_FILE_COUNT; ++i) {
        if (same_dos_text(base, own_file_name(i).c_str())) return 1;
    }
    return 0;
}
