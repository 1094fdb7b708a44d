// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/shared/voice_settings.h"

#include <cstdio>
#include <cstring>

#include "host/shared/window_memory.h"

namespace {

// Turns the voice's settings into a small text and back, and turns function keys into changes of
// those settings. Reading goes through read_setting_lines, which hands one line at a time to
// take_voice_line; that fills a scratch VoiceSettings, copied to the caller's only when the whole
// text was accepted. Writing uses the same names and detail words, so both sides must change
// together. The key that speech_key_of_function_key gives is what change_voice_setting acts on.
constexpr int MAX_LINES = 32;

// The detail levels as the file names them, in SpeechDetail's order.
constexpr const char* DETAIL_NAMES[] = {"breve", "normal", "completo"};

// The word ends at the first blank and only blanks may follow it, so "normal" with a carriage
// return after it is taken and "normal x" is refused.
bool parse_detail(const char* text, SpeechDetail* out) {
    size_t n = std::strcspn(text, " \t\r");
    if (text[n + std::strspn(text + n, " \t\r")] != 0) return false;
    for (int i = 0; i < 3; ++i) {
        // The lengths must agree as well: strncmp alone would take "norm" for "normal", and an
        // empty value for "breve".
        if (std::strlen(DETAIL_NAMES[i]) == n && std::strncmp(text, DETAIL_NAMES[i], n) == 0) {
            *out = static_cast<SpeechDetail>(i);
            return true;
        }
    }
    return false;
}

bool take_voice_line(const char* name, const char* value, void* context) {
    VoiceSettings* read = static_cast<VoiceSettings*>(context);
    int number = 0;
    if (std::strcmp(name, "rate") == 0) {
        return parse_setting_int(value, VOICE_RATE_SLOWEST, VOICE_RATE_FASTEST, &read->rate);
    }
    if (std::strcmp(name, "detail") == 0) return parse_detail(value, &read->detail);
    // An unknown name fails here, which makes the whole text damaged.
    if (std::strcmp(name, "earcons") != 0 || !parse_setting_int(value, 0, 1, &number)) return false;
    read->earcons = number != 0;
    return true;
}

}  // namespace

int parse_voice_settings(const std::string& text, VoiceSettings* s) {
    // Starts from the defaults, so an empty text succeeds and gives them all.
    VoiceSettings read;
    if (read_setting_lines(text, MAX_LINES, take_voice_line, &read) != 0) return -1;
    *s = read;
    return 0;
}

std::string format_voice_settings(const VoiceSettings& s) {
    char text[256];
    // The detail indexes DETAIL_NAMES below, so a value outside the enum is written as normal.
    int detail = s.detail >= SPEECH_BRIEF && s.detail <= SPEECH_FULL ? s.detail : SPEECH_NORMAL;
    std::snprintf(text, sizeof text,
                  "# Noctila's voice as the player left it: its rate (-100 to 100), how much it\n"
                  "# says (breve, normal, completo) and whether its short sounds play.\n"
                  "rate %d\ndetail %s\nearcons %d\n",
                  s.rate, DETAIL_NAMES[detail], s.earcons ? 1 : 0);
    return text;
}

SpeechKey speech_key_of_function_key(int number, bool shift, bool other_modifiers) {
    if (other_modifiers) return SPEECH_KEY_NONE;
    if (shift) return number == 7 ? SPEECH_KEY_EARCONS : SPEECH_KEY_NONE;
    switch (number) {
        case 2:
            return SPEECH_KEY_REPEAT;
        case 3:
            return SPEECH_KEY_READ_PAGE;
        case 4:
            return SPEECH_KEY_READ_FOCUS;
        case 5:
            return SPEECH_KEY_SLOWER;
        case 6:
            return SPEECH_KEY_FASTER;
        case 7:
            return SPEECH_KEY_DETAIL;
        case 8:
            return SPEECH_KEY_SILENCE;
        default:
            return SPEECH_KEY_NONE;
    }
}

TextId change_voice_setting(SpeechKey key, VoiceSettings* s) {
    switch (key) {
        case SPEECH_KEY_SLOWER:
            // Tested before the step is taken: from -90 the rate goes to -100, but from -95 it
            // stays, since -105 is out of range.
            if (s->rate - VOICE_RATE_STEP < VOICE_RATE_SLOWEST) return TEXT_VOICE_SLOWEST;
            s->rate -= VOICE_RATE_STEP;
            return TEXT_VOICE_SLOWER;
        case SPEECH_KEY_FASTER:
            if (s->rate + VOICE_RATE_STEP > VOICE_RATE_FASTEST) return TEXT_VOICE_FASTEST;
            s->rate += VOICE_RATE_STEP;
            return TEXT_VOICE_FASTER;
        case SPEECH_KEY_DETAIL:
            s->detail = s->detail == SPEECH_BRIEF    ? SPEECH_NORMAL
                        : s->detail == SPEECH_NORMAL ? SPEECH_FULL
                                                     : SPEECH_BRIEF;
            return s->detail == SPEECH_BRIEF    ? TEXT_VOICE_DETAIL_BRIEF
                   : s->detail == SPEECH_NORMAL ? TEXT_VOICE_DETAIL_NORMAL
                                                : TEXT_VOICE_DETAIL_FULL;
        case SPEECH_KEY_EARCONS:
            s->earcons = !s->earcons;
            return s->earcons ? TEXT_VOICE_EARCONS_ON : TEXT_VOICE_EARCONS_OFF;
        default:
            return TEXT_COUNT;
    }
}
