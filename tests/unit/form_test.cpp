// SPDX-License-Identifier: GPL-3.0-or-later
// The form engine, on a small test page of its own.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>

#include "common/colour_roles.h"
#include "forms/form.h"
#include "graphics/graphics.h"
#include "host/dos_keys.h"
#include "model/catalogue.h"
#include "support/screen_setup.h"
#include "support/scripted_host.h"
#include "support/test_folder.h"
#include "toolkit/screen.h"

namespace {

// The test page: slot, what it is, where.
//  0 text field "Nombre:"   panel (126,20)-(263,33)
//  1 selector  "Clan:"      (126,40)-(263,53), left arrow 126..140, right arrow 249..263
//  2 rating    "Fuerza"     rect (20,60)-(200,70), dots at (150,66), pool row at (150,90)
//  3 rating    "Coraje"     linked, follows: counter row at y 110 (10 places from x 105)
//  4 rating    "Fama"       linked, pays 5: counter row at y 130 (15 places from x 73)
//  5 button    "Aceptar"    (20,150)-(80,163), result 0
//  6 button    "Cancelar"   (100,150)-(170,163), result 7
struct Page {
    // Becomes the text field's enter_result: with 0 Enter moves the focus on, with another value,
    // such as 2, Enter ends the form with that result.
    int text_mode = 0;
    // One flag for each slot, where anything but 0 means enabled.
    int enabled[7] = {1, 1, 1, 1, 1, 1, 1};
    // The slot that has the focus when the form starts.
    int start = 0;
    int16_t clan = 0;
    // A raise takes one point from the pool and a lowering gives it back, so rating and pool keep
    // their sum, here 1 + 7 = 8, unless the extra point key adds to the pool.
    int16_t strength = 1;
    int16_t pool = 7;
    int16_t pool_min = 0;
    int16_t pool_max = 7;
    // How many dots are drawn, set apart from the limits so that a test can make the two differ.
    int16_t strength_places = 5, pool_places = 7;  // Fuerza's row and its pool's
    int16_t courage = 1, courage_pool = 3;
    // Goes up by 1 with each dot raised in Coraje.
    int16_t counter = 2;
    int16_t fame = 0, fame_pool = 3;
    // Goes down by 5 with each dot raised in Fama, so the full 15 pay for three.
    int16_t pay_counter = 15;
    // Slot 7, past the page's end, holds an enabled button, as a longer page sharing the form
    // leaves behind.
    bool leftover = false;
};

// What one run leaves behind: snapshots, signal and the reported values, which get looks up by
// name as text.
struct Outcome {
    RunResult run;
    std::string get(const std::string& k) const { return run.report(k); }
};

// Builds the page from p, plays the script against it and reports the final values. The lambda
// holds its own copy of p, so a caller may change its Page and run again. Tests read the outcome
// as strings, not from the Page they passed in.
Outcome run_page(const Script& script, const Page& p) {
    TempFolder dir;
    lay_out_game(dir);
    Outcome o;
    o.run = run_scenario(script, dir.path, [p] {
        alarm(20);  // a loop that never waits for input ends the run with a signal
        prepare_screen();
        load_trait_names();
        // Room for the 21 characters the field accepts, the terminating null and one spare byte.
        static char name[23];
        std::strcpy(name, "Ana");
        // The controls store pointers to these members, and static storage keeps them valid for as
        // long as the form may use them. A static is set up only once, hence the separate
        // assignment that loads the values of this run.
        static Page v;
        v = p;
        Form* f = &page_form;
        add_control(f, 0,
                    TextFieldControl{.area = {126, 20, 263, 33},
                                     .label_x = 20,
                                     .label_y = 21,
                                     .label = "Nombre:",
                                     .text = name,
                                     .text_x = 128,
                                     .text_y = 21,
                                     .max_length = 21,
                                     .enter_result = p.text_mode,
                                     .enabled = p.enabled[0] != 0});
        // The bounds are inclusive, so the index runs over the nine values 0 to 8.
        add_control(f, 1,
                    SelectorControl{.area = {126, 40, 263, 53},
                                    .label_x = 20,
                                    .label_y = 41,
                                    .label = "Clan:",
                                    .names = SELECT_CLAN,
                                    .index = &v.clan,
                                    .first = 0,
                                    .last = 8,
                                    .name_x = 150,
                                    .name_y = 41,
                                    .enabled = p.enabled[1] != 0});
        // The bounds on the rating, the bounds on the pool and the two numbers of places all come
        // in separately, which lets the tests vary one without the others.
        add_control(f, 2,
                    RatingControl{.area = {20, 60, 200, 70},
                                  .label_x = 20,
                                  .label_y = 61,
                                  .label = "Fuerza",
                                  .rating = &v.strength,
                                  .min = 1,
                                  .max = 5,
                                  .places = p.strength_places,
                                  .dots_x = 150,
                                  .dots_y = 66,
                                  .pool = &v.pool,
                                  .pool_x = 150,
                                  .pool_y = 90,
                                  .pool_min = p.pool_min,
                                  .pool_max = p.pool_max,
                                  .pool_places = p.pool_places,
                                  .enabled = p.enabled[2] != 0});
        // Unlike Fuerza, this rating drives a counter besides its pool. A step of 1 makes the
        // counter rise and fall together with the rating.
        add_control(
            f, 3,
            RatingControl{.area = {20, 75, 200, 85},
                          .label_x = 20,
                          .label_y = 76,
                          .label = "Coraje",
                          .rating = &v.courage,
                          .min = 1,
                          .max = 5,
                          .places = 5,
                          .dots_x = 150,
                          .dots_y = 81,
                          .pool = &v.courage_pool,
                          .pool_x = 220,
                          .pool_y = 90,
                          .pool_min = 0,
                          .pool_max = 3,
                          .pool_places = 3,
                          .mode = RATING_LINKED,
                          .counter = {.value = &v.counter,
                                      .step = 1,
                                      .row = {.x = 105, .y = 110, .places = 10, .spacing = 12}},
                          .enabled = p.enabled[3] != 0});
        // The negative step turns the counter into a purse: a raise adds -5 to it and a lowering
        // gives the 5 back.
        add_control(
            f, 4,
            RatingControl{.area = {20, 95, 140, 105},
                          .label_x = 20,
                          .label_y = 96,
                          .label = "Fama",
                          .rating = &v.fame,
                          .min = 0,
                          .max = 5,
                          .places = 5,
                          .dots_x = 100,
                          .dots_y = 101,
                          .pool = &v.fame_pool,
                          .pool_x = 260,
                          .pool_y = 90,
                          .pool_min = 0,
                          .pool_max = 3,
                          .pool_places = 3,
                          .mode = RATING_LINKED,
                          .counter = {.value = &v.pay_counter,
                                      .step = -5,
                                      .row = {.x = 73, .y = 130, .places = 15, .spacing = 12}},
                          .enabled = p.enabled[4] != 0});
        add_control(f, 5,
                    ButtonControl{.area = {20, 150, 80, 163},
                                  .label_x = 28,
                                  .label_y = 151,
                                  .label = "Aceptar",
                                  .result = 0,
                                  .enabled = p.enabled[5] != 0});
        add_control(f, 6,
                    ButtonControl{.area = {100, 150, 170, 163},
                                  .label_x = 106,
                                  .label_y = 151,
                                  .label = "Cancelar",
                                  .result = 7,
                                  .enabled = p.enabled[6] != 0});
        if (p.leftover) {
            add_control(f, 7,
                        ButtonControl{.area = {200, 150, 260, 163},
                                      .label_x = 206,
                                      .label_y = 151,
                                      .label = "Sobra",
                                      .result = 9});
        }
        // Slot 7 may be filled, but the count ends the page at slot 6. Moving the focus has to
        // wrap by this count and not by looking for the next free slot.
        f->count = 7;
        f->current = static_cast<int16_t>(p.start);
        f->previous = static_cast<int16_t>(p.start);
        // The whole page is drawn once before the loop starts; after that a step repaints only
        // what it changes.
        draw_controls(f, 0, f->count);
        // Returns only when something ends the form: Esc, a button, or Enter in a text field that
        // has a result. The reports below therefore show the final state.
        int16_t r = run_form(f);
        scripted_report("result", r);
        scripted_report("current", f->current);
        scripted_report("name", name);
        scripted_report("clan", v.clan);
        // Reported as rating/pool, so 3/5 is a rating of 3 with 5 points left. The linked ratings
        // add their counter as a third number.
        scripted_report("strength", std::to_string(v.strength) + "/" + std::to_string(v.pool));
        scripted_report("courage", std::to_string(v.courage) + "/" +
                                       std::to_string(v.courage_pool) + "/" +
                                       std::to_string(v.counter));
        scripted_report("fame", std::to_string(v.fame) + "/" + std::to_string(v.fame_pool) + "/" +
                                    std::to_string(v.pay_counter));
    });
    return o;
}

// Keys: positive characters, negative extended scan codes.
Script keys(std::initializer_list<int> ks) {
    Script s;
    for (int k : ks) {
        // The sign tells the two kinds of key apart: UP is -SCAN_UP and is sent as the extended
        // code SCAN_UP, while TAB is positive and goes in as a plain character.
        if (k < 0) {
            s.ext(-k);
        } else {
            s.key(k);
        }
    }
    return s;
}

constexpr int SHIFT_TAB = -SCAN_SHIFT_TAB, UP = -SCAN_UP, DOWN = -SCAN_DOWN, LEFT = -SCAN_LEFT,
              RIGHT = -SCAN_RIGHT, EXTRA = KEY_EXTRA_POINT;

// Every script but one ends with Esc, which closes the form without moving the focus, so the
// reported slot is where the key before it led. Enter on a button closes the form by itself.
TEST(Form, FocusMovesAndWraps) {
    struct Case {
        const char* what;
        Script script;
        int start;
        std::string current;
        // Rows that leave this out run without the button in slot 7. With it, a form that ignored
        // its count would land on 7 instead of 0 or 6.
        bool leftover = false;
    } cases[] = {
        {"tab from the last wraps to 0", keys({TAB, ESC}), 6, "0"},
        {"shift-tab from 0 wraps to the last", keys({SHIFT_TAB, ESC}), 0, "6"},
        {"down from the last wraps", keys({DOWN, ESC}), 6, "0"},
        {"up from 0 wraps", keys({UP, ESC}), 0, "6"},
        {"right in a text field moves on", keys({RIGHT, ESC}), 0, "1"},
        {"left in a text field moves back", keys({LEFT, ESC}), 0, "6"},
        {"enter in a text field with mode 0 moves on", keys({ENTER, ESC}), 0, "1"},
        {"enter on a button... is its result", keys({ENTER}), 5, "5"},
        {"right on the last button wraps to 0", keys({RIGHT, ESC}), 6, "0"},
        {"left on the first button moves back", keys({LEFT, ESC}), 5, "4"},
        {"tab from the last wraps past a slot left behind", keys({TAB, ESC}), 6, "0", true},
        {"right from the last wraps past a slot left behind", keys({RIGHT, ESC}), 6, "0", true},
        {"down from the last wraps past a slot left behind", keys({DOWN, ESC}), 6, "0", true},
        {"shift-tab from 0 wraps past a slot left behind", keys({SHIFT_TAB, ESC}), 0, "6", true},
        {"left from 0 wraps past a slot left behind", keys({LEFT, ESC}), 0, "6", true},
        {"up from 0 wraps past a slot left behind", keys({UP, ESC}), 0, "6", true},
    };
    for (auto& c : cases) {
        Page p;
        p.start = c.start;
        p.leftover = c.leftover;
        Outcome o = run_page(c.script, p);
        EXPECT_EQ(o.get("current"), c.current) << c.what;
    }
}

// A search for an enabled slot goes on in the direction of the key. With 0 and 2 disabled, Tab
// from 1 gives 3, Shift-Tab from 3 gives 1, and Up from 1 passes 0 and wraps to 6.
TEST(Form, DisabledControlsArePassedInTheDirectionOfTravel) {
    Page p;
    p.enabled[0] = 0;
    p.enabled[2] = 0;
    // The focus leaves 0 by itself and lands on 1; Tab from 1 lands on 3.
    Outcome start = run_page(Script(), p);
    // No key is sent here: the form must leave disabled slot 0 on its own and come to wait for
    // input.
    EXPECT_TRUE(start.run.script_done);
    Outcome tab = run_page(keys({TAB, ESC}), p);
    EXPECT_EQ(tab.get("current"), "3");
    Outcome back = run_page(keys({TAB, SHIFT_TAB, ESC}), p);
    EXPECT_EQ(back.get("current"), "1");  // from 3 past 2 to 1
    Outcome up = run_page(keys({UP, ESC}), p);
    EXPECT_EQ(up.get("current"), "6");  // from 1 past 0 to 6
}

// The click falls inside the panel (126,20)-(263,33), so only the disabled flag keeps it from
// taking effect. Focus and text must both stay as they were.
TEST(Form, AClickOnADisabledTextFieldDoesNothing) {
    Page p;
    p.enabled[0] = 0;
    p.start = 2;
    Outcome o = run_page(Script().click(190, 26).key(ESC), p);  // on the name's panel
    // A signal would mean a crash or the alarm, that is, a form stuck in its loop.
    EXPECT_EQ(o.run.signal, 0);
    EXPECT_EQ(o.get("current"), "2");
    // The result 1 is that of Esc, so the click did not end the form.
    EXPECT_EQ(o.get("result"), "1");
    EXPECT_EQ(o.get("name"), "Ana");
}

// Esc gives 1, while the other results belong to the controls: 2 is the text field's enter_result,
// 0 and 7 come from the buttons. A click on Cancelar ends the form with either mouse button, even
// while the focus is on slot 0. A click on no control does nothing, and the Esc after it gives the
// result.
TEST(Form, ResultsOfEscEnterAndButtons) {
    struct Case {
        const char* what;
        Script script;
        int start;
        int text_mode;
        std::string result;
    } cases[] = {
        {"esc", keys({ESC}), 6, 0, "1"},
        {"enter in a text field with mode 2", keys({ENTER}), 0, 2, "2"},
        {"enter on Cancelar", keys({ENTER}), 6, 0, "7"},
        {"enter on Aceptar", keys({ENTER}), 5, 0, "0"},
        {"left click on Cancelar", Script().click(130, 155), 0, 0, "7"},
        {"right click on Cancelar", Script().click(130, 155, 2), 0, 0, "7"},
        {"a click on no control, then esc", Script().click(300, 190).key(ESC), 5, 0, "1"},
    };
    for (auto& c : cases) {
        Page p;
        p.start = c.start;
        p.text_mode = c.text_mode;
        EXPECT_EQ(run_page(c.script, p).get("result"), c.result) << c.what;
    }
}

// Typing goes on at the end of the existing text: Backspace turns Ana into An, and the five
// characters make it Anitaña.
TEST(Form, TextFieldsAreEditedInPlace) {
    Outcome o = run_page(Script().key(DOS_BACKSPACE).text("itaña").key(TAB).key(ESC), Page());
    // The ñ is stored as the single byte A4, its CP437 code. The literal is split because a hex
    // escape takes in every hex digit after it, and the final a is one.
    EXPECT_EQ(o.get("name"),
              "Anita\xa4"
              "a");
}

// The index wraps at both ends, 8 to 0 and 0 to 8. A right click steps back wherever it lands; a
// left click steps back only on the left arrow. That arrow covers columns 126 to 140 inclusive, so
// column 141 already counts as the name and steps forward.
TEST(Form, SelectorsStepWithWrapAround) {
    struct Case {
        const char* what;
        Script script;
        int16_t start;
        std::string clan;
    } cases[] = {
        {"right from max wraps to min", keys({RIGHT, ESC}), 8, "0"},
        {"left from min wraps to max", keys({LEFT, ESC}), 0, "8"},
        {"enter steps forward", keys({ENTER, ENTER, ESC}), 3, "5"},
        {"left click on the left arrow steps back", Script().click(130, 45).key(ESC), 3, "2"},
        {"left click on the left arrow's first column", Script().click(126, 45).key(ESC), 3, "2"},
        {"left click on the left arrow's last column", Script().click(140, 45).key(ESC), 3, "2"},
        {"left click just right of the left arrow", Script().click(141, 45).key(ESC), 3, "4"},
        {"left click on the name steps forward", Script().click(190, 45).key(ESC), 3, "4"},
        {"left click on the right arrow steps forward", Script().click(255, 45).key(ESC), 3, "4"},
        {"right click on the right arrow steps back", Script().click(255, 45, 2).key(ESC), 3, "2"},
        {"right click on the left arrow steps back", Script().click(130, 45, 2).key(ESC), 3, "2"},
    };
    for (auto& c : cases) {
        Page p;
        // Slot 1 is the selector, so the key cases act on it without moving the focus first.
        p.start = 1;
        p.clan = c.start;
        EXPECT_EQ(run_page(c.script, p).get("clan"), c.clan) << c.what;
    }
}

// A raise needs a rating below max and a pool above pool_min; a lowering needs a rating above min
// and a pool below pool_max. From 1/7 two raises give 2/6 and then 3/5. From 3/7 a lowering would
// make the pool 8, over its limit of 7, so nothing moves.
TEST(Form, RatingsMovePointsWithinTheirBounds) {
    struct Case {
        const char* what;
        Script script;
        // Starting values and pool bounds of the case; the rating's own bounds stay at 1 and 5
        // throughout.
        int16_t strength, pool, pool_min, pool_max;
        std::string after;
    } cases[] = {
        {"Fuerza 1 to 3 leaves the pool at 5", keys({RIGHT, RIGHT, ESC}), 1, 7, 0, 7, "3/5"},
        {"and back leaves it at 7", keys({RIGHT, RIGHT, LEFT, LEFT, ESC}), 1, 7, 0, 7, "1/7"},
        {"no lowering below min", keys({LEFT, ESC}), 1, 7, 0, 7, "1/7"},
        {"no raise above max", keys({RIGHT, ESC}), 5, 3, 0, 7, "5/3"},
        {"no raise with the pool at pool_min", keys({RIGHT, ESC}), 2, 0, 0, 7, "2/0"},
        {"no lowering with the pool at pool_max", keys({LEFT, ESC}), 3, 7, 0, 7, "3/7"},
        {"enter lowers", keys({ENTER, ESC}), 3, 2, 0, 7, "2/3"},
        {"enter never raises", keys({ENTER, ESC}), 1, 7, 0, 7, "1/7"},
        {"a left click raises", Script().click(40, 65).key(ESC), 1, 7, 0, 7, "2/6"},
        {"a right click lowers", Script().click(180, 65, 2).key(ESC), 3, 2, 0, 7, "2/3"},
    };
    for (auto& c : cases) {
        Page p;
        p.start = 2;
        p.strength = c.strength;
        p.pool = c.pool;
        p.pool_min = c.pool_min;
        p.pool_max = c.pool_max;
        EXPECT_EQ(run_page(c.script, p).get("strength"), c.after) << c.what;
    }
}

// Right, Right, Left is a net gain of one dot. Coraje goes from 1/3/2 to 2/2/3, 3/1/4 and back to
// 2/2/3. Fama goes from 0/3/15 to 1/2/10, 2/1/5 and back to 1/2/10, so a lowering refunds the full
// price.
TEST(Form, LinkedCountersFollowOrPay) {
    Page p;
    p.start = 3;
    Outcome follow = run_page(keys({RIGHT, RIGHT, LEFT, ESC}), p);
    EXPECT_EQ(follow.get("courage"), "2/2/3");  // +1, +1, -1
    p.start = 4;
    Outcome pay = run_page(keys({RIGHT, RIGHT, LEFT, ESC}), p);
    EXPECT_EQ(pay.get("fame"), "1/2/10");  // -5, -5, +5
}

// Checks every place of the counter's row after two raises and not just the dots that changed, so
// a row repainted at wrong coordinates or with a wrong number of places is caught.
TEST(Form, ALinkedCounterIsRedrawnWholeOnTheRowItsPageGave) {
    struct Case {
        const char* what;
        int start;
        int x, y, places;
        int lit;  // the counter after two raises
    } cases[] = {
        {"follows: 2 + 2 of 10 places from (105, 110)", 3, 105, 110, 10, 4},
        {"pays 5 a dot: 15 - 10 of 15 places from (73, 130)", 4, 73, 130, 15, 5},
    };
    for (const Case& c : cases) {
        Page p;
        p.start = c.start;
        Script s;
        // The snapshot is taken between the second raise and Esc, while the form is still on the
        // screen.
        s.ext(SCAN_RIGHT).ext(SCAN_RIGHT).snapshot("raised").key(ESC);
        Outcome o = run_page(s, p);
        const Snapshot* raised = o.run.find("raised");
        // The pointer is read in the loop below, so a missing snapshot has to stop the test here.
        ASSERT_NE(raised, nullptr) << c.what;
        for (int i = 0; i < c.places; ++i) {
            // The top-left pixel of a dot, which is lit in both looks and so tells filled from
            // empty. It sits one pixel in from its place, and places are 12 apart: for Coraje's
            // counter, place 3 is at column 105 + 1 + 36 = 142 in row 111.
            int at = (c.y + 1) * 320 + c.x + 1 + 12 * i;
            EXPECT_EQ(raised->pixels[at], i < c.lit ? COLOUR_HIGHLIGHT : COLOUR_EMPTY_DOT)
                << c.what << ", place " << i;
        }
        // Column 226 for the first row and 254 for the second, where one more dot would start if
        // the row were drawn too long.
        EXPECT_NE(raised->pixels[(c.y + 1) * 320 + c.x + 1 + 12 * c.places], COLOUR_EMPTY_DOT)
            << c.what << ": no place beyond the row";
    }
}

// The key adds a point to the pool and leaves the rating alone. From an empty pool with a limit of
// 3, one press gives 1/1 and four presses give 1/3, the fourth being ignored.
TEST(Form, TheExtraPointKeyRefillsAPoolUpToItsMaximum) {
    Page p;
    p.start = 2;
    p.pool = 0;
    p.pool_max = 3;
    EXPECT_EQ(run_page(keys({EXTRA, ESC}), p).get("strength"), "1/1");
    EXPECT_EQ(run_page(keys({EXTRA, EXTRA, EXTRA, EXTRA, ESC}), p).get("strength"), "1/3");
    // On a button or a text field it does nothing.
    p.start = 5;
    Outcome button = run_page(keys({EXTRA, ESC}), p);
    EXPECT_EQ(button.get("strength"), "1/0");
    // The form was still open for the Esc that followed, so the key did not press the button.
    EXPECT_EQ(button.get("result"), "1");
    p.start = 0;
    EXPECT_EQ(run_page(keys({EXTRA, ENTER, ESC}), p).get("name"), "Ana");  // not typed either
}

// The places drawn are the page's to give, apart from the bounds: ten places under the
// ten-place scale text for a rating kept to 5, and a pool row longer than the pool's limit.
TEST(Form, DotPlacesAreDrawnApartFromTheBounds) {
    Page p;
    p.start = 2;
    // Ten places are drawn although the rating still stops at 5.
    p.strength_places = 10;
    p.pool = 0;
    p.pool_max = 3;
    // Nine places for a pool that can hold no more than 3.
    p.pool_places = 9;
    Script s;
    s.snapshot("drawn").key(EXTRA).snapshot("refilled");
    // Six raises are tried with a single point in the pool; the first uses it up and the rest must
    // change nothing.
    for (int i = 0; i < 6; ++i)
        s.ext(SCAN_RIGHT);
    s.key(ESC);
    Outcome o = run_page(s, p);
    EXPECT_EQ(o.get("strength"), "2/0");  // one point to spend: the pool's limit holds
    const Snapshot* d = o.run.find("drawn");
    const Snapshot* r = o.run.find("refilled");
    ASSERT_TRUE(d && r);
    // Row 67 is dots_y 66 plus 1, and column 151 is the top-left pixel of the first dot, with
    // places 6 apart. The tenth place is therefore at 151 + 54 = 205, and an eleventh would be at
    // 211.
    EXPECT_EQ(d->pixels[67 * 320 + 151 + 9 * 6], COLOUR_EMPTY_DOT);   // place 10
    EXPECT_NE(d->pixels[67 * 320 + 151 + 10 * 6], COLOUR_EMPTY_DOT);  // no eleventh
    // The scale text's marks ring the places: ten reach past where five end.
    EXPECT_GT(count_in(d->pixels, 150 + 32, 66, 150 + 64, 70, COLOUR_TEXT), 20);
    // After the extra point the pool's row is drawn again over its nine places.
    EXPECT_EQ(r->pixels[91 * 320 + 151], COLOUR_HIGHLIGHT);
    // The point just added fills the first place, and the row still reaches its ninth at 151 + 48
    // = 199.
    EXPECT_EQ(r->pixels[91 * 320 + 151 + 8 * 6], COLOUR_EMPTY_DOT);  // place 9
}

TEST(Form, AStepRedrawsOnlyWhatChanged) {
    // Raising Fuerza from 1 to 2: one dot of the rating and one of the pool change, and the
    // focus change on entering redrew two labels. Nothing else on the screen moves.
    Page p;
    // Starting one slot early makes Tab move the focus to Fuerza before the first snapshot, so the
    // repainted labels are in both pictures and drop out of the comparison.
    p.start = 1;
    Script s;
    s.key(TAB).snapshot("focused").ext(SCAN_RIGHT).snapshot("raised").key(ESC);
    Outcome o = run_page(s, p);
    const Snapshot* a = o.run.find("focused");
    const Snapshot* b = o.run.find("raised");
    ASSERT_TRUE(a && b);
    int changed = 0;
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 320; ++x) {
            if (a->pixels[y * 320 + x] == b->pixels[y * 320 + x]) continue;
            ++changed;
            // Place numbers count from 0: place 1 begins at 150 + 6 + 1 = 157 and is 3 pixels wide
            // and high.
            bool rating_dot = x >= 157 && x <= 159 && y >= 67 && y <= 69;  // place 1
            // The pool falls from 7 to 6, so its seventh dot, place 6, goes empty, at 150 + 36 + 1
            // = 187.
            bool pool_dot = x >= 187 && x <= 189 && y >= 91 && y <= 93;    // place 6
            EXPECT_TRUE(rating_dot || pool_dot) << x << "," << y;
        }
    }
    // Without this, two identical pictures would pass the loop, as if the raise had drawn nothing.
    EXPECT_GT(changed, 0);
    EXPECT_EQ(b->pixels[67 * 320 + 157], COLOUR_HIGHLIGHT);
    EXPECT_EQ(b->pixels[91 * 320 + 187], COLOUR_EMPTY_DOT);
    // The focused label is in the highlight colour; the one it left is white again.
    EXPECT_GT(count_in(a->pixels, 20, 61, 70, 70, COLOUR_HIGHLIGHT), 10);
    // No highlighted pixel may be left on the label of the selector, which lost the focus to
    // Fuerza.
    EXPECT_EQ(count_in(a->pixels, 20, 41, 60, 50, COLOUR_HIGHLIGHT), 0);
    EXPECT_GT(count_in(a->pixels, 20, 41, 60, 50, COLOUR_TEXT), 10);
}

// The snapshot comes before the first key, so it shows the page as drawn with the focus on slot 0.
// The selector is disabled to bring out its dimmed look.
TEST(Form, DrawingControls) {
    Page p;
    p.enabled[1] = 0;
    p.clan = 4;
    Script s;
    s.snapshot("drawn").key(ESC);
    Outcome o = run_page(s, p);
    const Snapshot* d = o.run.find("drawn");
    ASSERT_NE(d, nullptr);
    // A disabled selector shows its name in 251 and its label in 254 over 252.
    EXPECT_GT(count_in(d->pixels, 150, 41, 200, 52, COLOUR_DISABLED_VALUE), 10);
    EXPECT_GT(count_in(d->pixels, 20, 41, 60, 52, COLOUR_LIGHT_EDGE), 10);
    // This box reaches one pixel further right and down than the one above, to take in the dark
    // copy that lies under the light label.
    EXPECT_GT(count_in(d->pixels, 20, 41, 61, 53, COLOUR_DARK_EDGE), 10);
    // The rating: its scale text above five places, the first filled.
    EXPECT_EQ(d->pixels[67 * 320 + 151], COLOUR_HIGHLIGHT);
    // Fuerza starts at 1, so place 0 is filled and place 1, six columns on, is already empty.
    EXPECT_EQ(d->pixels[67 * 320 + 157], COLOUR_EMPTY_DOT);
    EXPECT_EQ(d->pixels[67 * 320 + 175], COLOUR_EMPTY_DOT);  // place 4
    EXPECT_NE(d->pixels[67 * 320 + 181], COLOUR_EMPTY_DOT);  // no sixth place
    // The text field's value in 252 on its panel (the focus then shows it in 15).
    EXPECT_GT(count_in(d->pixels, 128, 21, 160, 32, COLOUR_TEXT), 5);
}

// The 24th character is the colon, so the text is cut right after it and the rest is dropped. The
// stored label must still be a properly ended string for the comparison to work.
TEST(Form, LongLabelsAreCutAt24) {
    // The braces clear the whole form, so nothing from earlier memory can pass for a stored
    // control.
    Form f{};
    ButtonControl button{
        .area = {0, 0, 10, 10}, .label_x = 0, .label_y = 0, .label = "x", .result = 0};
    button.label = "Habilidades secundarias: y mas";
    add_control(&f, 0, button);
    EXPECT_STREQ(f.controls[0].label, "Habilidades secundarias:");
    button.label = "x";
    add_control(&f, 14, button);  // no such slot: ignored
    // Slot 0 still has its own id, so the call with the slot out of range did not land on it.
    EXPECT_EQ(f.controls[0].id, 0);
}

}  // namespace
