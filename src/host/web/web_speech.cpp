// SPDX-License-Identifier: GPL-3.0-or-later
// Speech through the browser's own voices (speechSynthesis), in Spanish. On when the program
// is asked to speak, or by the page's own setting: "Voz" in the strip, or ?voz=1 in the
// address (the page keeps the choice). F2 and F3 are the voice's while it is on.
#include <emscripten.h>

#include <string>

#include "common/text_codec.h"
#include "host/host.h"
#include "host/web/web_host_internal.h"

EM_JS(int, web_js_start_speech, (int asked),
      { return Module.noctilaPage.startSpeech(asked > 0) ? 1 : 0; });
EM_JS(int, web_js_speech_on, (), { return Module.noctilaPage.speechOn() ? 1 : 0; });
EM_JS(void, web_js_say, (const char* utf8), { Module.noctilaPage.say(UTF8ToString(utf8)); });

namespace {

constexpr const char* GREETING =
    "Voz activada. F2 repite lo último dicho; F3 lee la pantalla entera.";

std::string last_text;
HostPageReader page_reader;
bool page_read_wanted = false;

}  // namespace

void host_start_speech(int asked) {
    if (web_js_start_speech(asked) != 0) host_speak(utf8_to_cp437(GREETING).c_str());
}

void host_speak(const char* cp437_text) {
    if (cp437_text == nullptr || web_js_speech_on() == 0) return;
    last_text = cp437_text;
    web_js_say(cp437_to_utf8(cp437_text).c_str());
}

HostPageReader host_set_page_reader(HostPageReader reader) {
    HostPageReader before = page_reader;
    page_reader = reader;
    return before;
}

bool web_speech_key(int which, bool repeat) {
    if (which == 0 || web_js_speech_on() == 0) return false;
    if (repeat) return true;
    if (which == WEB_SPEECH_REPEAT) {
        std::string again = last_text;
        host_speak(again.c_str());
    } else {
        page_read_wanted = true;  // read when the program next waits, never mid-drawing
    }
    return true;
}

void web_speech_before_wait() {
    if (!page_read_wanted) return;
    page_read_wanted = false;
    if (page_reader.read != nullptr) page_reader.read(page_reader.context);
}
