// SPDX-License-Identifier: GPL-3.0-or-later
// Whether a name leads to one of the process's descriptors: decided by where its links lead,
// not by how it is written, so a link to /proc/self/fd/1 is standard output as that name is.
#include <limits.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "host/posix/posix_files.h"
#include "host/system.h"

int descriptor_led_to(const char* path) {
    if (path == nullptr || path[0] == 0) return -1;
    std::string p = path;
    // As many links as the system itself follows before it gives up (ELOOP).
    for (int hop = 0; hop < 40; ++hop) {
        int fd = system_descriptor_named(p.c_str());
        if (fd >= 0) return fd;
        size_t slash = p.rfind('/');
        std::string folder = slash == std::string::npos ? "."
                             : slash == 0               ? "/"
                                                        : p.substr(0, slash);
        std::string name = slash == std::string::npos ? p : p.substr(slash + 1);
        if (name.empty() || name == "." || name == "..") return -1;
        // The folders through their links: /dev/fd and /proc/self are links themselves.
        char resolved[PATH_MAX];
        if (realpath(folder.c_str(), resolved) == nullptr) return -1;
        std::string whole = std::string(resolved) + "/" + name;
        fd = system_descriptor_named(whole.c_str());
        if (fd >= 0) return fd;
        char target[PATH_MAX];
        ssize_t n = readlink(whole.c_str(), target, sizeof target - 1);
        if (n <= 0) return -1;  // not a link: the name is its own file
        target[n] = 0;
        p = target[0] == '/' ? std::string(target) : std::string(resolved) + "/" + target;
    }
    return -1;
}
