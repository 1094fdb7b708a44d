// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/own_files.h"

#include <strings.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "common/dos_file.h"

const char* const OWN_RESOURCE_NAMES[OWN_RESOURCE_COUNT] = {
    "svga256.bgi", "noctila.chr", "pequ.chr", "marmol.pan", "menu.pan",
    "menu2.pan",   "noctila.pan", "fin.pan",  "leeme.txt",
};

namespace {

constexpr int OWN_SLOT_COUNT = 20;

bool is_own_name(const std::string& base) {
    for (const char* name : OWN_RESOURCE_NAMES) {
        if (strcasecmp(base.c_str(), name) == 0) return true;
    }
    for (int slot = 1; slot <= OWN_SLOT_COUNT; ++slot) {
        char name[16];
        std::snprintf(name, sizeof name, "pj%03d.dat", slot);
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
    for (const char* name : OWN_RESOURCE_NAMES) {
        struct stat own;
        if (stat(dos_file_name(name).c_str(), &own) == 0 && same_file(own, target)) return 1;
    }
    for (int slot = 1; slot <= OWN_SLOT_COUNT; ++slot) {
        char name[16];
        std::snprintf(name, sizeof name, "pj%03d.dat", slot);
        struct stat own;
        if (stat(dos_file_name(name).c_str(), &own) == 0 && same_file(own, target)) return 1;
    }
    return 0;
}
