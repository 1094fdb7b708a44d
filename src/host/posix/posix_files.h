// SPDX-License-Identifier: GPL-3.0-or-later
// What the POSIX files share among themselves.
#pragma once

#include <sys/types.h>

// open(2) of a regular file with `flags` (and `mode` for a new file), without waiting on a
// FIFO or a device; anything but a regular file is refused. The descriptor, in blocking mode
// again, or -1.
int open_regular(const char* path, int flags, mode_t mode = 0666);

// The descriptor of this process that `path` leads to: a descriptor's name as written
// (system_descriptor_named), or reached through links, of the name or of its folders ("fd1"
// a link to /proc/self/fd/1). -1 for any other path.
int descriptor_led_to(const char* path);
