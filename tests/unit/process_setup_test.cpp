// SPDX-License-Identifier: GPL-3.0-or-later
// The process's set-up: standard streams left closed by whoever started the program are
// taken, so no file or connection opened later becomes standard output or error.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "host/system.h"

namespace {

// What a child finds after the set-up, one bit a fault.
enum Fault {
    STILL_CLOSED = 1,        // a closed stream is still closed
    WRITABLE = 2,            // a taken output stream accepts writes
    READ_NOT_EMPTY = 4,      // a taken input stream does not read as empty
    OPEN_ONE_CHANGED = 8,    // a stream that was open is another file now
    NEW_FILE_IS_STREAM = 16  // the next file opened got a standard stream's number
};

// Runs the set-up in a child whose descriptors in `closed` (bits 0..2) are closed.
int faults_with_closed(int closed) {
    pid_t pid = fork();
    if (pid != 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 255;
    }
    struct stat before[3];
    for (int fd = 0; fd <= 2; ++fd)
        fstat(fd, &before[fd]);
    for (int fd = 0; fd <= 2; ++fd) {
        if (closed & (1 << fd)) close(fd);
    }
    system_set_up_process();
    int faults = 0;
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) == -1) {
            faults |= STILL_CLOSED;
            continue;
        }
        if ((closed & (1 << fd)) == 0) {
            struct stat now;
            fstat(fd, &now);
            if (now.st_dev != before[fd].st_dev || now.st_ino != before[fd].st_ino) {
                faults |= OPEN_ONE_CHANGED;
            }
        } else if (fd == 0) {
            char c;
            if (read(fd, &c, 1) != 0) faults |= READ_NOT_EMPTY;
        } else if (write(fd, "x", 1) != -1) {
            faults |= WRITABLE;
        }
    }
    int next = open(".", O_RDONLY | O_DIRECTORY);
    if (next >= 0 && next <= 2) faults |= NEW_FILE_IS_STREAM;
    _exit(faults);
}

TEST(ProcessSetUp, ClosedStandardStreamsAreTakenAndStayUnusable) {
    // Which of 0, 1, 2 start closed (bit 0 standard input).
    for (int closed : {0, 1, 2, 4, 3, 5, 6, 7}) {
        EXPECT_EQ(faults_with_closed(closed), 0) << "closed set " << closed;
    }
}

}  // namespace
