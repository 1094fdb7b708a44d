// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/own_files.h"

#include <strings.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "common/dos_file.h"

void slot_file_name(int slot, char* out) {
    std::snprintf(out, SLOT_FILE_NAME_SIZE, "pj%03d.dat", slot);
}

namespace {

bool is_own_name(const std::string& base) {
    for (const ResourceFile& r : RESOURCE_FILES) {
        if (strcasecmp(base.c_str(), r.name) == 0) return true;
    }
    for (int slot = 1; slot <= SLOT_COUNT; ++slot) {
        char name[SLOT_FILE_NAME_SIZE];
        slot_file_name(slot, name);
        if (strcasecmp(base.c_str(), name) == 0) return true;
    }
    return false;
}

bool same_file(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

int is_own_file(const char* path) {
    if (path == nullptr || path[0] == 0) return 0;
    std::string p = path;
    size_t slash = p.rfind('/');
    std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : p.substr(0, slash));
    std::string base = slash == std::string::npos ? p : p.substr(slash + 1);
    struct stat here, there;
    if (stat(".", &here) != 0) return 0;
    // By name, in this folder however it is reached.
    if (is_own_name(base) && stat(folder.c_str(), &there) == 0 && same_file(here, there)) return 1;
    // By the file itself: a link (soft or hard) to one of them.
    struct stat target;
    if (stat(path, &target) != 0) return 0;
    for (const ResourceFile& r : RESOURCE_FILES) {
        struct stat own;
        if (stat(dos_file_name(r.name).c_str(), &own) == 0 && same_file(own, target)) return 1;
    }
    for (int slot = 1; slot <= SLOT_COUNT; ++slot) {
        char name[SLOT_FILE_NAME_SIZE];
        slot_file_name(slot, name);
        struct stat own;
        if (stat(dos_file_name(name).c_str(), &own) == 0 && same_file(own, target)) return 1;
    }
    return 0;
}
