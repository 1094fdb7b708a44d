// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/dos_file.h"

#include <strings.h>

#include <cstring>

int dos_name_matches(const char* entry, const char* dos_name) {
    if (entry == nullptr || dos_name == nullptr || dos_name[0] == 0) return 0;
    if (std::strchr(dos_name, '/') != nullptr) return 0;
    return strcasecmp(entry, dos_name) == 0 ? 1 : 0;
}
