// SPDX-License-Identifier: GPL-3.0-or-later
// The line editor.
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "common/colour_roles.h"
#include "graphics/graphics.h"
#include "host/dos_keys.h"
#include "support/screen_setup.h"
#include "support/scripted_host.h"
#include "support/test_folder.h"
#include "toolkit/draw.h"
#include "toolkit/line_editor.h"
#include "toolkit/screen.h"

namespace {

struct Edit {
    std::string start;
    int max_length = 21;
    int x = 126;
    int cursor_end = 0;  // when set, x puts the right end of the text cursor there
    int field_x2 = 300;  // the field's right edge
};

// Runs one edit_line over a panel and reports the result, the buffer's bytes and the mouse.
RunResult run_edit(const Script& script, const Edit& e = Edit()) {
    TempFolder dir;
    lay_out_game(dir);
    return run_scenario(script, dir.path, [e] {
        prepare_screen();
        char buffer[64] = {};
        std::strcpy(buffer, e.start.c_str());
        int x = e.cursor_end ? e.cursor_end - textwidth(buffer) - textwidth("_") : e.x;
        draw_panel(x - 2, 20, e.field_x2, 33, video_memory);
        setcolor(COLOUR_TEXT);
        KeyCode k = edit_line(x, 21, buffer, e.max_length, 15, 253, x - 2, 20, e.field_x2, 33);
        scripted_report("result", k);
        scripted_report("text", buffer);
        scripted_report("mouse", std::to_string(mouse_buttons) + "@" + std::to_string(mouse_x) +
                                     "," + std::to_string(mouse_y));
        scripted_report("colour", getcolor());
        // No trace of the text cursor is left after the text.
        int right = x + textwidth(buffer);
        int cursor_pixels = 0;
        for (int y = 21; y <= 33; ++y) {
            for (int col = right; col < right + textwidth("_"); ++col) {
                cursor_pixels += vga_memory[y * 320 + col] == COLOUR_TEXT;
            }
        }
        scripted_report("cursor left", cursor_pixels);
    });
}

TEST(LineEditor, TypesAndEndsOnEnter) {
    Script s;
    s.text("Año 1").key(DOS_ENTER);
    RunResult r = run_edit(s);
    EXPECT_EQ(r.report("result"), "13");
    EXPECT_EQ(r.report("text"), "A\xa4o 1");
    EXPECT_EQ(r.report("cursor left"), "0");
    EXPECT_EQ(r.report("colour"), std::to_string(COLOUR_TEXT));
}

TEST(LineEditor, AFullBufferTakesNoMoreButBackspaceMakesRoom) {
    Edit e;
    e.start = "abc";
    e.max_length = 3;
    Script s;
    s.key('d').key(DOS_BACKSPACE).key('x').key(DOS_ENTER);
    RunResult r = run_edit(s, e);
    EXPECT_EQ(r.report("text"), "abx");
}

TEST(LineEditor, BackspaceMovesTheDrawnCursorBack) {
    // A letter typed and taken back leaves the screen as it was before: the letter and the
    // cursor after it erased, the cursor drawn where the letter began.
    Script s;
    s.snapshot("empty").text("A").snapshot("one").text("W").key(DOS_BACKSPACE).snapshot("back");
    s.key(DOS_BACKSPACE).snapshot("none").key(DOS_ENTER);
    RunResult r = run_edit(s);
    EXPECT_EQ(r.report("text"), "");
    const Snapshot *empty = r.find("empty"), *one = r.find("one"), *back = r.find("back"),
                   *none = r.find("none");
    ASSERT_TRUE(empty && one && back && none);
    EXPECT_NE(one->pixels, empty->pixels);
    EXPECT_TRUE(back->pixels == one->pixels);
    EXPECT_TRUE(none->pixels == empty->pixels);
}

TEST(LineEditor, BackspaceOnEmptyDoesNothing) {
    Script s;
    s.key(DOS_BACKSPACE).key(DOS_BACKSPACE).key(DOS_ENTER);
    RunResult r = run_edit(s);
    EXPECT_EQ(r.report("result"), "13");
    EXPECT_EQ(r.report("text"), "");
}

TEST(LineEditor, AcceptsOnlyItsCharacters) {
    Script s;
    // ñ is stored as 164; Á (181), ü (129), a control character and Home are not.
    s.key(164)
        .key(181)
        .key(129)
        .key(1)
        .ext(SCAN_HOME)
        .ext(SCAN_DEL)
        .ext(SCAN_F1)
        .key(';')
        .key(130)
        .key(165)
        .key(DOS_ENTER);
    RunResult r = run_edit(s);
    EXPECT_EQ(r.report("text"), "\xa4;\x82\xa5");  // the ";" typed, not F1's 59
}

TEST(LineEditor, NoKeyThatComesAsAScanCodeTypesACharacter) {
    // F1..F10 are 59..68 (";" .. "D"), Alt+F is 33 ("!"), Alt+B 48 ("0"), Shift+F1 84 ("T"),
    // Alt+1 120 ("x"): every scan code but those whose codes the editor acts on (Backspace,
    // Tab, Enter, Esc, Shift+Tab and the arrows), then some of the same codes as characters.
    const std::set<int> acted_on = {DOS_BACKSPACE, DOS_TAB,   DOS_ENTER, DOS_ESC,   SCAN_SHIFT_TAB,
                                    SCAN_UP,       SCAN_DOWN, SCAN_LEFT, SCAN_RIGHT};
    Script s;
    for (int scan = 1; scan <= 255; ++scan) {
        if (acted_on.count(scan) == 0) s.ext(scan);
    }
    s.text(";!0Tx").key(DOS_ENTER);
    RunResult r = run_edit(s);
    EXPECT_EQ(r.report("result"), "13");
    EXPECT_EQ(r.report("text"), ";!0Tx");
}

TEST(LineEditor, OnceALetterFindsNoRoomTheFieldIsFull) {
    // A slot label holds "ABCDEFGHIJ" and then no "K"; the narrower "L" after it must not slip
    // in, or what is stored is not what was typed. Backspace makes room again.
    struct Case {
        const char* keys;
        const char* text;
    } cases[] = {
        {"ABCDEFGHIJKLM", "ABCDEFGHIJ"},
        {"ABCDEFGHIJKL\bL", "ABCDEFGHIL"},
        {"ABCDEFGHIJL", "ABCDEFGHIJL"},  // nothing refused yet: the narrow letter still fits
    };
    for (const Case& c : cases) {
        Edit e;
        e.x = 70;
        e.field_x2 = 146;  // a file-dialog slot
        Script s;
        for (const char* p = c.keys; *p; ++p)
            s.key(*p == '\b' ? DOS_BACKSPACE : *p);
        s.key(DOS_ENTER);
        RunResult r = run_edit(s, e);
        EXPECT_EQ(r.report("text"), c.text) << c.keys;
    }
}

TEST(LineEditor, NavigationKeysEndItKeepingTheText) {
    struct Case {
        bool extended;
        int code;
        const char* result;
    } cases[] = {{false, 9, "9"},   {false, 27, "27"}, {true, 15, "15"}, {true, 72, "256"},
                 {true, 80, "257"}, {true, 75, "258"}, {true, 77, "259"}};
    for (const Case& c : cases) {
        Script s;
        s.text("ab");
        if (c.extended) {
            s.ext(c.code);
        } else {
            s.key(c.code);
        }
        RunResult r = run_edit(s);
        EXPECT_EQ(r.report("result"), c.result);
        EXPECT_EQ(r.report("text"), "ab");  // Esc undoes nothing
        EXPECT_EQ(r.report("cursor left"), "0");
    }
}

TEST(LineEditor, ClicksInsideKeepItRunningClicksOutsideEndIt) {
    {
        Script s;
        s.click(200, 25).key('a').key(DOS_ENTER);  // pressed and released inside
        RunResult r = run_edit(s);
        EXPECT_EQ(r.report("result"), "13");
        EXPECT_EQ(r.report("text"), "a");
    }
    {
        Script s;
        s.key('a').click(50, 100);  // outside
        RunResult r = run_edit(s);
        EXPECT_EQ(r.report("result"), "-1");
        EXPECT_EQ(r.report("mouse"), "1@50,100");
        EXPECT_EQ(r.report("text"), "a");
        EXPECT_EQ(r.report("cursor left"), "0");
    }
    {
        Script s;
        s.move(50, 100).press(2).move(200, 25).release().key(
            DOS_ENTER);  // outside, released inside
        RunResult r = run_edit(s);
        EXPECT_EQ(r.report("result"), "13");
    }
    {
        Script s;
        s.move(200, 25).press(1).move(50, 100).press(1).release();  // dragged out
        RunResult r = run_edit(s);
        EXPECT_EQ(r.report("result"), "-1");
        EXPECT_EQ(r.report("mouse"), "1@50,100");
    }
}

TEST(LineEditor, TakesACharacterOnlyWhileTheCursorEndsLeftOfColumn320) {
    // An edit area past the screen's right edge, so only the screen stops the text. The text
    // cursor's right end (pen x plus its width) at 319 still lets a character in; at 320 it
    // does not.
    struct Case {
        const char* start;
        int cursor_end;
        const char* text;
    } cases[] = {
        {"", 319, "a"}, {"", 320, ""}, {"", 318, "a"}, {"ab", 319, "abc"}, {"ab", 320, "ab"},
    };
    for (const Case& c : cases) {
        Edit e;
        e.start = c.start;
        e.cursor_end = c.cursor_end;
        e.field_x2 = 400;
        Script s;
        s.key('a' + static_cast<int>(std::strlen(c.start))).key(DOS_ENTER);
        RunResult r = run_edit(s, e);
        EXPECT_EQ(r.report("text"), c.text) << "cursor ending at " << c.cursor_end;
    }
}

TEST(LineEditor, StopsAtTheRightEdgeOfTheScreen) {
    Edit e;
    e.x = 280;
    e.max_length = 40;
    e.field_x2 = 400;  // an edit area past the screen: only the screen's edge stops the text
    Script s;
    s.text("WWWWWWWWWWWW").key(DOS_ENTER);
    RunResult r = run_edit(s, e);
    std::string text = r.report("text");
    EXPECT_GT(text.size(), 0u);
    EXPECT_LT(text.size(), 12u);
    // The last letter was taken while the cursor still ended left of column 320; the next
    // was refused because it no longer did.
    TempFolder dir;
    lay_out_game(dir);
    RunResult w = run_scenario(Script(), dir.path, [text] {
        prepare_screen();
        std::string before_last = text.substr(0, text.size() - 1);
        scripted_report("before last", 280 + textwidth(before_last.c_str()) + textwidth("_"));
        scripted_report("after last", 280 + textwidth(text.c_str()) + textwidth("_"));
    });
    EXPECT_LT(std::stoi(w.report("before last")), 320);
    EXPECT_GE(std::stoi(w.report("after last")), 320);
}

}  // namespace
