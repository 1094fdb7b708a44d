// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: any bytes as a PAN picture file, loaded with and without its palette.
// The loader reads a named file; the bytes go to a file in memory, named through
// /proc/self/fd, so an input costs no disk writes.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "toolkit/screen.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static int fd = -1;
    static char path[64];
    if (fd < 0) {
        fd = memfd_create("fuzz.pan", 0);
        if (fd < 0) return 0;
        std::snprintf(path, sizeof path, "/proc/self/fd/%d", fd);
    }
    if (ftruncate(fd, 0) != 0) return 0;
    if (size && pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)) return 0;
    static uint8_t page[SCREEN_BYTES];
    load_pan(path, 1, page);
    load_pan(path, 0, page);
    return 0;
}
