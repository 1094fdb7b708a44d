// SPDX-License-Identifier: GPL-3.0-or-later
// No desktop bus to ask: no screen reader is known to run, so speech is on only when the
// player asks for it. A desktop's built without the bus service.
#include "host/shared/screen_reader.h"

bool screen_reader_running() {
    return false;
}
