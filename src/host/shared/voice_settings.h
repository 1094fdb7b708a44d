// SPDX-License-Identifier: GPL-3.0-or-later
// The voice as the player set it with the voice keys: its rate, how much it says and whether
// the short sounds play, remembered from one run to the next as a small text file of
// "name value" lines (as the window is). Here the text and what each key changes; where the
// file is kept and how it is written are the host's.
#pragma once

#include <string>

#include "host/host.h"
#include "texts/text_ids.h"

struct VoiceSettings {
    int rate = 0;  // VOICE_RATE_SLOWEST (slowest) to VOICE_RATE_FASTEST, 0 the service's own
    SpeechDetail detail = SPEECH_NORMAL;
    bool earcons = true;
};

// The rate, as speech-dispatcher counts it; each press of the slower or faster key moves it
// one step.
inline constexpr int VOICE_RATE_SLOWEST = -100;
inline constexpr int VOICE_RATE_FASTEST = 100;
inline constexpr int VOICE_RATE_STEP = 10;

// The longest file worth reading: anything larger is not ours.
inline constexpr size_t VOICE_SETTINGS_MAX_BYTES = 4096;

// 0 and `*s` filled from the file's text (a field it does not give keeps its default), or -1
// when it is damaged (a field unknown or out of range, a line too long, too many lines),
// `*s` left as it was.
int parse_voice_settings(const std::string& text, VoiceSettings* s);
// The file's text for `s`, which parse_voice_settings reads back as it was.
std::string format_voice_settings(const VoiceSettings& s);

// The keys the host keeps for the voice while speech is on (host/shared/speech.h says what
// each does). None of them is a key the program uses.
enum SpeechKey : int {
    SPEECH_KEY_NONE,
    SPEECH_KEY_REPEAT,      // F2: says the last text again
    SPEECH_KEY_READ_PAGE,   // F3: reads the whole screen
    SPEECH_KEY_READ_FOCUS,  // F4: says the focused control alone
    SPEECH_KEY_SLOWER,      // F5
    SPEECH_KEY_FASTER,      // F6
    SPEECH_KEY_DETAIL,      // F7: brief, normal, full, brief again
    SPEECH_KEY_EARCONS,     // Shift+F7: the short sounds on or off
    SPEECH_KEY_SILENCE,     // F8: stops what is being said
};

// Which voice key function key F`number` is, with Shift or without; any other modifier (or
// another key) is none. Each host's key table gives the number.
SpeechKey speech_key_of_function_key(int number, bool shift, bool other_modifiers);

// Changes `*s` as the slower, faster, detail or earcons key does, and gives the text that
// says what it did (at the end of the range the rate stays and says so). TEXT_COUNT for a key
// that changes no setting.
TextId change_voice_setting(SpeechKey key, VoiceSettings* s);
