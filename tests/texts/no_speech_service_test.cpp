// SPDX-License-Identifier: GPL-3.0-or-later
// A build without any speech service: the player who asks for speech is told, once, in the
// catalogue's words, that this build cannot speak; one who did not ask is told nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "host/host.h"
#include "host/shared/speech.h"
#include "texts/texts.h"

namespace {

std::vector<std::string> written;

}  // namespace

// The host's standard error, as the desktop host writes it: here only kept.
void host_write_error(const char* cp437_text) {
    written.emplace_back(cp437_text);
}

namespace {

struct Case {
    bool asked;       // --voz
    const char* voz;  // NOCTILA_VOZ, or nullptr when unset
    bool told;
};

// Each case in a process of its own, as each start of the program is: the child starts the
// service twice and ends with the number of messages, or 100 for a wrong one.
int messages_in_a_fresh_process(const Case& c) {
    if (c.voz != nullptr) {
        setenv("NOCTILA_VOZ", c.voz, 1);
    } else {
        unsetenv("NOCTILA_VOZ");
    }
    written.clear();
    bool on = speech_service_start(c.asked) || speech_service_start(c.asked);
    if (on || speech_service_on()) return 101;
    for (const std::string& w : written)
        if (w != tr(TEXT_VOICE_NOT_BUILT)) return 100;
    return static_cast<int>(written.size());
}

TEST(NoSpeechService, AskingForSpeechIsToldOnceThatThisBuildCannotSpeak) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const Case cases[] = {
        {true, nullptr, true},   {true, "0", true},   {false, "1", true},
        {false, nullptr, false}, {false, "0", false}, {false, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("--voz ") + (c.asked ? "yes" : "no") + ", NOCTILA_VOZ " +
                     (c.voz != nullptr ? c.voz : "unset"));
        EXPECT_EXIT(std::_Exit(messages_in_a_fresh_process(c)),
                    ::testing::ExitedWithCode(c.told ? 1 : 0), "");
    }
    EXPECT_NE(std::string(tr(TEXT_VOICE_NOT_BUILT)).find("no se puede hablar"), std::string::npos);
}

}  // namespace
