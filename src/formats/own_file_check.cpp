// SPDX-License-Identifier: GPL-3.0-or-later
#include "formats/own_file_check.h"

#include <string>

#include "common/own_files.h"
#include "host/system.h"

int is_own_file_of(const char* path, const char* folder) {
    if (path == nullptr || path[0] == 0 || folder == nullptr || folder[0] == 0) return 0;
    std::string p = path;
    // The folder keeps its separator: "/" and "C:\" are roots, "C:" a drive's current folder.
    size_t slash = p.find_last_of(system_path_separators());
    std::string in = slash == std::string::npos ? "." : p.substr(0, slash + 1);
    std::string base = slash == std::string::npos ? p : p.substr(slash + 1);
    // By name, in that folder however it is reached.
    if (is_own_file_name(base.c_str()) && system_same_file(folder, in.c_str())) return 1;
    // By the file itself: a link (soft or hard) to one of them.
    std::string prefix = std::string(folder) + "/";
    for (int i = 0; i < OWN_FILE_COUNT; ++i) {
        std::string own = dos_path_name((prefix + own_file_name(i)).c_str());
        if (system_same_file(own.c_str(), path)) return 1;
    }
    return 0;
}

int is_own_file(const char* path) {
    return is_own_file_of(path, ".");
}
