// SPDX-License-Identifier: GPL-3.0-or-later
// What the POSIX files share among themselves.
#pragma once

#include <sys/types.h>

// open(2) of a regular file with `flags` (and `mode` for a new file), without waiting on a
// FIFO or a device; anything but a regular file is refused. The descriptor, in blocking mode
// again, or -1.
int open_regular(const char* path, int flags, mode_t mode = 0666);
