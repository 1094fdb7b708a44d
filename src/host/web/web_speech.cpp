// SPDX-License-Identifier: GPL-3.0-or-later
// The speech service: the browser's own voices (speechSynthesis), in Spanish. On when the
// program is asked to speak, or by the page's own setting: "Voz" in the strip, or ?voz=1 in
// the address (the page keeps the choice). What speech keeps (the last text, the page
// reader, F2 and F3) is host/shared/speech.h's.
#include <emscripten.h>

#include "host/shared/speech.h"

EM_JS(int, web_js_start_speech, (int asked),
      { return Module.noctilaPage.startSpeech(asked > 0) ? 1 : 0; });
EM_JS(int, web_js_speech_on, (), { return Module.noctilaPage.speechOn() ? 1 : 0; });
EM_JS(void, web_js_say, (const char* utf8), { Module.noctilaPage.say(UTF8ToString(utf8)); });

bool speech_service_start(bool asked) {
    return web_js_start_speech(asked ? 1 : 0) != 0;
}

bool speech_service_on() {
    return web_js_speech_on() != 0;
}

void speech_service_say(const char* utf8) {
    web_js_say(utf8);
}

void speech_service_before_wait() {}
