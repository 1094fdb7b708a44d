// SPDX-License-Identifier: GPL-3.0-or-later
// The screen-reader flag on Windows: the one a screen reader sets while it runs.
#include <windows.h>

#include "host/shared/screen_reader.h"

bool screen_reader_running() {
    BOOL running = FALSE;
    return SystemParametersInfoW(SPI_GETSCREENREADER, 0, &running, 0) && running;
}
