// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/fatal_exit.h"

#include "graphics/graphics.h"
#include "host/host.h"
#include "toolkit/screen.h"

// Closes the graphics before writing the message, which may be null or empty, and ends in
// host_exit.
void fatal_exit(const char* message) {
    closegraph();
    delete screen_buffer;
    screen_buffer = nullptr;
    if (message != nullptr && message[0] != 0) host_write_error(message);
    host_exit(EXIT_STATUS_END);
}
