// SPDX-License-Identifier: GPL-3.0-or-later
// Keyboard and mouse input: KeyCodes, clicks on release, SysRq, the pointer's nesting, beep.
#include <gtest/gtest.h>

#include "common/cp437.h"
#include "support/scripted_host.h"
#include "support/test_folder.h"
#include "toolkit/input.h"

namespace {

// Reads `n` inputs and reports each KeyCode with the mouse state after it.
std::function<void()> read_inputs(int n) {
    // The count is captured by value because the lambda runs later, inside the scenario, when the
    // parameter of this function is gone.
    return [n] {
        int16_t status, buttons;
        // Both results are ignored, so the same body also serves the run where no mouse is
        // available.
        mouse_reset(&status, &buttons);
        for (int i = 0; i < n; ++i) {
            KeyCode k = wait_input();
            scripted_report("key", k);
            // The three globals are read right after wait_input returns, for a key as well as a
            // click, so the nth "mouse" report belongs to the nth "key" report.
            scripted_report("mouse", std::to_string(mouse_x) + "," + std::to_string(mouse_y) + "," +
                                         std::to_string(mouse_buttons));
        }
    };
}

std::vector<std::string> keys_of(const Script& s, int n) {
    TempFolder dir;
    return run_scenario(s, dir.path, read_inputs(n)).reports_of("key");
}

// The first ten scan codes map to 256 and above, out of the range of a character byte; the last
// six come through unchanged. Such a code can equal a character's: scan 59 gives 59, as ';' does
// in the next test.
TEST(Input, ExtendedKeysAreRemappedOrGiveTheirScanCode) {
    struct Case {
        int scan;
        int code;
    } cases[] = {
        {71, 260}, {79, 261}, {73, 262}, {81, 263}, {82, 271}, {83, 272}, {72, 256}, {80, 257},
        {75, 258}, {77, 259}, {59, 59},  {15, 15},  {74, 74},  {76, 76},  {78, 78},  {68, 68},
    };
    Script s;
    for (const Case& c : cases)
        s.ext(c.scan);
    std::vector<std::string> got = keys_of(s, std::size(cases));
    // The loop below runs to the size of the result and indexes the table with it, so a short list
    // would pass unnoticed and a long one would read past the table.
    ASSERT_EQ(got.size(), std::size(cases));
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i], std::to_string(cases[i].code)) << "scan " << cases[i].scan;
    }
}

TEST(Input, CharactersArriveAsCp437Bytes) {
    Script s;
    // Nine inputs: one key, four letters and four control keys. Each accented letter is several
    // bytes in this source but arrives as one, so 'ñ' gives 164.
    s.key(';').text("añÑé").key(13).key(27).key(8).key(9);
    EXPECT_EQ(keys_of(s, 9),
              (std::vector<std::string>{"59", "97", "164", "165", "130", "13", "27", "8", "9"}));
}

TEST(Input, AClickIsReportedOnReleaseWithTheReleasePoint) {
    Script s;
    s.move(10, 20).press(1).move(200, 150).release();
    s.move(50, 60).press(2).release();
    TempFolder dir;
    RunResult r = run_scenario(s, dir.path, read_inputs(2));
    EXPECT_EQ(r.reports_of("key"), (std::vector<std::string>{"-1", "-1"}));
    // The first click was pressed at 10,20 and let go at 200,150, and only the second point is
    // reported. The button number outlasts the release, and it alone tells the two clicks apart,
    // as both give KeyCode -1.
    EXPECT_EQ(r.reports_of("mouse"), (std::vector<std::string>{"200,150,1", "50,60,2"}));
}

TEST(Input, BothButtonsAreNoClickUntilOneIsLetGo) {
    Script s;
    // 3 is both buttons, 1 + 2. Going from 3 to 1 gives no input; the release after it gives the
    // single click, with button 1.
    s.move(30, 30).press(3).press(1).release();
    TempFolder dir;
    RunResult r = run_scenario(s, dir.path, read_inputs(1));
    EXPECT_EQ(r.reports_of("mouse"), (std::vector<std::string>{"30,30,1"}));
    EXPECT_EQ(r.reports_of("key"), (std::vector<std::string>{"-1"}));
}

TEST(Input, AKeyAndAClickInOnePassGiveTheClickAndLoseTheKey) {
    Script s;
    // Reading a second input shows that 'a' (97) is dropped and not merely delayed: after the
    // click comes 'b' (98).
    s.key('a').at_once().move(5, 5).press(1).release().key('b');
    EXPECT_EQ(keys_of(s, 2), (std::vector<std::string>{"-1", "98"}));
}

TEST(Input, MouseXIsHalfTheDriverX) {
    Script s;
    // The halving rounds down, so 639 and 638 both give 319, and 1 gives 0. The row is not scaled:
    // 199 stays 199.
    s.move_driver(639, 199).press(1).release().move_driver(638, 0).press(1).release();
    s.move_driver(1, 0).press(1).release();
    TempFolder dir;
    RunResult r = run_scenario(s, dir.path, read_inputs(3));
    EXPECT_EQ(r.reports_of("mouse"), (std::vector<std::string>{"319,199,1", "319,0,1", "0,0,1"}));
}

TEST(Input, WithoutAMouseTheKeyboardStillWorks) {
    Script s;
    s.mouse_available = false;
    // The press must not count as an input: the one read returns 'x' (120), and position and
    // buttons stay 0.
    s.press(1).release().key('x');
    TempFolder dir;
    RunResult r = run_scenario(s, dir.path, read_inputs(1));
    EXPECT_EQ(r.reports_of("key"), (std::vector<std::string>{"120"}));
    EXPECT_EQ(r.reports_of("mouse"), (std::vector<std::string>{"0,0,0"}));
}

TEST(Input, SysRqEndsTheProgramAtOnceWithStatus3) {
    Script s;
    s.key('a').sysrq();
    TempFolder dir;
    // Five inputs are asked for but one is reported, since the program ends inside the second
    // wait; what was reported before that is kept.
    RunResult r = run_scenario(s, dir.path, read_inputs(5));
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.stderr_text, "Abnormal program termination\r\n");
    EXPECT_EQ(r.reports_of("key"), (std::vector<std::string>{"97"}));
}

TEST(Input, WaitingPausesBetweenPolls) {
    Script s;
    s.key('a');
    TempFolder dir;
    RunResult r = run_scenario(s, dir.path, read_inputs(1));
    EXPECT_EQ(r.reports_of("key"), (std::vector<std::string>{"97"}));
    EXPECT_GT(r.time_ms, 0);  // the host was asked to wait, not spun
}

TEST(Input, HideAndShowNest) {
    TempFolder dir;
    RunResult r = run_scenario(Script(), dir.path, [] {
        int16_t status, buttons;
        mouse_reset(&status, &buttons);
        scripted_report("after reset", cursor_visible);
        mouse_show();  // the first show makes the pointer appear
        scripted_report("shown", cursor_visible);
        mouse_hide();
        mouse_hide();
        mouse_show();  // one hide is still in force
        scripted_report("inner show", cursor_visible);
        mouse_show();
        // If this extra show were counted, the single hide after it would leave the pointer
        // visible and the last 0 below would be missing.
        mouse_show();  // never above visible: one hide hides again
        mouse_hide();
        scripted_report("hidden again", cursor_visible);
    });
    EXPECT_EQ(r.report("after reset"), "0");
    EXPECT_EQ(r.report("shown"), "1");
    EXPECT_EQ(r.report("inner show"), "1");  // the flag tells only which call came last
    EXPECT_EQ(r.report("hidden again"), "0");
    // What the host was told: shown, hidden, shown again only after the second show, hidden.
    std::vector<int> shown;
    // Seven show and hide calls make four events, as the host is told only when the pointer really
    // changes; the reset adds none.
    for (const HostEvent& e : r.of_kind(EventKind::CURSOR))
        shown.push_back(e.a);
    EXPECT_EQ(shown, (std::vector<int>{1, 0, 1, 0}));
}

TEST(Input, BeepIsTwoTonesOf100Ms) {
    TempFolder dir;
    RunResult r = run_scenario(Script(), dir.path, [] { beep(); });
    std::vector<HostEvent> tones = r.of_kind(EventKind::TONE);
    ASSERT_EQ(tones.size(), 2u);
    EXPECT_EQ(tones[0].a, 1440);
    EXPECT_EQ(tones[0].b, 100);
    EXPECT_EQ(tones[1].a, 2440);
    EXPECT_EQ(tones[1].b, 100);
    // The sum of both tones: they follow each other without a gap, and beep adds no further wait.
    EXPECT_EQ(r.time_ms, 200);
}

}  // namespace
