// SPDX-License-Identifier: GPL-3.0-or-later
// The freebie stage, run on a character prepared for it.
#include <gtest/gtest.h>

#include "common/colour_roles.h"
#include "creation/freebie.h"
#include "forms/form.h"
#include "host/dos_keys.h"
#include "model/character.h"
#include "support/message_boxes.h"
#include "support/records.h"
#include "support/screen_setup.h"
#include "support/scripted_host.h"
#include "support/test_folder.h"
#include "toolkit/screen.h"

namespace {

constexpr int EXTRA = KEY_EXTRA_POINT;

struct StageSetup {
    int16_t clan = 0;
    int16_t editing = 0;
    int16_t points = 15;
    int16_t strength = 1;
    int16_t humanity = 2, willpower = 1, blood_pool = 1;
    // When set, the first trait of every other kind (talent, skill, knowledge, discipline,
    // background, virtue) starts at it.
    int16_t first_of_each_kind = 0;
};

void report_state() {
    scripted_report("points", character.freebie_points);
    // The page's pool belongs to the stage; its ratings all point at it.
    scripted_report("pool", *page_form.controls[0].pool);
    scripted_report("controls", page_form.count);
    scripted_report("focus", page_form.current);
    scripted_report("attributes", join(character.attributes, 9));
    scripted_report("talents", join(character.abilities, 10));
    scripted_report("skills", join(character.abilities + 10, 10));
    scripted_report("knowledges", join(character.abilities + 20, 10));
    scripted_report("disciplines", join(character.disciplines, DISCIPLINE_COUNT));
    scripted_report("backgrounds", join(character.backgrounds, BACKGROUND_COUNT));
    scripted_report("virtues", join(character.virtues, VIRTUE_COUNT));
    scripted_report("exists", character_exists);
    scripted_report("humanity", character.humanity);
    scripted_report("willpower", character.willpower);
    scripted_report("blood", character.blood_pool);
}

RunResult run_stage(const Script& s, const StageSetup& setup) {
    TempFolder dir;
    lay_out_game(dir);
    return run_scenario(s, dir.path, [setup] {
        prepare_screen();
        reset_character();
        character.clan = setup.clan;
        character.attributes[0] = setup.strength;
        character.humanity = setup.humanity;
        character.willpower = setup.willpower;
        character.blood_pool = setup.blood_pool;
        if (setup.clan == CLAN_NOSFERATU) character.attributes[5] = 0;
        if (int16_t v = setup.first_of_each_kind) {
            character.abilities[0] = character.abilities[10] = character.abilities[20] = v;
            character.disciplines[0] = character.backgrounds[0] = character.virtues[0] = v;
        }
        character.freebie_points = setup.points;
        editing_existing = setup.editing;
        screen_buffer = new ScreenBuffer();
        load_pan("Marmol.pan", 0, screen_buffer->pixels);
        scripted_at_end(report_state);
        freebie_stage();
        scripted_report("stage", "ended");
    });
}

Script& right(Script& s, int n) {
    for (int i = 0; i < n; ++i)
        s.ext(SCAN_RIGHT);
    return s;
}

bool lit(const Snapshot& s, int x, int y) {
    return s.pixels[y * 320 + x] == COLOUR_HIGHLIGHT;
}
bool empty(const Snapshot& s, int x, int y) {
    return s.pixels[y * 320 + x] == COLOUR_EMPTY_DOT;
}

TEST(Freebies, ANewCharacterBuysThreeAttributesAndAccepts) {
    Script s;
    s.snapshot("page 1");
    right(s, 3);
    s.snapshot("spent");
    for (int i = 0; i < 11; ++i)
        s.key(TAB);  // to "Aceptar"
    s.key(ENTER);
    RunResult r = run_stage(s, StageSetup());
    EXPECT_EQ(r.report("stage"), "ended");
    EXPECT_EQ(r.report("points"), "0");
    EXPECT_EQ(r.report("attributes"), "4,1,1,1,1,1,1,1,1");
    EXPECT_EQ(r.report("exists"), "1");
    const Snapshot* start = r.find("page 1");
    ASSERT_NE(start, nullptr);
    for (int i = 0; i < 15; ++i)
        EXPECT_TRUE(lit(*start, 74 + 12 * i, 23)) << i;  // 15 points
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(lit(*start, 186 + 6 * i, 52)) << i;  // pool 3
    const Snapshot* spent = r.find("spent");
    ASSERT_NE(spent, nullptr);
    for (int i = 0; i < 15; ++i)
        EXPECT_TRUE(empty(*spent, 74 + 12 * i, 23)) << i;
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(empty(*spent, 186 + 6 * i, 52)) << i;
    // The dot the rating had is shown in the earlier-dots colour, the bought ones in 255.
    EXPECT_EQ(start->pixels[62 * 320 + 203], COLOUR_EARLIER_DOT);
    EXPECT_EQ(spent->pixels[62 * 320 + 203], COLOUR_EARLIER_DOT);
    EXPECT_EQ(spent->pixels[62 * 320 + 209], COLOUR_HIGHLIGHT);
}

TEST(Freebies, AppearanceCostsFiveLikeEveryAttribute) {
    Script s;
    for (int i = 0; i < 5; ++i)
        s.key(TAB);
    right(s, 1).key(ESC);
    RunResult r = run_stage(s, StageSetup());
    EXPECT_EQ(r.report("attributes"), "1,1,1,1,1,2,1,1,1");
    EXPECT_EQ(r.report("points"), "10");
}

TEST(Freebies, DotsFromBeforeTheStageCannotBeGivenBack) {
    StageSetup setup;
    setup.strength = 3;
    Script s;
    s.ext(SCAN_LEFT);            // refused: 3 is Fuerza's floor here
    right(s, 1).ext(SCAN_LEFT);  // bought and returned at full price
    s.ext(SCAN_LEFT).key(ESC);
    RunResult r = run_stage(s, setup);
    EXPECT_EQ(r.report("attributes").substr(0, 2), "3,");
    EXPECT_EQ(r.report("points"), "15");
}

TEST(Freebies, NoTraitGoesBelowWhatItHadBeforeTheStage) {
    // With 10 points left the page's pool is below its top, so only the floor can refuse a
    // lowering: the dot owned before cannot be sold; a bought one is returned at full price.
    struct Case {
        const char* trait;
        bool last_page;  // "Anterior" from the first page
        int tabs;
        const char* report;
        const char* floor;
    } cases[] = {
        {"Fuerza", false, 0, "attributes", "3,1,1,1,1,1,1,1,1"},
        {"Humanidad", true, 3, "humanity", "6"},
        {"Fuerza de Voluntad", true, 4, "willpower", "4"},
        {"Reserva de Sangre", true, 5, "blood", "7"},
    };
    for (const Case& c : cases) {
        StageSetup setup;
        setup.editing = 1;
        setup.points = 10;
        setup.strength = 3;
        setup.humanity = 6;
        setup.willpower = 4;
        setup.blood_pool = 7;
        Script s;
        if (c.last_page) s.click(120, 185);
        for (int i = 0; i < c.tabs; ++i)
            s.key(TAB);
        s.ext(SCAN_LEFT);                                 // refused
        s.ext(SCAN_RIGHT).ext(SCAN_LEFT).ext(SCAN_LEFT);  // bought, returned, refused
        s.key(ESC);
        RunResult r = run_stage(s, setup);
        EXPECT_EQ(r.report(c.report), c.floor) << c.trait;
        EXPECT_EQ(r.report("points"), "10") << c.trait;
    }
}

TEST(Freebies, EveryPageHasItsPriceAndItsFloor) {
    // On each page the first trait starts at 3, its floor: lowering it is refused, and a dot
    // bought costs the page's price. With 10 points no page's pool is at its top, so only the
    // floor can refuse the lowering.
    struct Case {
        int page;
        const char* report;
        int price;
    } cases[] = {
        {1, "attributes", 5},  {2, "talents", 2},     {3, "skills", 2},  {4, "knowledges", 2},
        {5, "disciplines", 7}, {6, "backgrounds", 5}, {7, "virtues", 1},
    };
    for (const Case& c : cases) {
        StageSetup setup;
        setup.editing = 1;
        setup.points = 10;
        setup.strength = 3;
        setup.first_of_each_kind = 3;
        Script s;
        for (int i = 1; i < c.page; ++i)
            s.click(50, 185);  // "Siguiente"
        s.ext(SCAN_LEFT).ext(SCAN_RIGHT).key(ESC);
        RunResult r = run_stage(s, setup);
        EXPECT_EQ(r.report(c.report).substr(0, 2), "4,") << c.report;
        EXPECT_EQ(r.report("points"), std::to_string(10 - c.price)) << c.report;
    }
}

TEST(Freebies, EachPageCanBuyWhatThePointsLeftAllow) {
    struct Case {
        int16_t points;
        int page1, page2, page5, page7;
    } cases[] = {{4, 0, 2, 0, 4}, {6, 1, 3, 0, 6}};
    for (const Case& c : cases) {
        StageSetup setup;
        setup.editing = 1;  // an edit keeps the points left
        setup.points = c.points;
        Script s;
        s.snapshot("1").click(50, 185).snapshot("2");
        s.click(50, 185).click(50, 185).click(50, 185).snapshot("5");
        s.click(50, 185).click(50, 185).snapshot("7").key(ESC);
        RunResult r = run_stage(s, setup);
        EXPECT_EQ(r.report("points"), std::to_string(c.points));
        auto pool_of = [&](const char* name, int x, int y, int places) {
            const Snapshot* snap = r.find(name);
            int n = 0;
            for (int i = 0; snap && i < places; ++i)
                n += lit(*snap, x + 1 + 6 * i, y + 1);
            return n;
        };
        EXPECT_EQ(pool_of("1", 185, 51, 3), c.page1) << c.points;
        EXPECT_EQ(pool_of("2", 164, 39, 7), c.page2) << c.points;
        EXPECT_EQ(pool_of("5", 182, 39, 2), c.page5) << c.points;
        EXPECT_EQ(pool_of("7", 148, 54, 15), c.page7) << c.points;
    }
}

TEST(Freebies, TheNosferatusAppearanceCannotBeFocused) {
    StageSetup setup;
    setup.clan = CLAN_NOSFERATU;
    Script s;
    for (int i = 0; i < 5; ++i)
        s.key(TAB);
    RunResult r = run_stage(s, setup);
    EXPECT_EQ(r.report("focus"), "6");
    Script click;
    click.click(100, 108);  // on Apariencia's row: no control takes it
    RunResult c = run_stage(click, setup);
    EXPECT_EQ(c.report("attributes"), "1,1,1,1,1,0,1,1,1");
    EXPECT_EQ(c.report("points"), "15");
}

TEST(Freebies, PagesFormARing) {
    Script back;
    back.click(120, 185);                                               // "Anterior" on page 1
    EXPECT_EQ(run_stage(back, StageSetup()).report("controls"), "10");  // page 7
    Script around;
    for (int i = 0; i < 7; ++i)
        around.click(50, 185);                                            // "Siguiente" seven times
    EXPECT_EQ(run_stage(around, StageSetup()).report("controls"), "13");  // page 1 again
    // Purchases are kept across pages.
    Script keep;
    right(keep, 1).click(50, 185);            // a dot of Fuerza, then to the talents
    right(keep, 2).click(120, 185).key(ESC);  // two dots of Actuar, back, cancel
    RunResult r = run_stage(keep, StageSetup());
    EXPECT_EQ(r.report("attributes").substr(0, 2), "2,");
    EXPECT_EQ(r.report("talents").substr(0, 2), "2,");
    EXPECT_EQ(r.report("points"), "6");
}

TEST(Freebies, CancelKeepsThePointsLeft) {
    Script s;
    right(s, 1).click(250, 185);  // "Cancelar"
    RunResult r = run_stage(s, StageSetup());
    EXPECT_EQ(r.report("stage"), "ended");
    EXPECT_EQ(r.report("points"), "10");
    EXPECT_EQ(r.report("attributes").substr(0, 2), "2,");
    EXPECT_EQ(r.report("exists"), "1");
}

TEST(Freebies, AcceptWithPointsLeftIsRefused) {
    Script s;
    right(s, 1).click(190, 185).snapshot("message").key(ENTER);
    RunResult r = run_stage(s, StageSetup());
    EXPECT_EQ(r.report("stage"), "");  // still running
    EXPECT_EQ(r.of_kind(EventKind::TONE).size(), 2u);
    EXPECT_EQ(box_message(r, "message"), "Debes distribuir todos los puntos");
}

TEST(Freebies, AnEditStartsWithThePointsTheCharacterKept) {
    StageSetup setup;
    setup.editing = 1;
    setup.points = 4;
    RunResult r = run_stage(Script().key(ESC), setup);
    EXPECT_EQ(r.report("points"), "4");
    StageSetup fresh;
    fresh.points = 4;  // a new character always gets 15
    EXPECT_EQ(run_stage(Script().key(ESC), fresh).report("points"), "15");
}

TEST(Freebies, TheExtraPointKeyLetsThePointsFallBelowZero) {
    StageSetup setup;
    setup.editing = 1;
    setup.points = 4;
    Script s;
    s.key(EXTRA);                 // the pool gains a point the points do not pay for
    right(s, 1).click(190, 185);  // a dot at 5, then "Aceptar": nothing left to spend
    RunResult r = run_stage(s, setup);
    EXPECT_EQ(r.report("points"), "-1");
    EXPECT_EQ(r.report("attributes").substr(0, 2), "2,");
    EXPECT_EQ(r.report("stage"), "ended");
}

}  // namespace
