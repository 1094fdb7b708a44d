// SPDX-License-Identifier: GPL-3.0-or-later
// Standard error: the program's own messages in the terminal's character set, and what the
// libraries write to it caught as a debug note (host/shared/debug_notes.h).
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "host/host.h"
#include "host/sdl/sdl_host_internal.h"
#include "host/shared/debug_notes.h"
#include "host/system.h"

void with_stderr_silenced(void (*fn)()) {
    std::fflush(stderr);
    int saved = dup(2);
    // A file in memory catches what is said; without one it goes to /dev/null.
    int catcher = memfd_create("noctila-stderr", MFD_CLOEXEC);
    if (catcher < 0) catcher = open("/dev/null", O_RDWR | O_CLOEXEC);
    if (saved >= 0 && catcher >= 0) dup2(catcher, 2);
    fn();
    std::fflush(stderr);
    if (saved >= 0) {
        dup2(saved, 2);
        close(saved);
    }
    if (catcher < 0) return;
    std::string said;
    char buffer[1024];
    ssize_t n;
    off_t at = 0;
    while (said.size() < 16384 && (n = pread(catcher, buffer, sizeof buffer, at)) > 0) {
        said.append(buffer, static_cast<size_t>(n));
        at += n;
    }
    close(catcher);
    host_debug_note(said.c_str());
}

void host_write_error(const char* cp437_text) {
    system_write_text(stderr, cp437_text);
    std::fflush(stderr);
}
