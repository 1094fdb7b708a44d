#include "toolkit/fatal_exit.h"

#include "platform/graphics.h"
#include "platform/host.h"
#include "toolkit/screen.h"

void fatal_exit(const char* message) {
    closegraph();
    delete screen_buffer;
    screen_buffer = nullptr;
    if (message != nullptr && message[0] != 0) host_write_error(message);
    host_exit(1);
}
