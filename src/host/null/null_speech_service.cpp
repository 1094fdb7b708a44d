// SPDX-License-Identifier: GPL-3.0-or-later
// No speech service: speech is never on, so nothing is said and the two speech keys are the
// program's; the page reader is only kept (host/shared/speech.h). The null host's, and a
// desktop's built without one. A player who asks for speech (--voz, NOCTILA_VOZ) is told
// once, on standard error, that this build cannot speak, as a missing library is told.
#include <cstdlib>
#include <cstring>

#include "host/host.h"
#include "host/shared/speech.h"
#include "texts/texts.h"

bool speech_service_start(bool asked) {
    static bool told = false;
    const char* voz = std::getenv("NOCTILA_VOZ");
    bool wanted = asked || (voz != nullptr && voz[0] != 0 && std::strcmp(voz, "0") != 0);
    if (wanted && !told) {
        told = true;
        host_write_error(tr(TEXT_VOICE_NOT_BUILT));
    }
    return false;
}

bool speech_service_on() {
    return false;
}

void speech_service_say(const char*) {}

void speech_service_before_wait() {}

void speech_service_set_rate(int) {}
