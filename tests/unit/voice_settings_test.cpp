// SPDX-License-Identifier: GPL-3.0-or-later
// The voice's settings file and the voice keys every host that speaks shares, and the short
// sounds' samples.
#include "host/shared/voice_settings.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "host/shared/earcons.h"
#include "texts/texts.h"

namespace {

// The values differ from what a fresh VoiceSettings holds (rate 0, sounds on), so a rate or sound
// setting lost on the way out or back shows up in `back`. The default detail is normal, so only
// the brief and full passes can catch a lost detail line.
TEST(VoiceSettingsText, RoundTripsEveryLevel) {
    for (SpeechDetail d : {SPEECH_BRIEF, SPEECH_NORMAL, SPEECH_FULL}) {
        VoiceSettings s;
        s.rate = -30;
        s.detail = d;
        s.earcons = false;
        VoiceSettings back;
        ASSERT_EQ(parse_voice_settings(format_voice_settings(s), &back), 0);
        EXPECT_EQ(back.rate, -30);
        EXPECT_EQ(back.detail, d);
        EXPECT_FALSE(back.earcons);
    }
}

// Each text is parsed into fresh settings, then the result, rate and detail are compared. The
// refused rows expect rate 0 and normal detail: "rate 101" must return -1 and also leave the rate
// as it was, not store 101 or clamp it to 100.
TEST(VoiceSettingsText, GoodDamagedAndPartialFiles) {
    struct Case {
        const char* text;
        int result;
        int rate;
        SpeechDetail detail;
    } cases[] = {
        {"rate 100\ndetail breve\nearcons 1\n", 0, 100, SPEECH_BRIEF},
        {"# a note\n\nrate -100\r\ndetail completo\r\n", 0, -100, SPEECH_FULL},
        {"detail normal", 0, 0, SPEECH_NORMAL},  // a field missing keeps its default
        {"", 0, 0, SPEECH_NORMAL},
        {"rate 101\n", -1, 0, SPEECH_NORMAL},
        {"rate -101\n", -1, 0, SPEECH_NORMAL},
        {"rate 1x\n", -1, 0, SPEECH_NORMAL},
        {"detail mucho\n", -1, 0, SPEECH_NORMAL},
        {"detail breve extra\n", -1, 0, SPEECH_NORMAL},
        {"earcons 2\n", -1, 0, SPEECH_NORMAL},
        {"volume 3\n", -1, 0, SPEECH_NORMAL},
        {"rate\n", -1, 0, SPEECH_NORMAL},
    };
    for (const Case& c : cases) {
        VoiceSettings s;
        s.rate = 0;
        EXPECT_EQ(parse_voice_settings(c.text, &s), c.result) << c.text;
        EXPECT_EQ(s.rate, c.rate) << c.text;
        EXPECT_EQ(s.detail, c.detail) << c.text;
    }
    VoiceSettings s;
    // The explicit length of 8 keeps the NUL inside the string; built from the literal alone it
    // would end at "rate 1" and be a good file.
    EXPECT_EQ(parse_voice_settings(std::string("rate 1\0\n", 8), &s), -1);
    // A number of 300 digits fits no integer type, so it has to be refused rather than wrapped
    // into the range -100 to 100.
    EXPECT_EQ(parse_voice_settings("rate " + std::string(300, '1') + "\n", &s), -1);
    // Forty lines that are each well formed, 280 characters together: the refusal has to come from
    // their repetition or amount, not from a bad line.
    std::string many;
    for (int i = 0; i < 40; ++i)
        many += "rate 1\n";
    EXPECT_EQ(parse_voice_settings(many, &s), -1);
}

TEST(VoiceKeys, AreF2ToF8AndShiftF7) {
    struct Case {
        int number;
        // `other` stands for a further modifier held down. It cancels even keys that have a
        // meaning: F2 alone repeats, F2 with `other` set gives SPEECH_KEY_NONE.
        bool shift, other;
        SpeechKey key;
    } cases[] = {
        {1, false, false, SPEECH_KEY_NONE},      {2, false, false, SPEECH_KEY_REPEAT},
        {3, false, false, SPEECH_KEY_READ_PAGE}, {4, false, false, SPEECH_KEY_READ_FOCUS},
        {5, false, false, SPEECH_KEY_SLOWER},    {6, false, false, SPEECH_KEY_FASTER},
        {7, false, false, SPEECH_KEY_DETAIL},    {7, true, false, SPEECH_KEY_EARCONS},
        {8, false, false, SPEECH_KEY_SILENCE},   {9, false, false, SPEECH_KEY_NONE},
        {10, false, false, SPEECH_KEY_NONE},     {3, true, false, SPEECH_KEY_NONE},
        {7, true, true, SPEECH_KEY_NONE},        {2, false, true, SPEECH_KEY_NONE},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(speech_key_of_function_key(c.number, c.shift, c.other), c.key)
            << "F" << c.number << " shift " << c.shift << " other " << c.other;
    }
}

// One settings object goes through all three presses, so their order matters: normal (the
// default), full, brief, normal again. change_voice_setting returns the id of the text to say,
// which tr_utf8 turns into words.
TEST(VoiceKeys, DetailGoesRoundAndIsSaid) {
    VoiceSettings s;
    EXPECT_STREQ(tr_utf8(change_voice_setting(SPEECH_KEY_DETAIL, &s)), "Detalle completo");
    EXPECT_EQ(s.detail, SPEECH_FULL);
    EXPECT_STREQ(tr_utf8(change_voice_setting(SPEECH_KEY_DETAIL, &s)), "Detalle breve");
    EXPECT_EQ(s.detail, SPEECH_BRIEF);
    EXPECT_STREQ(tr_utf8(change_voice_setting(SPEECH_KEY_DETAIL, &s)), "Detalle normal");
    EXPECT_EQ(s.detail, SPEECH_NORMAL);
}

// A step up and a step down cancel out, back to 0. At either end the rate stays put and the text
// returned changes, so the player hears that the limit is reached.
TEST(VoiceKeys, RateStepsAndStopsAtItsEnds) {
    VoiceSettings s;
    EXPECT_EQ(change_voice_setting(SPEECH_KEY_FASTER, &s), TEXT_VOICE_FASTER);
    EXPECT_EQ(s.rate, VOICE_RATE_STEP);
    EXPECT_EQ(change_voice_setting(SPEECH_KEY_SLOWER, &s), TEXT_VOICE_SLOWER);
    EXPECT_EQ(s.rate, 0);
    s.rate = VOICE_RATE_FASTEST;
    EXPECT_EQ(change_voice_setting(SPEECH_KEY_FASTER, &s), TEXT_VOICE_FASTEST);
    EXPECT_EQ(s.rate, VOICE_RATE_FASTEST);
    s.rate = VOICE_RATE_SLOWEST;
    EXPECT_EQ(change_voice_setting(SPEECH_KEY_SLOWER, &s), TEXT_VOICE_SLOWEST);
    EXPECT_EQ(s.rate, VOICE_RATE_SLOWEST);
}

TEST(VoiceKeys, EarconsToggleAndOtherKeysChangeNothing) {
    VoiceSettings s;
    EXPECT_STREQ(tr_utf8(change_voice_setting(SPEECH_KEY_EARCONS, &s)), "Sonidos desactivados");
    EXPECT_FALSE(s.earcons);
    EXPECT_STREQ(tr_utf8(change_voice_setting(SPEECH_KEY_EARCONS, &s)), "Sonidos activados");
    EXPECT_TRUE(s.earcons);
    // Keys that change no setting return TEXT_COUNT, which here means there is nothing to
    // announce.
    for (SpeechKey k : {SPEECH_KEY_REPEAT, SPEECH_KEY_READ_PAGE, SPEECH_KEY_READ_FOCUS,
                        SPEECH_KEY_SILENCE, SPEECH_KEY_NONE}) {
        VoiceSettings before = s;
        EXPECT_EQ(change_voice_setting(k, &s), TEXT_COUNT);
        // Comparing the formatted texts covers every field the settings file holds in one check.
        EXPECT_EQ(format_voice_settings(s), format_voice_settings(before));
    }
}

// The limits are sample counts: a fiftieth of the rate is 20 ms and a quarter is 250 ms. Putting
// the samples in a set proves the sounds distinct, since two equal ones would leave fewer than
// four entries.
TEST(Earcons, AreShortAndDistinct) {
    std::set<std::vector<int16_t>> seen;
    for (Earcon e : {EARCON_REFUSED, EARCON_WRAPPED, EARCON_SAVED, EARCON_ERROR}) {
        std::vector<int16_t> s = earcon_samples(e);
        EXPECT_GT(s.size(), static_cast<size_t>(EARCON_SAMPLE_RATE / 50)) << e;  // heard
        EXPECT_LT(s.size(), static_cast<size_t>(EARCON_SAMPLE_RATE / 4)) << e;   // never long
        EXPECT_EQ(s.front(), 0);  // faded in and out: no click
        EXPECT_EQ(s.back(), 0);
        seen.insert(s);
    }
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_GT(no_voice_beeps().size(), static_cast<size_t>(EARCON_SAMPLE_RATE / 4));
}

}  // namespace
