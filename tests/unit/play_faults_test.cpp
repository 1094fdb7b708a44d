// SPDX-License-Identifier: GPL-3.0-or-later
// Faults players met in the real window, each as the scenario that showed it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/colour_roles.h"
#include "common/menu_layout.h"
#include "common/rect.h"
#include "formats/save_file.h"
#include "graphics/graphics.h"
#include "host/dos_keys.h"
#include "model/character.h"
#include "shell/main_menu.h"
#include "support/message_boxes.h"
#include "support/player_scripts.h"
#include "support/screen_setup.h"
#include "support/scripted_host.h"
#include "support/test_folder.h"
#include "toolkit/draw.h"
#include "toolkit/input.h"
#include "toolkit/line_editor.h"
#include "toolkit/screen.h"

namespace {

void report_state() {
    scripted_report("exists", character_exists);
    scripted_report("name", character.name);
    scripted_report("humanity", character.humanity);
    scripted_report("willpower", character.willpower);
    scripted_report("freebies", character.freebie_points);
}

RunResult play(const Script& s, const TempFolder& dir) {
    return run_scenario(s, dir.path, [] {
        scripted_at_end(report_state);
        main_menu();
    });
}

RunResult play(const Script& s) {
    TempFolder dir;
    lay_out_game(dir);
    return play(s, dir);
}

// Every page of the wizard has "Aceptar" at (64, 180)-(120, 191).
Script& accept_by_mouse(Script& s) {
    return s.click(90, 185);
}

TEST(PlayFaults, AClickDuringTheCreditsIsNotCarriedIntoTheMenu) {
    const MenuOptionLayout& files = MENU_LAYOUT[1];  // "Fichero"
    int x = (files.mouse_x1 + files.mouse_x2) / 2, y = (files.mouse_y1 + files.mouse_y2) / 2;
    Script s;
    s.move(x, y).during_sleep().press(1).during_sleep().release().during_sleep();
    s.move(x, y + 1);  // the player moves on over the menu
    RunResult r = play(s);
    ASSERT_TRUE(r.script_done);
    EXPECT_EQ(r.last().pixels, expected_menu(1));  // waiting on the menu, not in the file dialog
}

TEST(PlayFaults, SysRqEndsTheProgramAtOnceWhereverItWaits) {
    struct Case {
        const char* where;
        Script script;
    } cases[] = {
        {"a text field", Script().key(ENTER).sysrq()},              // the identity page's name
        {"a held button", Script().move(10, 10).press(1).sysrq()},  // waiting for the release
        {"a question", Script().key(ESC).sysrq()},                  // "¿ Salir al DOS ?"
    };
    for (const Case& c : cases) {
        RunResult r = play(c.script);
        EXPECT_EQ(r.status, 3) << c.where;
        EXPECT_EQ(r.stderr_text, "Abnormal program termination\r\n") << c.where;
        EXPECT_FALSE(r.script_done) << c.where;
    }
}

TEST(PlayFaults, SysRqCountsOnlyWhileInputIsAwaited) {
    // Alt+PrintScreen is SysRq. Pressed and released during the title or the credits, it is
    // gone before the menu listens; still held there, or pressed while a screen waits, it ends
    // the program.
    struct Case {
        const char* when;
        Script script;
        int status;
    } cases[] = {
        {"tapped during the title",
         Script().sysrq().during_sleep(1).sysrq_released().during_sleep(1), -1000},
        {"tapped during the credits",
         Script().sysrq().during_sleep(2).sysrq_released().during_sleep(2), -1000},
        {"pressed during the title, held into the menu", Script().sysrq().during_sleep(1), 3},
        {"tapped while the menu waits", Script().sysrq().at_once().sysrq_released(), 3},
    };
    for (Case& c : cases) {
        c.script.ext(SCAN_DOWN);
        RunResult r = play(c.script);
        EXPECT_EQ(r.status, c.status) << c.when;
        if (c.status == 3) {
            EXPECT_EQ(r.stderr_text, "Abnormal program termination\r\n") << c.when;
            EXPECT_EQ(r.last().pixels, expected_menu(1)) << c.when;  // at the menu's first wait
        } else {
            EXPECT_EQ(r.stderr_text, "") << c.when;
            ASSERT_TRUE(r.script_done) << c.when;
            EXPECT_EQ(r.last().pixels, expected_menu(2)) << c.when;  // the menu took the key
        }
    }
}

// A finished Brujah who bought 3 dots of Humanidad with freebie points (and kept the rest).
Script brujah_with_bought_humanity() {
    // Conciencia 3, Auto control 3, Coraje 4: humanity 6, willpower 4.
    Script s = brujah_to_the_freebies();
    repeat(s, 10, TAB).key(ENTER);  // "Anterior": the virtues' freebie page
    repeat(s, 3, TAB);              // "Humanidad"
    right(s, 3);
    s.key(ESC);
    return s;
}

TEST(PlayFaults, AWalkOverAFinishedCharacterKeepsWhatFreebiesBought) {
    RunResult before = play(brujah_with_bought_humanity());
    ASSERT_EQ(before.report("humanity"), "9");
    ASSERT_EQ(before.report("freebies"), "12");

    Script s = brujah_with_bought_humanity();
    s.key(ENTER).key('n');  // "Crear personaje", walk over the one there is
    for (int page = 1; page <= 9; ++page)
        accept_by_mouse(s);
    s.key(ESC);  // leave the freebie stage as it is
    RunResult r = play(s);
    EXPECT_EQ(r.report("exists"), "1");
    EXPECT_EQ(r.report("humanity"), "9");
    EXPECT_EQ(r.report("willpower"), "4");
    EXPECT_EQ(r.report("freebies"), "12");
}

TEST(PlayFaults, ACancelOnTheFirstPageOfAWalkPutsTheCharacterBack) {
    Script s;
    s.key(ENTER).text("Nadia").key(ESC);  // a character that exists
    s.key(ENTER).key('n').text("ine").key(ESC);
    RunResult r = play(s);
    EXPECT_EQ(r.report("exists"), "1");
    EXPECT_EQ(r.report("name"), "Nadia");

    // A new character keeps what was typed, as before.
    RunResult fresh = play(Script().key(ENTER).text("Nadia").key(ESC));
    EXPECT_EQ(fresh.report("name"), "Nadia");
}

Character other_program_character() {
    Character c;
    character_defaults(&c);
    std::strcpy(c.name, "Beatriz");
    return c;
}

// What another copy of the program does in the same folder meanwhile.
void other_program_saves_slot_1() {
    write_character_file("pj001.dat", "DeB", other_program_character());
}
void other_program_deletes_slot_1() {
    std::remove("pj001.dat");
}

TEST(PlayFaults, SavingOverAFileAnotherProgramWroteMeanwhileAsksFirst) {
    TempFolder dir;
    lay_out_game(dir);
    Script s;
    s.key(ENTER).text("Ana").key(ESC);
    s.key('f').key(ENTER).text("DeA").call(other_program_saves_slot_1);
    s.key(TAB).key(TAB).key(ENTER).snapshot("question");  // "Grabar" on slot 1
    s.key('n');
    RunResult r = play(s, dir);
    EXPECT_EQ(box_question(r, "question"), "¿Sobreescribir fichero?");
    ASSERT_TRUE(dir.exists("pj001.dat"));
    std::string file = dir.read("pj001.dat");
    EXPECT_EQ(file.substr(11, 4), std::string("DeB\0", 4));  // the other program's is kept
    EXPECT_EQ(file.substr(25, 8), std::string("Beatriz\0", 8));
}

TEST(PlayFaults, AFileThatVanishedMeanwhileIsMissing) {
    for (int command : {1, 3}) {  // "Cargar", "Borrar"
        TempFolder dir;
        lay_out_game(dir);
        write_character_file(dir.file("pj001.dat").c_str(), "Vieja", other_program_character());
        Script s;
        s.key('f').key(ENTER).call(other_program_deletes_slot_1).key(TAB);
        repeat(s, command - 1, TAB).key(ENTER);
        s.snapshot("message").key(ENTER).snapshot("after");  // the message's "Ok"
        RunResult r = play(s, dir);
        EXPECT_EQ(box_message(r, "message"), "Fichero inexistente") << command;
        // "Fichero inexistente" comes with the beep, blanks the slot's label and leaves the
        // dialog on the slots; a failed read closes the dialog without a beep, a failed delete
        // keeps the label.
        EXPECT_EQ(r.of_kind(EventKind::TONE).size(), 2u) << command;
        EXPECT_EQ(r.report("exists"), "0") << command;
        const Snapshot* after = r.find("after");
        ASSERT_NE(after, nullptr);
        EXPECT_NE(after->pixels, expected_menu(2)) << command;
        EXPECT_EQ(count_in(after->pixels, 70, 31, 140, 40, COLOUR_TEXT), 0) << command;
        EXPECT_EQ(count_in(after->pixels, 70, 31, 140, 40, COLOUR_DARK_EDGE), 0) << command;
    }
}

// A character whose every text, and its file's label, is as long as the file allows and
// wider than its panel: "W" is the widest letter.
void write_wide_character(const TempFolder& dir, bool wide) {
    Character c;
    character_defaults(&c);
    if (wide) {
        for (char* text : {c.name, c.haven, c.concept_, c.chronicle})
            std::memset(text, 'W', NAME_LENGTH);
        for (char* text : {c.birth_year, c.embrace_date, c.apparent_age})
            std::memset(text, 'W', DATE_LENGTH);
    }
    std::string label(wide ? SLOT_LABEL_LENGTH : 1, wide ? 'W' : 'a');
    write_character_file(dir.file("pj001.dat").c_str(), label.c_str(), c);
}

bool inside_any(const std::vector<Rect>& panels, int x, int y) {
    for (const Rect& p : panels) {
        if (contains(p, x, y)) return true;
    }
    return false;
}

// The first pixel outside the panels where the two pictures differ, or "".
std::string differs_outside(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b,
                            const std::vector<Rect>& panels) {
    for (int y = 0; y < SCREEN_HEIGHT; ++y) {
        for (int x = 0; x < SCREEN_WIDTH; ++x) {
            if (!inside_any(panels, x, y) && a[y * 320 + x] != b[y * 320 + x])
                return std::to_string(x) + "," + std::to_string(y);
        }
    }
    return "";
}

TEST(PlayFaults, ALabelFromAFileStaysOnItsPanel) {
    // Outside the slot and button panels the file dialog shows the marble and nothing else:
    // while the slot is edited, after its label is left, and while the button bar is active.
    TempFolder dir;
    lay_out_game(dir);
    write_wide_character(dir, true);
    Script s;
    s.key('f').key(ENTER).snapshot("edited");
    s.ext(SCAN_DOWN).snapshot("left");
    s.ext(SCAN_UP).key(TAB).snapshot("bar");
    RunResult r = play(s, dir);
    std::vector<Rect> panels;
    for (int slot = 0; slot < 20; ++slot) {
        int x = slot < 10 ? 63 : 168, y = 30 + 14 * (slot % 10);
        panels.push_back(Rect{x, y, x + 83, y + 11});
    }
    for (Rect button : {Rect{27, 180, 83, 192}, Rect{93, 180, 153, 192}, Rect{163, 180, 218, 192},
                        Rect{227, 180, 287, 192}})
        panels.push_back(button);
    const std::vector<uint8_t> marble = game_picture("marmol.pan");
    struct Shot {
        const char* when;
        int label_colour;
    } shots[] = {{"edited", COLOUR_HIGHLIGHT}, {"left", COLOUR_DARK_EDGE}, {"bar", COLOUR_TEXT}};
    for (const Shot& shot : shots) {
        const Snapshot* picture = r.find(shot.when);
        ASSERT_NE(picture, nullptr) << shot.when;
        EXPECT_EQ(differs_outside(picture->pixels, marble, panels), "") << shot.when;
        // The label is there, up to its panel's inner edge.
        EXPECT_GT(count_in(picture->pixels, 138, 32, 145, 40, shot.label_colour), 0) << shot.when;
    }
}

TEST(PlayFaults, TextsFromAFileStayOnTheirPanels) {
    // The identity page of a loaded character with texts wider than their panels looks, outside
    // the text fields' panels, as it does for one with empty texts: while the name is edited,
    // and after every field has been left.
    auto run = [](bool wide) {
        TempFolder dir;
        lay_out_game(dir);
        write_wide_character(dir, wide);
        Script s;
        s.key('f').key(ENTER).key(TAB).key(ENTER);           // "Cargar" slot 1
        s.key('c').key(ENTER).key('n').snapshot("editing");  // walk over it
        repeat(s, 9, TAB).snapshot("left");                  // on "Aceptar"
        return play(s, dir);
    };
    RunResult wide = run(true), plain = run(false);
    std::vector<Rect> panels;
    for (int y : {12, 72, 132, 147, 162})
        panels.push_back(Rect{122, y, 264, y + 12});
    for (int y : {27, 42, 57})
        panels.push_back(Rect{173, y, 264, y + 12});
    for (const char* when : {"editing", "left"}) {
        const Snapshot* a = wide.find(when);
        const Snapshot* b = plain.find(when);
        ASSERT_NE(a, nullptr) << when;
        ASSERT_NE(b, nullptr) << when;
        EXPECT_NE(a->pixels, b->pixels) << when;  // the texts are shown
        EXPECT_EQ(differs_outside(a->pixels, b->pixels, panels), "") << when;
    }
}

TEST(PlayFaults, TypedTextNeverLeavesItsField) {
    struct Case {
        int field_x2;
        const char* typed;
    } cases[] = {{170, "WWWWWWWWWWWWWWWWWWWW"}, {150, "mmmmmmmmmmmmmmmmmmmm"}, {140, "1234567890"}};
    for (const Case& c : cases) {
        TempFolder dir;
        lay_out_game(dir);
        Script s;
        s.snapshot("start").text(c.typed).key(ENTER);
        RunResult r = run_scenario(s, dir.path, [c] {
            prepare_screen();
            draw_panel(100, 20, c.field_x2, 33, video_memory);
            char buffer[64] = {};
            setcolor(COLOUR_TEXT);
            edit_line(104, 21, buffer, 40, COLOUR_TEXT, COLOUR_PANEL_FACE, 100, 20, c.field_x2, 33);
            scripted_report("text", buffer);
            scripted_report("end", 104 + textwidth(buffer) + textwidth("_"));
            std::string one_more = std::string(buffer) + c.typed[0];
            scripted_report("one more", 104 + textwidth(one_more.c_str()) + textwidth("_"));
        });
        std::string text = r.report("text");
        EXPECT_GT(text.size(), 0u) << c.field_x2;
        EXPECT_LT(text.size(), std::strlen(c.typed)) << c.field_x2;
        EXPECT_LE(std::stoi(r.report("end")), c.field_x2) << c.field_x2;
        EXPECT_GT(std::stoi(r.report("one more")), c.field_x2) << c.field_x2;
        // Nothing of the text or its cursor lies right of the field.
        const Snapshot* start = r.find("start");
        ASSERT_NE(start, nullptr);
        for (int y = 20; y <= 33; ++y) {
            for (int x = c.field_x2 + 1; x < 320; ++x) {
                ASSERT_EQ(r.last().pixels[y * 320 + x], start->pixels[y * 320 + x])
                    << x << "," << y;
            }
        }
    }
}

}  // namespace
