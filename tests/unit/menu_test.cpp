// SPDX-License-Identifier: GPL-3.0-or-later
// Whole runs of the program from start-up through the main menu, as a player would go.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <sstream>

#include "common/colour_roles.h"
#include "common/cp437.h"
#include "common/menu_layout.h"
#include "graphics/graphics.h"
#include "host/dos_keys.h"
#include "shell/credits.h"
#include "shell/main_menu.h"
#include "support/message_boxes.h"
#include "support/screen_setup.h"
#include "support/scripted_host.h"
#include "support/test_folder.h"
#include "toolkit/draw.h"
#include "toolkit/screen.h"

namespace {

RunResult run_program(const Script& s) {
    TempFolder dir;
    lay_out_game(dir);
    return run_scenario(s, dir.path);
}

std::vector<int> sleeps(const RunResult& r) {
    std::vector<int> out;
    for (const HostEvent& e : r.of_kind(EventKind::SLEEP))
        out.push_back(e.a);
    return out;
}

// Which option the screen shows highlighted: 1..4, or 0 when it matches none.
int highlighted(const Snapshot& s) {
    for (int k = 1; k <= 4; ++k) {
        if (s.pixels == expected_menu(k)) return k;
    }
    return 0;
}

TEST(Menu, StartsWithTitleAndCreditsThenOptionOne) {
    Script s;
    s.snapshot("menu");
    RunResult r = run_program(s);
    EXPECT_EQ(sleeps(r), (std::vector<int>{4, 3}));
    const Snapshot* menu = r.find("menu");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(highlighted(*menu), 1);
    EXPECT_EQ(menu->cursor_visible, 1);
    // The title picture's palette is the run's: set once (after the black one).
    EXPECT_EQ(menu->palette, game_palette("noctila.pan"));
    EXPECT_EQ(r.of_kind(EventKind::PALETTE).size(), 2u);
    EXPECT_EQ(r.stderr_text, "");
}

TEST(Menu, CreditsShowTheMarbleInTheTitlePalette) {
    Script s;
    s.snapshot("title").during_sleep(1).snapshot("credits").during_sleep(2);
    RunResult r = run_program(s);
    // The title picture through the first sleep; the marble comes at the second.
    ASSERT_EQ(r.of_kind(EventKind::SLEEP).size(), 2u);
    const Snapshot* title = r.find("title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->pixels, game_picture("noctila.pan"));
    EXPECT_EQ(title->palette, game_palette("noctila.pan"));
    const Snapshot* credits = r.find("credits");
    ASSERT_NE(credits, nullptr);
    EXPECT_EQ(credits->palette, game_palette("noctila.pan"));
    // The pictures may share a palette: what shows the marble kept the title's is that none
    // was set between the two sleeps.
    int sleeps_seen = 0, palettes_between = 0;
    for (const HostEvent& e : r.events) {
        sleeps_seen += e.kind == EventKind::SLEEP;
        palettes_between += sleeps_seen == 1 && e.kind == EventKind::PALETTE;
    }
    EXPECT_EQ(palettes_between, 0);
    // Between the names and the notices nothing is written on the marble.
    std::vector<uint8_t> marble = game_picture("marmol.pan");
    EXPECT_TRUE(std::equal(credits->pixels.begin() + 130 * SCREEN_WIDTH,
                           credits->pixels.begin() + 155 * SCREEN_WIDTH,
                           marble.begin() + 130 * SCREEN_WIDTH));
}

// The credits' lines: row, text style and colour of each, top to bottom, every one centred
// with a black shadow. Style 0 is the bitmap font at size 0, 1 title_font and 2 small_font
// at size 4.
struct CreditRow {
    int y, style, colour;
};
const CreditRow CREDIT_ROWS[CREDIT_LINE_COUNT] = {
    {6, 0, COLOUR_TEXT},       {40, 1, COLOUR_HIGHLIGHT}, {50, 1, COLOUR_TEXT},
    {80, 1, COLOUR_HIGHLIGHT}, {90, 1, COLOUR_TEXT},      {100, 1, COLOUR_TEXT},
    {110, 1, COLOUR_TEXT},     {162, 2, COLOUR_TEXT},     {170, 2, COLOUR_TEXT},
    {178, 2, COLOUR_TEXT},     {186, 2, COLOUR_TEXT},
};

void credit_style(int style) {
    const int fonts[3] = {DEFAULT_FONT, title_font, small_font};
    settextstyle(fonts[style], HORIZ_DIR, style == 0 ? 0 : 4);
}

TEST(Menu, TheCreditsLinesStandAtTheirRowsInTheirColours) {
    Script s;
    s.snapshot("credits").during_sleep(2);  // the second sleep is the credits'
    RunResult r = run_program(s);
    const Snapshot* credits = r.find("credits");
    ASSERT_NE(credits, nullptr);
    // The screen they must make, drawn with the same fonts on the marble; and, for each line
    // drawn alone on black, its first lit row and the columns lit there.
    TempFolder dir;
    lay_out_game(dir);
    RunResult want = run_scenario(Script(), dir.path, [] {
        prepare_screen();
        for (const CreditRow& row : CREDIT_ROWS) {
            const char* text = CREDIT_LINES[&row - CREDIT_ROWS].text;
            std::memset(vga_memory, 0, SCREEN_BYTES);
            credit_style(row.style);
            shadow_text(-1, row.y, text, row.colour, COLOUR_BLACK);
            std::string first;
            for (int i = 0; i < SCREEN_BYTES && first.empty(); ++i) {
                if (vga_memory[i] != row.colour) continue;
                int y = i / SCREEN_WIDTH;
                first = std::to_string(y);
                for (int x = 0; x < SCREEN_WIDTH; ++x) {
                    if (vga_memory[y * SCREEN_WIDTH + x] == row.colour)
                        first.append(" ").append(std::to_string(x));
                }
            }
            scripted_report("first", first);
        }
        load_pan("marmol.pan", 0, vga_memory);
        for (const CreditRow& row : CREDIT_ROWS) {
            credit_style(row.style);
            shadow_text(-1, row.y, CREDIT_LINES[&row - CREDIT_ROWS].text, row.colour, COLOUR_BLACK);
        }
    });
    std::vector<std::string> firsts = want.reports_of("first");
    ASSERT_EQ(firsts.size(), static_cast<size_t>(CREDIT_LINE_COUNT));
    for (int i = 0; i < CREDIT_LINE_COUNT; ++i) {
        std::istringstream in(firsts[i]);
        int y = -1, x = 0, lit = 0, right = 0;
        in >> y;
        ASSERT_GE(y, CREDIT_ROWS[i].y) << "line " << i;
        while (in >> x) {
            ++lit;
            right += credits->pixels[y * SCREEN_WIDTH + x] == CREDIT_ROWS[i].colour;
        }
        EXPECT_GT(lit, 0) << "line " << i;
        EXPECT_EQ(right, lit) << "line " << i << " at y " << CREDIT_ROWS[i].y << ": first lit row "
                              << y << " not all in colour " << CREDIT_ROWS[i].colour;
    }
    EXPECT_TRUE(credits->pixels == want.last().pixels) << "the credits differ elsewhere";
}

TEST(Menu, KeysTypedDuringTheCreditsNeverReachTheMenu) {
    Script s;
    s.ext(SCAN_DOWN).during_sleep().key(DOS_ENTER).during_sleep().key(DOS_ESC).during_sleep();
    s.snapshot("menu");
    RunResult r = run_program(s);
    const Snapshot* menu = r.find("menu");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(highlighted(*menu), 1);
    EXPECT_TRUE(r.script_done);
}

TEST(Menu, LettersAndArrowsMoveTheHighlight) {
    struct Case {
        std::vector<int> keys;  // negative: extended scan code
        int option;
    } cases[] = {
        {{-SCAN_UP}, 4},
        {{-SCAN_DOWN}, 2},
        {{'S', -SCAN_DOWN}, 1},
        {{'i'}, 3},
        {{'f'}, 2},
        {{'s'}, 4},
        {{'I', 'c'}, 1},
        {{'x', -SCAN_HOME, 'q'}, 1},
        {{-SCAN_DOWN, -SCAN_DOWN, -SCAN_DOWN, -SCAN_DOWN}, 1},
    };
    for (const Case& c : cases) {
        Script s;
        for (int k : c.keys) {
            if (k < 0) {
                s.ext(-k);
            } else {
                s.key(k);
            }
        }
        s.snapshot("menu");
        RunResult r = run_program(s);
        ASSERT_NE(r.find("menu"), nullptr);
        EXPECT_EQ(highlighted(*r.find("menu")), c.option) << "first key " << c.keys[0];
        EXPECT_TRUE(r.script_done) << "a letter never starts an action";
    }
}

TEST(Menu, MouseAreasAreTestedWithTheirExactBounds) {
    // Starting from option 2, a left click on option 1's row at x 93 and x 225 starts it at
    // once (the identity page opens on the marble); at x 92 and 226 nothing happens.
    struct Case {
        int x, y, button, option;
    } cases[] = {
        {93, 70, 1, 1},   {225, 70, 1, 1}, {92, 70, 1, 2},  {226, 70, 1, 2}, {150, 63, 1, 1},
        {150, 77, 1, 1},  {150, 78, 1, 2}, {150, 70, 2, 2},  // a right click does nothing
        {5, 5, 1, 2},                                        // outside every option
        {141, 125, 2, 2},
    };
    for (const Case& c : cases) {
        Script s;
        s.key('f').click(c.x, c.y, c.button).snapshot("menu");
        RunResult r = run_program(s);
        const Snapshot* after = r.find("menu");
        ASSERT_NE(after, nullptr);
        if (c.option == 1) {
            EXPECT_EQ(highlighted(*after), 0) << c.x << "," << c.y;
            EXPECT_EQ(after->pixels[5 * 320 + 5], game_picture("marmol.pan")[5 * 320 + 5]);
        } else {
            EXPECT_EQ(highlighted(*after), c.option) << c.x << "," << c.y;
        }
    }
}

TEST(Menu, PrintWithoutACharacterBeepsAndSays) {
    Script s;
    s.key('i').key(DOS_ENTER).snapshot("message").key(DOS_ENTER).snapshot("menu");
    RunResult r = run_program(s);
    std::vector<HostEvent> tones = r.of_kind(EventKind::TONE);
    ASSERT_EQ(tones.size(), 2u);
    EXPECT_EQ(tones[0].a, 1440);
    EXPECT_EQ(tones[1].a, 2440);
    const Snapshot* message = r.find("message");
    ASSERT_NE(message, nullptr);
    EXPECT_NE(highlighted(*message), 3);  // the box is over the menu
    EXPECT_EQ(box_message(*message), "Antes debes crear o cargar un personaje.");
    EXPECT_GT(count_in(message->pixels, 145, 110, 175, 123, COLOUR_PANEL_FACE),
              100);                              // the "Ok" panel
    EXPECT_EQ(highlighted(*r.find("menu")), 3);  // the box put the menu back
}

TEST(Menu, F1ReplaysTheTitleAndCredits) {
    Script s;
    s.key('s').ext(SCAN_F1).snapshot("menu");
    RunResult r = run_program(s);
    EXPECT_EQ(sleeps(r), (std::vector<int>{4, 3, 4, 3}));
    ASSERT_NE(r.find("menu"), nullptr);
    EXPECT_EQ(highlighted(*r.find("menu")), 4);
    EXPECT_EQ(r.find("menu")->cursor_visible, 1);

    Script semicolon;  // ";" is the same code as F1
    semicolon.key(';').snapshot("menu");
    EXPECT_EQ(sleeps(run_program(semicolon)), (std::vector<int>{4, 3, 4, 3}));
}

TEST(Menu, EscThenYesShowsTheFarewellAndEndsWithStatus1) {
    Script s;
    s.key(DOS_ESC).snapshot("question").key('s');
    RunResult r = run_program(s);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.stderr_text, "");
    EXPECT_EQ(sleeps(r), (std::vector<int>{4, 3, 3}));
    const Snapshot& last = r.last();
    EXPECT_EQ(last.name, "exit");
    EXPECT_EQ(last.pixels, game_picture("fin.pan"));
    EXPECT_EQ(last.palette, game_palette("fin.pan"));
    EXPECT_EQ(last.cursor_visible, 0);
    EXPECT_NE(highlighted(*r.find("question")), 1);  // the box is shown
    EXPECT_EQ(box_question(r, "question"), "¿ Salir al DOS ?");
}

TEST(Menu, AnsweringTheQuitQuestionOtherwiseGoesBack) {
    struct Case {
        std::vector<int> keys;
        bool quits;
    } cases[] = {
        {{27, 27}, false}, {{27, 'n'}, false}, {{27, 9, 13}, false},
        {{27, 13}, true},  {{27, 'Y'}, true},  {{'s', 13, 'S'}, true},
    };
    for (const Case& c : cases) {
        Script s;
        s.key('i');
        for (int k : c.keys)
            s.key(k);
        s.snapshot("after");
        RunResult r = run_program(s);
        EXPECT_EQ(r.status == 1, c.quits) << "second key " << c.keys[1];
        if (!c.quits) {
            ASSERT_NE(r.find("after"), nullptr);
            EXPECT_EQ(highlighted(*r.find("after")), 3);  // the selection did not move
        }
    }
    Script click;
    click.key(DOS_ESC).click(130, 115);  // a click on "Si"
    EXPECT_EQ(run_program(click).status, 1);
    Script bottom_option;
    bottom_option.click(150, 125);  // option 4 by mouse, then Esc in the box
    bottom_option.key(DOS_ESC).snapshot("after");
    RunResult r = run_program(bottom_option);
    EXPECT_EQ(highlighted(*r.find("after")), 4);
}

TEST(Menu, CreateWithNoCharacterGoesStraightToTheWizard) {
    Script s;
    s.key(DOS_ENTER).snapshot("page");
    RunResult r = run_program(s);
    const Snapshot* page = r.find("page");
    ASSERT_NE(page, nullptr);
    // No question: the identity page is up, on the marble.
    std::vector<uint8_t> marble = game_picture("marmol.pan");
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ(page->pixels[y * 320 + x], marble[y * 320 + x]);
    }
    EXPECT_EQ(r.of_kind(EventKind::TONE).size(), 0u);
}

TEST(Menu, ClosingTheWindowEndsLikeTheQuit) {
    Script s;
    s.key('f').close_window();
    RunResult r = run_program(s);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.stderr_text, "");
    EXPECT_EQ(sleeps(r), (std::vector<int>{4, 3}));  // no farewell
}

TEST(Menu, SysRqEndsAtOnceWithoutTheFarewell) {
    Script s;
    s.key('f').sysrq();
    RunResult r = run_program(s);
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.stderr_text, "Abnormal program termination\r\n");
    EXPECT_EQ(sleeps(r), (std::vector<int>{4, 3}));
}

}  // namespace
