// SPDX-License-Identifier: GPL-3.0-or-later
// The process's set-up on a POSIX system.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "host/system.h"

void system_set_up_process() {
    // A standard descriptor left closed by whoever started us would be taken by the next
    // file opened (a save, a sheet, the display's connection), and what is meant for
    // standard output or error would be written into it.
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        int null = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        if (null >= 0 && null != fd) close(null);  // taken by another thread meanwhile
    }
    // A closed pipe gives EPIPE on the write instead of the signal that would end us.
    std::signal(SIGPIPE, SIG_IGN);
}
