// SPDX-License-Identifier: GPL-3.0-or-later
// The process's set-up on a POSIX system.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "host/system.h"

namespace {

// Whoever started us may have closed standard input, output or error. The next file or
// connection opened would then take that number, and what is written to standard output or
// error would go into it (an X connection given the debug notes hung the quit). Each closed
// one is opened on /dev/null for reading only: it is taken, standard input reads as empty,
// and writing to the others still fails as on a closed one.
void occupy_closed_standard_streams() {
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        int opened = open("/dev/null", O_RDONLY);
        if (opened >= 0 && opened != fd) {
            dup2(opened, fd);
            close(opened);
        }
    }
}

}  // namespace

void system_set_up_process() {
    occupy_closed_standard_streams();
    // A closed pipe gives EPIPE on the write instead of the signal that would end us.
    std::signal(SIGPIPE, SIG_IGN);
    // So does a file-size limit (ulimit -f): the write fails with EFBIG and the program says
    // so, removes its new file and keeps the character, where the signal would end it
    // silently.
    std::signal(SIGXFSZ, SIG_IGN);
}
