// SPDX-License-Identifier: GPL-3.0-or-later
// The message and confirmation boxes.
#include <gtest/gtest.h>

#include <cstring>

#include "common/colour_roles.h"
#include "common/text_codec.h"
#include "graphics/graphics.h"
#include "host/dos_keys.h"
#include "support/chr_fixture.h"
#include "support/message_boxes.h"
#include "support/screen_setup.h"
#include "support/scripted_host.h"
#include "support/test_folder.h"
#include "toolkit/message_box.h"
#include "toolkit/screen.h"

namespace {

// Runs ask_yes_no (or show_message) over a patterned screen and reports the answer, the
// screen before the box and whether every pixel came back.
RunResult run_box(const Script& script, bool question, const char* text = "Salir del todo") {
    TempFolder dir;
    lay_out_game(dir);
    std::string message = text;
    return run_scenario(script, dir.path, [question, message] {
        prepare_screen();
        std::vector<uint8_t> before(vga_memory, vga_memory + SCREEN_BYTES);
        if (question) {
            scripted_report("answer", std::string(1, ask_yes_no(message.c_str())));
        } else {
            show_message(message.c_str());
            scripted_report("answer", "closed");
        }
        scripted_report("restored",
                        std::memcmp(before.data(), vga_memory, SCREEN_BYTES) == 0 ? "yes" : "no");
        scripted_report("colour", getcolor());
    });
}

TEST(AskYesNo, AnswersByKeyboard) {
    struct Case {
        std::vector<int> keys;  // negative: an extended key's scan code
        const char* answer;
    } cases[] = {
        {{DOS_ENTER}, "S"},
        {{DOS_TAB, DOS_ENTER}, "N"},
        {{DOS_TAB, DOS_TAB, DOS_ENTER}, "S"},
        {{-SCAN_DOWN, DOS_ENTER}, "N"},  // Down moves the selection too
        {{-SCAN_RIGHT, -SCAN_LEFT, DOS_ENTER}, "S"},
        {{-SCAN_SHIFT_TAB, DOS_ENTER}, "N"},
        {{'s'}, "S"},
        {{'Y'}, "S"},
        {{'y'}, "S"},
        {{'n'}, "N"},
        {{'N'}, "N"},
        {{'x', 'X'}, "X"},  // "x" is ignored, "X" cancels
        {{DOS_ESC}, "X"},
        {{'q', -SCAN_F1, DOS_ENTER}, "S"},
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
        RunResult r = run_box(s, true);
        EXPECT_EQ(r.report("answer"), c.answer) << "keys starting " << c.keys[0];
        EXPECT_EQ(r.report("restored"), "yes");
        EXPECT_EQ(r.report("colour"), std::to_string(COLOUR_HIGHLIGHT));
    }
}

TEST(AskYesNo, AnswersByMouse) {
    struct Case {
        int x, y, button;
        const char* answer;
    } cases[] = {
        {120, 110, 1, "S"}, {150, 123, 1, "S"}, {185, 115, 2, "N"},  // a right click on "No"
        {170, 110, 1, "N"}, {200, 123, 2, "N"},
    };
    for (const Case& c : cases) {
        Script s;
        s.click(c.x, c.y, c.button);
        RunResult r = run_box(s, true);
        EXPECT_EQ(r.report("answer"), c.answer) << c.x << "," << c.y;
    }
    // A click beside the buttons does nothing.
    Script miss;
    miss.click(160, 115).click(119, 115).click(201, 115).snapshot("still open");
    RunResult r = run_box(miss, true, utf8_to_cp437("¿ Salir al DOS ?").c_str());
    EXPECT_TRUE(r.script_done);
    EXPECT_EQ(r.report("answer"), "");
    EXPECT_EQ(box_question(r, "still open"), "¿ Salir al DOS ?");
}

TEST(AskYesNo, DrawsTheQuestionAndTheSelection) {
    Script s;
    s.snapshot("open").key(DOS_TAB).snapshot("no selected").key(DOS_ESC);
    RunResult r = run_box(s, true);
    const Snapshot* open = r.find("open");
    const Snapshot* no = r.find("no selected");
    ASSERT_TRUE(open && no);
    // "Si" starts in the highlight colour, "No" in white; Tab swaps them.
    EXPECT_GT(count_in(open->pixels, 130, 110, 145, 121, COLOUR_HIGHLIGHT), 5);
    EXPECT_EQ(count_in(open->pixels, 180, 110, 195, 121, COLOUR_HIGHLIGHT), 0);
    EXPECT_GT(count_in(open->pixels, 180, 110, 195, 121, COLOUR_TEXT), 5);
    EXPECT_GT(count_in(no->pixels, 180, 110, 195, 121, COLOUR_HIGHLIGHT), 5);
    EXPECT_EQ(count_in(no->pixels, 130, 110, 145, 121, COLOUR_HIGHLIGHT), 0);
    // The question in white on the panel.
    EXPECT_GT(count_in(open->pixels, 60, 90, 260, 101, COLOUR_TEXT), 30);
}

TEST(ShowMessage, ClosesOnEnterEscOrAClickOnOk) {
    struct Case {
        int x;
        bool closes;
    } cases[] = {{145, true}, {175, true}, {144, false}, {176, false}};
    for (const Case& c : cases) {
        Script s;
        s.click(c.x, 115);
        RunResult r = run_box(s, false);
        EXPECT_EQ(r.report("answer") == "closed", c.closes) << "x " << c.x;
        if (c.closes) {
            EXPECT_EQ(r.report("restored"), "yes");
        }
    }
    for (int key : {DOS_ENTER, DOS_ESC}) {
        Script s;
        s.key('a').key(key);
        RunResult r = run_box(s, false);
        EXPECT_EQ(r.report("answer"), "closed");
        EXPECT_EQ(r.report("restored"), "yes");
        EXPECT_EQ(r.report("colour"), std::to_string(COLOUR_HIGHLIGHT));
    }
}

TEST(Boxes, GeometryFollowsTheMessageWidth) {
    // A message 100 pixels wide: left 110, box (100, 80)-(220, 130).
    TempFolder dir;
    dir.write("fix.chr", simple_chr_fixture());
    Script s;
    s.snapshot("box").key(DOS_ENTER);
    RunResult r = run_scenario(s, dir.path, [] {
        video_memory = vga_memory;
        std::memset(vga_memory, 0, sizeof vga_memory);
        settextstyle(installuserfont("fix.chr"), HORIZ_DIR, 4);
        BoxGeometry g = box_geometry("AAAAAAAAAAAAAAABB");
        scripted_report("geometry", std::to_string(g.left) + " " + std::to_string(g.x1) + " " +
                                        std::to_string(g.y1) + " " + std::to_string(g.x2) + " " +
                                        std::to_string(g.y2));
        BoxGeometry wide = box_geometry(std::string(60, 'A').c_str());  // 360 pixels
        scripted_report("wide left", wide.left);
        show_message("AAAAAAAAAAAAAAABB");
    });
    EXPECT_EQ(r.report("geometry"), "110 100 80 220 130");
    EXPECT_EQ(r.report("wide left"), "5");
    const Snapshot* box = r.find("box");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->pixels[80 * 320 + 102], COLOUR_LIGHT_EDGE);   // top edge
    EXPECT_EQ(box->pixels[130 * 320 + 218], COLOUR_DARK_EDGE);   // bottom edge
    EXPECT_EQ(box->pixels[100 * 320 + 100], COLOUR_LIGHT_EDGE);  // left edge
    EXPECT_EQ(box->pixels[100 * 320 + 220], COLOUR_DARK_EDGE);   // right edge
    EXPECT_EQ(box->pixels[100 * 320 + 99], 0);                   // nothing outside
    EXPECT_EQ(box->pixels[100 * 320 + 221], 0);
    EXPECT_EQ(box->pixels[90 * 320 + 110], COLOUR_TEXT);  // the message at (110, 90)
}

TEST(Boxes, TestsCanTellWhichMessageIsShown) {
    // Over a patterned screen, not the one the boxes were first drawn on: each box is told by
    // its text, a question with either button selected, and a screen with no box by "".
    struct Case {
        const char* text;
        bool question;
    } cases[] = {
        {"Nombre incorrecto", false},         {"Fichero inexistente", false},
        {"Error al crear el fichero", false}, {"Error al crear el archivo", false},
        {"¿Sobreescribir fichero?", true},    {"La impresora no está lista. ¿Reintentar?", true},
    };
    for (const Case& c : cases) {
        Script s;
        s.snapshot("box").key(DOS_TAB).snapshot("tabbed").key(DOS_ESC);
        RunResult r = run_box(s, c.question, utf8_to_cp437(c.text).c_str());
        if (c.question) {
            EXPECT_EQ(box_question(r, "box"), c.text);
            EXPECT_EQ(box_question(r, "tabbed"), c.text);  // "No" selected
            EXPECT_EQ(box_message(r, "box"), "");
        } else {
            EXPECT_EQ(box_message(r, "box"), c.text);
            EXPECT_EQ(box_question(r, "box"), "");
        }
        EXPECT_EQ(box_message(r, "end"), "");  // once closed, the box is gone
        EXPECT_EQ(box_question(r, "end"), "");
        EXPECT_EQ(r.report("restored"), "yes");
    }
    // A message the program does not have is none of them.
    Script s;
    s.snapshot("box").key(DOS_ENTER);
    EXPECT_EQ(box_message(run_box(s, false, "Fichero inexistentes"), "box"), "");
}

}  // namespace
