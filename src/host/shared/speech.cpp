// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/shared/speech.h"

#include <string>
#include <vector>

#include "common/text_codec.h"
#include "host/host.h"
#include "host/shared/earcons.h"
#include "texts/texts.h"

namespace {

std::string last_text;  // cp437
bool page_read_wanted = false;
bool focus_read_wanted = false;
HostPageReader page_reader;
VoiceSettings settings;

// Says a confirmation of the voice keys: heard, but not the words F2 repeats.
void say_own(TextId id) {
    speech_service_say(tr_utf8(id));
}

}  // namespace

void host_start_speech(int asked) {
    if (!speech_service_start(asked != 0)) return;
    VoiceSettings kept;
    // Loaded into a copy, so a failed load leaves the defaults in `settings` untouched.
    if (speech_settings_load(&kept)) settings = kept;
    // Set before the greeting, so the greeting is already posted with the player's rate in force.
    speech_service_set_rate(settings.rate);
    host_speak(tr(TEXT_VOICE_GREETING));
}

void host_speak(const char* cp437_text) {
    // Text that comes while speech is off is not remembered either: the repeat key never gives it
    // later.
    if (cp437_text == nullptr || !speech_service_on()) return;
    last_text = cp437_text;
    speech_service_say(cp437_to_utf8(cp437_text).c_str());
}

// Hands back the reader it replaces, so a caller can put that one back when its own screen ends.
HostPageReader host_set_page_reader(HostPageReader reader) {
    HostPageReader before = page_reader;
    page_reader = reader;
    return before;
}

SpeechDetail host_speech_detail() {
    return settings.detail;
}

void host_earcon(Earcon earcon) {
    if (!settings.earcons || !speech_service_on()) return;
    std::vector<int16_t> samples = earcon_samples(earcon);
    speech_sound_play(samples.data(), samples.size(), EARCON_SAMPLE_RATE);
}

bool speech_key(int which, bool repeat) {
    if (which == SPEECH_KEY_NONE || !speech_service_on()) return false;
    // Still taken while speech is on, so a held voice key does not leak its repeats to the
    // program.
    if (repeat) return true;
    switch (which) {
        case SPEECH_KEY_REPEAT: {
            // host_speak overwrites last_text with its argument, so it gets a copy, not a pointer
            // into that same string.
            std::string again = last_text;
            host_speak(again.c_str());
            break;
        }
        case SPEECH_KEY_READ_PAGE:  // read when the program next waits, never mid-drawing
            page_read_wanted = true;
            break;
        case SPEECH_KEY_READ_FOCUS:
            focus_read_wanted = true;
            break;
        case SPEECH_KEY_SILENCE:
            // Reads asked for but not yet begun are dropped too, or the next wait would start the
            // voice again.
            page_read_wanted = focus_read_wanted = false;
            speech_sound_stop();
            speech_service_say("");
            break;
        default: {
            VoiceSettings before = settings;
            TextId said = change_voice_setting(static_cast<SpeechKey>(which), &settings);
            // TEXT_COUNT stands for no confirmation: the key goes to the program, and nothing is
            // said or saved.
            if (said == TEXT_COUNT) return false;
            if (settings.rate != before.rate) speech_service_set_rate(settings.rate);
            say_own(said);
            speech_settings_save(settings);
            break;
        }
    }
    return true;
}

void speech_before_wait() {
    speech_service_before_wait();
    if (page_read_wanted) {
        // A page read also uses up a waiting focus read: with both wanted, only the page is read.
        // The flags drop before the call, so a reader that itself comes to wait for input does not
        // start the same read again.
        page_read_wanted = focus_read_wanted = false;
        if (page_reader.read != nullptr) page_reader.read(page_reader.context);
    } else if (focus_read_wanted) {
        focus_read_wanted = false;
        // A screen with no focus of its own (a box, the menu) is read whole instead.
        if (page_reader.read_focus != nullptr) {
            page_reader.read_focus(page_reader.context);
        } else if (page_reader.read != nullptr) {
            page_reader.read(page_reader.context);
        }
    }
}
