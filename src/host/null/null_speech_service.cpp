// SPDX-License-Identifier: GPL-3.0-or-later
// No speech service: speech is never on, so nothing is said and the two speech keys are the
// program's; the page reader is only kept (host/shared/speech.h). The null host's, and a
// desktop's built without one.
#include "host/shared/speech.h"

bool speech_service_start(bool) {
    return false;
}

bool speech_service_on() {
    return false;
}

void speech_service_say(const char*) {}

void speech_service_before_wait() {}

void speech_service_set_rate(int) {}
