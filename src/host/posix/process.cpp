// SPDX-License-Identifier: GPL-3.0-or-later
// The process's set-up on a POSIX system.
#include <csignal>

#include "host/system.h"

void system_set_up_process() {
    // A closed pipe gives EPIPE on the write instead of the signal that would end us.
    std::signal(SIGPIPE, SIG_IGN);
}
