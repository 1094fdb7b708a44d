// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/own_file_check.h"

#include <string>

#include "common/own_files.h"
#include "host/system.h"

int is_own_file(const char* path) {
    if (path == nullptr || path[0] == 0) return 0;
    std::string p = path;
    size_t slash = p.rfind('/');
    std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : p.substr(0, slash));
    std::string base = slash == std::string::npos ? p : p.substr(slash + 1);
    // By name, in this folder however it is reached.
    if (is_own_file_name(base.c_str()) && system_same_file(".", folder.c_str())) return 1;
    // By the file itself: a link (soft or hard) to one of them.
    for (int i = 0; i < OWN_FILE_COUNT; ++i) {
        if (system_same_file(dos_file_name(own_file_name(i).c_str()).c_str(), path)) return 1;
    }
    return 0;
}
