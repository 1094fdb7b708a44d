// SPDX-License-Identifier: GPL-3.0-or-later
// The current folder and whether a stream is a terminal, on a POSIX system.
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "host/system.h"

int system_current_folder(std::string* out) {
    // No fixed limit on a path's length: the buffer grows until the path fits.
    std::vector<char> buffer(256);
    while (getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE || buffer.size() > (1u << 20)) return -1;
        buffer.resize(buffer.size() * 2);
    }
    *out = buffer.data();
    return 0;
}

int system_change_folder(const char* path) {
    return chdir(path) == 0 ? 0 : -1;
}

int system_is_terminal(FILE* stream) {
    if (stream == nullptr) return 0;
    int fd = fileno(stream);
    return fd >= 0 && isatty(fd) == 1 ? 1 : 0;
}
