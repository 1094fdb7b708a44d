// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/shared/speech.h"

#include <string>

#include "common/text_codec.h"
#include "host/host.h"

namespace {

constexpr const char* GREETING =
    "Voz activada. F2 repite lo último dicho; F3 lee la pantalla entera.";

std::string last_text;  // cp437
bool page_read_wanted = false;
HostPageReader page_reader;

}  // namespace

void host_start_speech(int asked) {
    if (speech_service_start(asked != 0)) host_speak(utf8_to_cp437(GREETING).c_str());
}

void host_speak(const char* cp437_text) {
    if (cp437_text == nullptr || !speech_service_on()) return;
    last_text = cp437_text;
    speech_service_say(cp437_to_utf8(cp437_text).c_str());
}

HostPageReader host_set_page_reader(HostPageReader reader) {
    HostPageReader before = page_reader;
    page_reader = reader;
    return before;
}

SpeechDetail host_speech_detail() {
    return SPEECH_NORMAL;
}

void host_earcon(Earcon) {}

bool speech_key(int which, bool repeat) {
    if (which == 0 || !speech_service_on()) return false;
    if (repeat) return true;
    if (which == SPEECH_KEY_REPEAT) {
        std::string again = last_text;
        host_speak(again.c_str());
    } else {
        page_read_wanted = true;  // read when the program next waits, never mid-drawing
    }
    return true;
}

void speech_before_wait() {
    speech_service_before_wait();
    if (!page_read_wanted) return;
    page_read_wanted = false;
    if (page_reader.read != nullptr) page_reader.read(page_reader.context);
}
