// SPDX-License-Identifier: GPL-3.0-or-later
// Edges of what the voice says that the cases of the screens leave open: a spent group's
// points, the whole page read at full detail, a success said once, and a counter that pays
// for dots.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "host/dos_keys.h"
#include "support/player_scripts.h"
#include "support/scripted_host.h"

namespace {

struct EdgeCase {
    const char* name;
    SpeechDetail detail;
    void (*keys)(Script& s);
    // What the last utterance holds and what it must not (UTF-8).
    const char* heard;
    const char* not_heard;
};

void to_attributes(Script& s) {
    s.key(ENTER);
    s.ext(SCAN_SHIFT_TAB).ext(SCAN_SHIFT_TAB).key(ENTER);
    brujah_priorities(s);
}

const EdgeCase CASES[] = {
    {"a group with no points left is read as 0 puntos", SPEECH_NORMAL,
     [](Script& s) {
         to_attributes(s);
         right(s, 4).key(TAB);  // Fuerza to 5
         right(s, 3);           // Destreza to 4: the 7 physical points spent
         s.read_page();
     },
     "Físicos: 0 puntos.", "0 punto."},
    {"the whole page at full detail leaves out the keys' hints", SPEECH_FULL,
     [](Script& s) {
         s.key(ENTER);
         s.read_page();
     },
     "Nombre", "Escribe el texto"},
    {"a success is said once, before the screen that follows", SPEECH_NORMAL,
     [](Script& s) {
         s = with_character();
         open_files(s).text("Lu").key(ENTER).key(TAB).key(ENTER);
         s.ext(SCAN_DOWN).ext(SCAN_UP);
     },
     "Fichero", "Grabado"},
    {"a freebie dot says the points left, not the points again as a counter", SPEECH_NORMAL,
     [](Script& s) {
         s = brujah_to_the_freebies();
         s.ext(SCAN_SHIFT_TAB).ext(SCAN_SHIFT_TAB).ext(SCAN_SHIFT_TAB).ext(SCAN_SHIFT_TAB);
         s.key(ENTER).ext(SCAN_RIGHT);  // "Siguiente", then Actuar
     },
     "Quedan", "Puntos Gratuitos: 1"},
};

void PrintTo(const EdgeCase& c, std::ostream* os) {
    *os << c.name;
}

class SpeechEdges : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(SpeechEdges, AreSaidAsThePlayerExpects) {
    const EdgeCase& c = GetParam();
    Script s;
    c.keys(s);
    s.speech_detail = c.detail;
    RunResult r = play_in_game(s);
    ASSERT_TRUE(r.script_done) << r.stderr_text;
    std::vector<std::string> said = last_spoken(r, 1);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find(c.heard), std::string::npos) << said[0];
    EXPECT_EQ(said[0].find(c.not_heard), std::string::npos) << said[0];
}

INSTANTIATE_TEST_SUITE_P(Cases, SpeechEdges, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<EdgeCase>& param) {
                             return case_test_name(param.param.name);
                         });

}  // namespace
