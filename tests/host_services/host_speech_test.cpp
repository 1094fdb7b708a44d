// SPDX-License-Identifier: GPL-3.0-or-later
// The voice keys, the repeat, silence, the short sounds and the page reader, as every host
// has them over its speech service: here a service that records what it is asked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/host.h"
#include "host/shared/speech.h"
#include "texts/texts.h"

namespace {

struct Service {
    bool starts = true;
    bool on = false;
    std::vector<std::string> said;
    std::vector<int> rates;
    bool has_settings = false;
    VoiceSettings kept;
    std::vector<VoiceSettings> saved;
    int sounds = 0;
    int stops = 0;
} service;

struct Reader {
    int pages = 0;
    int focuses = 0;
} reader;

void read_page(const void*) {
    ++reader.pages;
}
void read_focus(const void*) {
    ++reader.focuses;
}

// Speech started afresh with `kept` as the player left it; what the start said forgotten.
void start_with(const VoiceSettings& kept) {
    service = Service();
    service.has_settings = true;
    service.kept = kept;
    host_start_speech(1);
    service.said.clear();
    service.rates.clear();
    reader = Reader();
    host_set_page_reader(HostPageReader{read_page, nullptr, read_focus});
}

std::string said_last() {
    return service.said.empty() ? std::string("(nothing)") : service.said.back();
}

}  // namespace

bool speech_service_start(bool) {
    service.on = service.starts;
    return service.starts;
}
bool speech_service_on() {
    return service.on;
}
void speech_service_say(const char* utf8) {
    service.said.push_back(utf8);
}
void speech_service_set_rate(int rate) {
    service.rates.push_back(rate);
}
void speech_service_before_wait() {}
bool speech_settings_load(VoiceSettings* s) {
    if (service.has_settings) *s = service.kept;
    return service.has_settings;
}
void speech_settings_save(const VoiceSettings& s) {
    service.saved.push_back(s);
}
void speech_sound_play(const int16_t* samples, size_t count, int) {
    if (samples != nullptr && count > 0) ++service.sounds;
}
void speech_sound_stop() {
    ++service.stops;
}

TEST(HostSpeech, TheStartTakesTheKeptSettingsAndGreetsInUtf8) {
    service = Service();
    service.has_settings = true;
    service.kept = VoiceSettings{30, SPEECH_FULL, false};
    host_start_speech(1);
    ASSERT_FALSE(service.rates.empty());
    EXPECT_EQ(service.rates.back(), 30);
    EXPECT_EQ(host_speech_detail(), SPEECH_FULL);
    EXPECT_EQ(said_last(), tr_utf8(TEXT_VOICE_GREETING));
    host_speak(
        "Ma\xa4"
        "ana");  // cp437's ñ
    EXPECT_EQ(said_last(), "Mañana");

    // A service that cannot start: nothing is said, no key is the voice's.
    service = Service();
    service.starts = false;
    host_start_speech(1);
    host_speak("Hola");
    EXPECT_TRUE(service.said.empty());
    EXPECT_FALSE(speech_key(SPEECH_KEY_REPEAT, false));
}

TEST(HostSpeech, TheRepeatSaysTheLastTextAndAHeldKeyIsTakenButSaysNothing) {
    start_with(VoiceSettings{});
    host_speak("Fuerza: 3 de 5.");
    service.said.clear();
    EXPECT_TRUE(speech_key(SPEECH_KEY_REPEAT, false));
    EXPECT_EQ(service.said, std::vector<std::string>{"Fuerza: 3 de 5."});
    for (int key : {SPEECH_KEY_REPEAT, SPEECH_KEY_FASTER, SPEECH_KEY_SILENCE}) {
        service.said.clear();
        EXPECT_TRUE(speech_key(key, true)) << key;  // the program never sees the key repeat
        EXPECT_TRUE(service.said.empty()) << key;
        EXPECT_EQ(service.stops, 0) << key;
    }
    EXPECT_FALSE(speech_key(SPEECH_KEY_NONE, false));
}

TEST(HostSpeech, SilenceCutsTheVoiceAndItsSoundsAndForgetsAPageAsked) {
    start_with(VoiceSettings{});
    EXPECT_TRUE(speech_key(SPEECH_KEY_READ_PAGE, false));
    EXPECT_TRUE(speech_key(SPEECH_KEY_SILENCE, false));
    EXPECT_EQ(service.stops, 1);
    EXPECT_EQ(said_last(), "");  // the empty text cuts off what is being said
    speech_before_wait();
    EXPECT_EQ(reader.pages, 0);
    EXPECT_EQ(reader.focuses, 0);
}

TEST(HostSpeech, TheVoiceKeysChangeTheRateOnlyWhenItChangesKeepAndConfirm) {
    start_with(VoiceSettings{90, SPEECH_NORMAL, true});
    EXPECT_TRUE(speech_key(SPEECH_KEY_FASTER, false));
    EXPECT_EQ(service.rates, std::vector<int>{100});
    EXPECT_EQ(said_last(), tr_utf8(TEXT_VOICE_FASTER));
    ASSERT_EQ(service.saved.size(), 1u);
    EXPECT_EQ(service.saved[0].rate, 100);
    // At the end of the scale, the rate stays and is not set again.
    EXPECT_TRUE(speech_key(SPEECH_KEY_FASTER, false));
    EXPECT_EQ(service.rates.size(), 1u);
    EXPECT_EQ(said_last(), tr_utf8(TEXT_VOICE_FASTEST));
    EXPECT_TRUE(speech_key(SPEECH_KEY_DETAIL, false));
    EXPECT_EQ(service.rates.size(), 1u);
    EXPECT_EQ(host_speech_detail(), SPEECH_FULL);
    ASSERT_FALSE(service.saved.empty());
    EXPECT_EQ(service.saved.back().detail, SPEECH_FULL);
    EXPECT_EQ(service.saved.back().rate, 100);
    // The confirmation is not the text F2 repeats.
    host_speak("Clan: Brujah.");
    speech_key(SPEECH_KEY_SLOWER, false);
    EXPECT_EQ(service.rates.back(), 90);
    speech_key(SPEECH_KEY_REPEAT, false);
    EXPECT_EQ(said_last(), "Clan: Brujah.");
}

TEST(HostSpeech, TheShortSoundsPlayOnlyWhileTheyAreOnAndSpeechIs) {
    start_with(VoiceSettings{0, SPEECH_NORMAL, true});
    host_earcon(EARCON_SAVED);
    EXPECT_EQ(service.sounds, 1);
    EXPECT_TRUE(speech_key(SPEECH_KEY_EARCONS, false));
    EXPECT_EQ(said_last(), tr_utf8(TEXT_VOICE_EARCONS_OFF));
    host_earcon(EARCON_SAVED);
    EXPECT_EQ(service.sounds, 1);
    ASSERT_FALSE(service.saved.empty());
    EXPECT_FALSE(service.saved.back().earcons);

    start_with(VoiceSettings{0, SPEECH_NORMAL, false});
    host_earcon(EARCON_ERROR);
    EXPECT_EQ(service.sounds, 0);
    start_with(VoiceSettings{0, SPEECH_NORMAL, true});
    service.on = false;
    host_earcon(EARCON_ERROR);
    EXPECT_EQ(service.sounds, 0);
}

TEST(HostSpeech, TheReadingKeysWaitForTheProgramAndTheFocusKeyReadsTheFocus) {
    start_with(VoiceSettings{});
    EXPECT_TRUE(speech_key(SPEECH_KEY_READ_FOCUS, false));
    EXPECT_EQ(reader.focuses, 0);  // never in the middle of a drawing
    speech_before_wait();
    EXPECT_EQ(reader.focuses, 1);
    EXPECT_EQ(reader.pages, 0);
    speech_before_wait();
    EXPECT_EQ(reader.focuses, 1);  // once for each press

    EXPECT_TRUE(speech_key(SPEECH_KEY_READ_PAGE, false));
    EXPECT_TRUE(speech_key(SPEECH_KEY_READ_FOCUS, false));
    speech_before_wait();
    EXPECT_EQ(reader.pages, 1);  // the page holds the focus too
    EXPECT_EQ(reader.focuses, 1);

    // A screen with no focus of its own (a box, the menu) is read whole.
    HostPageReader before = host_set_page_reader(HostPageReader{read_page, nullptr, nullptr});
    EXPECT_EQ(before.read_focus, read_focus);
    EXPECT_TRUE(speech_key(SPEECH_KEY_READ_FOCUS, false));
    speech_before_wait();
    EXPECT_EQ(reader.pages, 2);
}

TEST(HostSpeech, TheRateWalksToBothEndsOfItsScaleInEqualSteps) {
    for (int key : {SPEECH_KEY_SLOWER, SPEECH_KEY_FASTER}) {
        start_with(VoiceSettings{});
        int end = key == SPEECH_KEY_SLOWER ? VOICE_RATE_SLOWEST : VOICE_RATE_FASTEST;
        int steps = 0;
        while (speech_key(key, false) &&
               said_last() !=
                   tr_utf8(key == SPEECH_KEY_SLOWER ? TEXT_VOICE_SLOWEST : TEXT_VOICE_FASTEST)) {
            ASSERT_LT(++steps, 50) << key;
        }
        EXPECT_EQ(steps, 100 / VOICE_RATE_STEP) << key;
        ASSERT_FALSE(service.rates.empty()) << key;
        EXPECT_EQ(service.rates.back(), end) << key;
    }
}
