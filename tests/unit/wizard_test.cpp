// SPDX-License-Identifier: GPL-3.0-or-later
// The creation pages, played from the main menu as a player would.
#include <gtest/gtest.h>

#include <cstring>

#include "common/colour_roles.h"
#include "common/cp437.h"
#include "creation/wizard.h"
#include "formats/save_file.h"
#include "forms/form.h"
#include "host/dos_keys.h"
#include "model/character.h"
#include "shell/main_menu.h"
#include "support/message_boxes.h"
#include "support/player_scripts.h"
#include "support/records.h"
#include "support/screen_setup.h"
#include "support/scripted_host.h"
#include "support/test_folder.h"
#include "toolkit/message_box.h"

namespace {

// What the program holds when the scenario ends.
void report_state() {
    const Character& c = character;
    scripted_report("exists", character_exists);
    scripted_report("page", wizard_page);
    scripted_report("focus", page_form.current);
    scripted_report("name", c.name);
    scripted_report("birth", c.birth_year);
    scripted_report("embrace", c.embrace_date);
    scripted_report("age", c.apparent_age);
    scripted_report("haven", c.haven);
    scripted_report("concept", c.concept_);
    scripted_report("chronicle", c.chronicle);
    scripted_report("nature", c.nature);
    scripted_report("demeanor", c.demeanor);
    scripted_report("clan", c.clan);
    scripted_report("generation", c.generation);
    scripted_report("attributes", join(c.attributes, 9));
    scripted_report("abilities", join(c.abilities, 30));
    scripted_report("disciplines", join(c.disciplines, 10));
    scripted_report("backgrounds", join(c.backgrounds, 10));
    scripted_report("virtues", join(c.virtues, 3));
    scripted_report("humanity", c.humanity);
    scripted_report("willpower", c.willpower);
    scripted_report("blood", c.blood_pool);
    scripted_report("priorities", std::to_string(c.primary_attributes) + "," +
                                      std::to_string(c.secondary_attributes) + "," +
                                      std::to_string(c.primary_abilities) + "," +
                                      std::to_string(c.secondary_abilities));
    scripted_report("attribute pools", join(c.attribute_pools, 3));
    scripted_report("ability pools", join(c.ability_pools, 3));
    scripted_report("other pools", std::to_string(c.discipline_pool) + "," +
                                       std::to_string(c.background_pool) + "," +
                                       std::to_string(c.virtue_pool));
    scripted_report("freebies", c.freebie_points);
    scripted_report("discipline_enabled", join(discipline_enabled, 10));
    scripted_report("background_enabled", join(background_enabled, 10));
    scripted_report("generation field",
                    page_form.controls[4].text ? page_form.controls[4].text : "");
    scripted_report("enabled", [] {
        std::string s;
        for (int i = 0; i < page_form.count; ++i)
            s += page_form.controls[i].enabled ? '1' : '0';
        return s;
    }());
}

RunResult play(const Script& s, void (*at_end)() = report_state) {
    TempFolder dir;
    lay_out_game(dir);
    return run_scenario(s, dir.path, [at_end] {
        scripted_at_end(at_end);
        main_menu();
    });
}

// The whole record, byte for byte, and the two flags beside it.
void report_record() {
    report_state();
    scripted_report("record",
                    std::string(reinterpret_cast<const char*>(&character), sizeof character));
    scripted_report("editing", editing_existing);
}

TEST(Wizard, ACompleteBrujahByKeyboard) {
    Script s;
    s.key(ENTER);  // "Crear personaje"
    brujah_identity(s);
    brujah_priorities(s);
    brujah_attributes(s);
    brujah_abilities(s);
    brujah_disciplines(s);
    brujah_backgrounds(s);
    s.snapshot("virtues");
    brujah_virtues(s);
    brujah_freebies(s);
    s.snapshot("menu");
    RunResult r = play(s);
    ASSERT_TRUE(r.script_done);
    EXPECT_EQ(r.report("page"), "0");
    EXPECT_EQ(r.report("exists"), "1");
    EXPECT_EQ(r.report("name"),
              "Luc\xa1"
              "a Brujah");
    EXPECT_EQ(r.report("birth"), "1887");
    EXPECT_EQ(r.report("embrace"), "1912");
    EXPECT_EQ(r.report("age"), "25");
    EXPECT_EQ(r.report("haven"), "Madrid");
    EXPECT_EQ(r.report("concept"), "Anarquista");
    EXPECT_EQ(r.report("chronicle"), "Noches de Madrid");
    EXPECT_EQ(r.report("nature"), "3");
    EXPECT_EQ(r.report("demeanor"), "1");
    EXPECT_EQ(r.report("clan"), "0");
    EXPECT_EQ(r.report("priorities"), "0,1,1,0");
    EXPECT_EQ(r.report("attributes"), "5,5,3,5,2,1,4,1,1");  // two bought as freebies
    EXPECT_EQ(r.report("abilities"), "3,3,3,0,0,0,0,0,0,0,3,3,3,3,1,0,0,0,0,0,3,2,0,0,0,0,0,0,0,0");
    EXPECT_EQ(r.report("disciplines"), "0,0,1,0,0,0,1,1,0,0");
    EXPECT_EQ(r.report("backgrounds"), "2,1,0,0,2,0,0,0,0,0");
    EXPECT_EQ(r.report("virtues"), "3,3,4");
    EXPECT_EQ(r.report("humanity"), "6");
    EXPECT_EQ(r.report("willpower"), "4");
    EXPECT_EQ(r.report("attribute pools"), "0,0,0");
    EXPECT_EQ(r.report("ability pools"), "0,0,0");
    EXPECT_EQ(r.report("other pools"), "0,0,0");
    EXPECT_EQ(r.report("generation"), "11");  // 13 minus two dots of Generación
    EXPECT_EQ(r.report("freebies"), "0");
    int blood = std::stoi(r.report("blood"));
    EXPECT_GE(blood, 1);
    EXPECT_LE(blood, 10);
    EXPECT_EQ(r.of_kind(EventKind::TONE).size(), 0u);  // no page refused
    ASSERT_NE(r.find("menu"), nullptr);
    EXPECT_EQ(r.find("menu")->pixels, expected_menu(1));
    // The virtues page as entered: humanity 2 and willpower 1 shown in their rows.
    const Snapshot* v = r.find("virtues");
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->pixels[102 * 320 + 106], COLOUR_HIGHLIGHT);  // humanity place 0
    EXPECT_EQ(v->pixels[102 * 320 + 118], COLOUR_HIGHLIGHT);  // place 1
    EXPECT_EQ(v->pixels[102 * 320 + 130], COLOUR_EMPTY_DOT);  // place 2 empty
    EXPECT_EQ(v->pixels[128 * 320 + 106], COLOUR_HIGHLIGHT);  // willpower place 0
    EXPECT_EQ(v->pixels[128 * 320 + 118], COLOUR_EMPTY_DOT);
}

TEST(Wizard, OnePageByMouseAlone) {
    // The identity page: a click on the nature selector's right arrow, on the clan's name,
    // then on "Aceptar"; the priorities page opens.
    Script s;
    s.key(ENTER).click(257, 92).click(190, 122).click(90, 185);
    RunResult r = play(s);
    EXPECT_EQ(r.report("nature"), "1");
    EXPECT_EQ(r.report("clan"), "1");  // Gangrel
    EXPECT_EQ(r.report("page"), "2");
    EXPECT_EQ(r.report("focus"), "1");
}

TEST(Wizard, CancelOnTheIdentityPageKeepsWhatWasTyped) {
    Script s;
    s.key(ENTER).text("Nadia").key(ESC).snapshot("menu");
    RunResult r = play(s);
    EXPECT_EQ(r.report("exists"), "1");
    EXPECT_EQ(r.report("name"), "Nadia");
    EXPECT_EQ(r.report("attributes"), "1,1,1,1,1,1,1,1,1");
    EXPECT_EQ(r.find("menu")->pixels, expected_menu(1));
}

TEST(Wizard, CancelLaterDiscardsANewCharacter) {
    for (int pages : {2, 3}) {
        Script s;
        s.key(ENTER).text("Nadia").key(TAB);
        s.ext(SCAN_SHIFT_TAB).ext(SCAN_SHIFT_TAB).ext(SCAN_SHIFT_TAB).key(ENTER);  // Aceptar
        if (pages == 3) brujah_priorities(s);
        s.key(ESC).snapshot("menu");
        RunResult r = play(s);
        EXPECT_EQ(r.report("exists"), "0") << "cancelled on page " << pages;
        ASSERT_NE(r.find("menu"), nullptr);
        EXPECT_EQ(r.find("menu")->pixels, expected_menu(1)) << "cancelled on page " << pages;
        EXPECT_EQ(r.report("name"), "");
        EXPECT_EQ(r.report("page"), "0");
    }
}

// A finished character, walked over again.
Script existing_then_edit() {
    Script s = complete_brujah();
    s.key(ENTER).key('n');  // "¿ Crear nuevo presonaje ?" - no
    return s;
}
const char* const BRUJAH_NAME =
    "Luc\xa1"
    "a Brujah";

TEST(Wizard, CancellingTheNewCharacterQuestionGoesBackToTheMenu) {
    Script kept;
    kept.key(ENTER).text("Nadia").key(ESC);  // a character exists; the menu again
    RunResult before = play(kept, report_record);
    ASSERT_EQ(before.report("name"), "Nadia");
    for (int answer : {ESC, int{'X'}}) {
        Script s = kept;
        s.key(ENTER).snapshot("question").key(answer).snapshot("menu");
        RunResult r = play(s, report_record);
        EXPECT_EQ(box_question(r, "question"), "¿ Crear nuevo presonaje ?") << answer;
        ASSERT_NE(r.find("menu"), nullptr) << answer;
        EXPECT_TRUE(r.find("menu")->pixels == expected_menu(1)) << answer;
        EXPECT_EQ(r.report("page"), "0") << answer;
        EXPECT_EQ(r.report("exists"), "1") << answer;
        EXPECT_EQ(r.report("editing"), before.report("editing")) << answer;
        EXPECT_TRUE(r.report("record") == before.report("record")) << answer;
    }
}

TEST(Wizard, WalkingOverAnExistingCharacter) {
    RunResult r = play(existing_then_edit());
    EXPECT_EQ(r.report("page"), "1");
    EXPECT_EQ(r.report("enabled"), "1111011011111");  // clan selector disabled
    Script to_attributes = existing_then_edit();
    repeat(to_attributes, 9, TAB).key(ENTER);  // Accept: straight to the attributes page
    RunResult a = play(to_attributes);
    EXPECT_EQ(a.report("page"), "3");
    EXPECT_EQ(a.report("attribute pools"), "0,0,0");  // the pools it had, not new ones
    EXPECT_EQ(a.report("name"), BRUJAH_NAME);
}

TEST(Wizard, ACharacterKeptFromItsFirstPageGoesOnFromThePriorities) {
    // Typed, kept with Esc on the identity page, then continued: "¿ Crear nuevo presonaje ?"
    // no. It has no points to walk over, so it goes on as a new character, with its name.
    Script kept;
    kept.key(ENTER).text("Nadia").key(ESC);
    kept.key(ENTER).key('n');
    Script identity = kept;
    RunResult i = play(identity);
    EXPECT_EQ(i.report("page"), "1");
    EXPECT_EQ(i.report("enabled"), "1111011111111");  // the clan may still be chosen
    Script priorities = kept;
    priorities.click(90, 185);  // "Aceptar": the priorities page, not the attributes
    RunResult p = play(priorities);
    EXPECT_EQ(p.report("page"), "2");
    EXPECT_EQ(p.report("name"), "Nadia");
    brujah_priorities(priorities);  // the pools of a new Brujah
    RunResult a = play(priorities);
    EXPECT_EQ(a.report("page"), "3");
    EXPECT_EQ(a.report("attribute pools"), "7,5,3");
    EXPECT_EQ(a.report("ability pools"), "9,13,5");
    EXPECT_EQ(a.report("other pools"), "3,5,7");
    // Every page then has its points to spend, and the freebie stage its 15.
    Script whole = kept;
    Script rest = brujah_to_the_freebies();  // after its "Crear personaje"
    whole.steps.insert(whole.steps.end(), rest.steps.begin() + 1, rest.steps.end());
    RunResult f = play(whole);
    EXPECT_EQ(f.report("freebies"), "15");
    EXPECT_EQ(f.report("exists"), "1");
    EXPECT_EQ(f.report("page"), "10");  // in the freebie stage
    // Finished, it is walked over as any other finished character.
    brujah_freebies(whole);
    whole.key(ENTER).key('n').click(90, 185);
    RunResult w = play(whole);
    EXPECT_EQ(w.report("page"), "3");
    EXPECT_EQ(w.report("attribute pools"), "0,0,0");
}

void save_beatriz_in_slot_1() {
    Character c;
    character_defaults(&c);
    std::strcpy(c.name, "Beatriz");
    write_character_file("pj001.dat", "Bea", c);
}

TEST(Wizard, ALoadedCharacterIsWalkedOverAsItIs) {
    // Kept from its first page, then replaced by one loaded from a file: a walk over that
    // one passes the priorities page by, with the pools it was saved with.
    Script s;
    s.key(ENTER).text("Nadia").key(ESC).call(save_beatriz_in_slot_1);
    open_files(s).key(ENTER).key(ENTER);            // "Cargar" on slot 1
    s.key('c').key(ENTER).key('n').click(90, 185);  // "Crear personaje", walk over it
    RunResult r = play(s);
    EXPECT_EQ(r.report("name"), "Beatriz");
    EXPECT_EQ(r.report("page"), "3");
    EXPECT_EQ(r.report("attribute pools"), "0,0,0");
}

TEST(Wizard, CancellingAWalkOverPutsTheCharacterBack) {
    // An existing character's record is restored as it was when the walk started.
    Script s = existing_then_edit();
    s.key(DOS_BACKSPACE).key(DOS_BACKSPACE).text("ine");  // the name becomes "Nadine" on page 1
    s.key(TAB);
    repeat(s, 8, TAB).key(ENTER);  // Accept: page 3
    s.key(ESC).snapshot("menu");   // cancel on the attributes page
    RunResult r = play(s);
    EXPECT_EQ(r.report("exists"), "1");
    EXPECT_EQ(r.report("name"), BRUJAH_NAME);
    EXPECT_EQ(r.report("page"), "0");
    EXPECT_EQ(r.find("menu")->pixels, expected_menu(1));
}

TEST(Wizard, EachIdentityFieldTakesItsLength) {
    // 25 narrow letters typed into each field: it keeps as many as its record holds.
    struct Case {
        const char* field;
        int tabs;  // from "Nombre:", past the disabled "Generación:"
        size_t length;
    } cases[] = {
        {"name", 0, NAME_LENGTH},      {"birth", 1, DATE_LENGTH}, {"embrace", 2, DATE_LENGTH},
        {"age", 3, DATE_LENGTH},       {"haven", 7, NAME_LENGTH}, {"concept", 8, NAME_LENGTH},
        {"chronicle", 9, NAME_LENGTH},
    };
    for (const Case& c : cases) {
        Script s;
        s.key(ENTER);
        repeat(s, c.tabs, TAB);
        repeat(s, 25, 'i').key(ESC);
        RunResult r = play(s);
        EXPECT_EQ(r.report(c.field), std::string(c.length, 'i')) << c.field;
    }
}

TEST(Wizard, TheGenerationFieldShowsTheCharactersGeneration) {
    EXPECT_STREQ(generation_ordinal(13), "Decimotercera");
    EXPECT_STREQ(generation_ordinal(10), "Décima"_cp437);
    EXPECT_STREQ(generation_ordinal(8), "Octava");
    EXPECT_STREQ(generation_ordinal(11), "Undécima"_cp437);
    RunResult r = play(Script().key(ENTER));
    EXPECT_EQ(r.report("generation field"), "Decimotercera");  // a new character
}

// To the priorities page of a clan picked on the identity page (steps right from Brujah).
Script to_priorities(int clan_steps) {
    Script s;
    s.key(ENTER);
    repeat(s, 6, TAB);  // to "Clan:", past the disabled "Generación:"
    right(s, clan_steps);
    repeat(s, 4, TAB).key(ENTER);
    return s;
}

TEST(Wizard, BrujahPrioritiesAreLockedAndChecked) {
    RunResult r = play(to_priorities(0));
    EXPECT_EQ(r.report("focus"), "1");
    EXPECT_EQ(r.report("enabled"), "010111");
    EXPECT_EQ(r.report("priorities"), "0,1,1,0");  // "Físicos"/"Sociales", "Técnicas"/"Talentos"

    // Secondary attributes set to "Físicos": the attribute message, and the page stays.
    Script same = to_priorities(0);
    same.ext(SCAN_LEFT).key(TAB).key(TAB).key(ENTER).snapshot("refused");
    RunResult refused = play(same);
    EXPECT_EQ(refused.report("page"), "2");
    EXPECT_EQ(refused.of_kind(EventKind::TONE).size(), 2u);
    EXPECT_EQ(box_message(refused, "refused"), "No puedes elegir el mismo atributo");
    // Both pairs equal: still only the attribute message (its box is its own width).
    Script both = to_priorities(0);
    both.ext(SCAN_LEFT).key(TAB).ext(SCAN_RIGHT).key(TAB).key(ENTER).snapshot("box");
    RunResult b = play(both);
    EXPECT_EQ(b.report("priorities"), "0,0,1,1");
    EXPECT_EQ(box_message(b, "box"), "No puedes elegir el mismo atributo");
}

TEST(Wizard, ThePrioritiesPageSetsEachClansPresets) {
    // Primary and secondary attributes, then abilities, and which of the four selectors
    // (then "Aceptar" and "Cancelar") can be used: a locked clan's primaries cannot.
    struct Case {
        int clan;
        const char* priorities;
        const char* enabled;
    } cases[] = {
        {0, "0,1,1,0", "010111"},  // Brujah
        {1, "0,1,0,1", "010111"},  // Gangrel
        {2, "2,0,0,1", "010111"},  // Malkavian
        {3, "0,1,0,1", "010111"},  // Nosferatu
        {4, "1,2,1,2", "010111"},  // Toreador
        {5, "2,1,2,1", "010111"},  // Tremere
        {6, "2,1,2,0", "010111"},  // Ventrue
        {7, "0,1,0,1", "111111"},  // Caitlif
        {8, "0,1,0,1", "111111"},  // Otro
    };
    for (const Case& c : cases) {
        RunResult r = play(to_priorities(c.clan));
        EXPECT_EQ(r.report("clan"), std::to_string(c.clan));
        EXPECT_EQ(r.report("page"), "2") << "clan " << c.clan;
        EXPECT_EQ(r.report("priorities"), c.priorities) << "clan " << c.clan;
        EXPECT_EQ(r.report("enabled"), c.enabled) << "clan " << c.clan;
    }
}

TEST(Wizard, OtroAndCaitlifChooseAllFourPriorities) {
    for (int steps : {7, 8}) {
        RunResult r = play(to_priorities(steps));
        EXPECT_EQ(r.report("focus"), "0");
        EXPECT_EQ(r.report("enabled"), "111111");
    }
    // Mentales then Físicos; Conocimientos then Talentos.
    Script s = to_priorities(8);
    right(s, 2).key(TAB).ext(SCAN_LEFT).key(TAB);
    right(s, 2).key(TAB).ext(SCAN_LEFT).key(TAB).key(ENTER);
    RunResult r = play(s);
    EXPECT_EQ(r.report("page"), "3");
    EXPECT_EQ(r.report("priorities"), "2,0,2,0");
    EXPECT_EQ(r.report("attribute pools"), "5,3,7");
    EXPECT_EQ(r.report("ability pools"), "9,5,13");
    EXPECT_EQ(r.report("other pools"), "3,5,7");
    EXPECT_EQ(r.report("generation"), "13");
}

TEST(Wizard, TheFocusWrapsOnAPageShorterThanTheOneBefore) {
    // The priorities page has six controls; the identity page left thirteen in the form.
    Script back = to_priorities(8);  // Otro: the focus on the first selector
    back.ext(SCAN_SHIFT_TAB);
    EXPECT_EQ(play(back).report("focus"), "5");  // "Cancelar"
    Script round = to_priorities(8);
    round.ext(SCAN_SHIFT_TAB).key(TAB);
    RunResult r = play(round);
    EXPECT_EQ(r.report("page"), "2");
    EXPECT_EQ(r.report("focus"), "0");
}

TEST(Wizard, TheNosferatusAppearanceIsZeroAndCannotBeFocused) {
    Script s = to_priorities(3);
    s.key(TAB).key(TAB).key(ENTER);  // accept the presets
    repeat(s, 4, TAB);               // from Fuerza to Manipulación
    s.key(TAB);                      // from Manipulación the focus skips Apariencia
    RunResult r = play(s);
    EXPECT_EQ(r.report("attributes"), "1,1,1,1,1,0,1,1,1");
    EXPECT_EQ(r.report("focus"), "6");
    EXPECT_EQ(r.report("enabled"), "11111011111");
}

TEST(Wizard, PagesWithPointsLeftAreRefused) {
    // The attributes page with every point left, then one point left.
    Script s = to_priorities(0);
    brujah_priorities(s);
    repeat(s, 9, TAB).key(ENTER).snapshot("refused").key(ENTER);  // the message closed
    s.snapshot("still");
    RunResult r = play(s);
    EXPECT_EQ(r.report("page"), "3");
    EXPECT_EQ(r.report("focus"), "9");  // the focus stays on "Aceptar"
    EXPECT_EQ(r.of_kind(EventKind::TONE).size(), 2u);
    EXPECT_EQ(box_message(r, "refused"), "Debes distribuir todos los puntos");
    EXPECT_EQ(box_message(r, "still"), "");

    Script abilities;
    abilities.key(ENTER);
    brujah_identity(abilities);
    brujah_priorities(abilities);
    brujah_attributes(abilities);
    right(abilities, 3).key(TAB);  // talents: 3 of 9 spent
    repeat(abilities, 9, TAB).key(ENTER).snapshot("refused").key(ENTER);
    RunResult a = play(abilities);
    EXPECT_EQ(a.report("page"), "4");
    EXPECT_EQ(a.of_kind(EventKind::TONE).size(), 2u);
    EXPECT_EQ(box_message(a, "refused"), "Debes distribuir todos los puntos");
}

TEST(Wizard, OnePointLeftInAnyOneAttributeGroupIsRefused) {
    // A Brujah's groups get 7, 5 and 3 points; each case spends all but one point of one group.
    struct Case {
        int raises[9];  // per attribute, in the page's order
        const char* page;
    } cases[] = {
        {{4, 3, 0, 4, 1, 0, 3, 0, 0}, "4"},  // all spent: on to the talents
        {{4, 2, 0, 4, 1, 0, 3, 0, 0}, "3"},  // one left in "Físicos"
        {{4, 3, 0, 4, 0, 0, 3, 0, 0}, "3"},  // one left in "Sociales"
        {{4, 3, 0, 4, 1, 0, 2, 0, 0}, "3"},  // one left in "Mentales"
    };
    for (const Case& c : cases) {
        Script s;
        s.key(ENTER);
        brujah_identity(s);
        brujah_priorities(s);
        for (int raises : c.raises)
            right(s, raises).key(TAB);
        s.key(ENTER).snapshot("accepted");  // "Aceptar"
        RunResult r = play(s);
        EXPECT_EQ(r.report("page"), c.page) << r.report("attribute pools");
        EXPECT_EQ(box_message(r, "accepted"),
                  c.page == std::string("3") ? "Debes distribuir todos los puntos" : "")
            << r.report("attribute pools");
    }
}

TEST(Wizard, AbilitiesStopAtThree) {
    Script s;
    s.key(ENTER);
    brujah_identity(s);
    brujah_priorities(s);
    brujah_attributes(s);
    right(s, 5);  // Actuar: only three raises happen
    RunResult r = play(s);
    EXPECT_EQ(r.report("abilities").substr(0, 2), "3,");
    EXPECT_EQ(r.report("ability pools"), "6,13,5");
}

TEST(Wizard, DisciplinesAndBackgroundsFollowTheClan) {
    struct Case {
        int clan;
        const char* disciplines;
        const char* backgrounds;
    } cases[] = {
        {0, "0,0,1,0,0,0,1,1,0,0", "1,1,0,0,1,0,0,1,0,0"},  // Brujah
        {5, "0,1,0,1,0,0,0,0,0,1", "0,0,0,0,1,0,1,0,0,0"},  // Tremere
        {7, "1,1,1,1,1,1,1,1,1,1", "1,1,1,1,0,1,1,1,1,1"},  // Caitlif: no Generación
        {8, "1,1,1,1,1,1,1,1,1,1", "1,1,1,1,1,1,1,1,1,1"},  // Otro
    };
    for (const Case& c : cases) {
        Script s = to_priorities(c.clan);
        s.click(90, 185);  // "Aceptar", whatever the focus started on
        RunResult r = play(s);
        EXPECT_EQ(r.report("page"), "3") << c.clan;
        EXPECT_EQ(r.report("discipline_enabled"), c.disciplines) << c.clan;
        EXPECT_EQ(r.report("background_enabled"), c.backgrounds) << c.clan;
    }
}

Script brujah_to_disciplines() {
    Script s;
    s.key(ENTER);
    brujah_identity(s);
    brujah_priorities(s);
    brujah_attributes(s);
    brujah_abilities(s);
    return s;
}

TEST(Wizard, TheDisciplinesPageOpensOnTheFirstAllowedOne) {
    RunResult r = play(brujah_to_disciplines());
    EXPECT_EQ(r.report("page"), "7");
    EXPECT_EQ(r.report("focus"), "2");  // Celeridad
    EXPECT_EQ(r.report("enabled"), "001000110011");
    // Three points on one discipline, then no other rises; a point left is refused.
    Script full = brujah_to_disciplines();
    right(full, 3).key(TAB);
    right(full, 1);
    RunResult f = play(full);
    EXPECT_EQ(f.report("disciplines"), "0,0,3,0,0,0,0,0,0,0");
    Script short_one = brujah_to_disciplines();
    right(short_one, 2).key(TAB).key(TAB).key(TAB).key(ENTER).snapshot("refused").key(ENTER);
    RunResult sh = play(short_one);
    EXPECT_EQ(sh.report("page"), "7");
    EXPECT_EQ(sh.of_kind(EventKind::TONE).size(), 2u);
    EXPECT_EQ(box_message(sh, "refused"), "Debes distribuir todos los puntos");
}

TEST(Wizard, DisciplinesAndBackgroundsStopAtThree) {
    // Backgrounds have five points; the disciplines' three are topped up with the extra-point
    // key once one is spent, so only the rating's top can stop the fourth raise.
    Script disciplines = brujah_to_disciplines();  // the focus on Celeridad
    right(disciplines, 1).key(KEY_EXTRA_POINT);
    right(disciplines, 3);
    RunResult d = play(disciplines);
    EXPECT_EQ(d.report("page"), "7");
    EXPECT_EQ(d.report("disciplines"), "0,0,3,0,0,0,0,0,0,0");
    EXPECT_EQ(d.report("other pools"), "1,5,7");

    Script backgrounds = brujah_to_disciplines();
    brujah_disciplines(backgrounds);
    right(backgrounds, 4);  // Aliados
    RunResult b = play(backgrounds);
    EXPECT_EQ(b.report("page"), "8");
    EXPECT_EQ(b.report("backgrounds"), "3,0,0,0,0,0,0,0,0,0");
    EXPECT_EQ(b.report("other pools"), "0,2,7");
}

TEST(Wizard, VirtuesGiveHumanityAndWillpower) {
    Script s = brujah_to_disciplines();
    brujah_disciplines(s);
    brujah_backgrounds(s);
    right(s, 5).key(TAB);       // Conciencia 5 (four raises)
    right(s, 3);                // Auto control 4
    s.key(TAB).ext(SCAN_LEFT);  // Coraje never goes below 1
    RunResult r = play(s);
    EXPECT_EQ(r.report("page"), "9");
    EXPECT_EQ(r.report("virtues"), "5,4,1");
    EXPECT_EQ(r.report("humanity"), "9");
    EXPECT_EQ(r.report("willpower"), "1");
    EXPECT_EQ(r.report("other pools"), "0,0,0");
}

TEST(Wizard, GenerationFollowsTheGenerationBackground) {
    Script s = brujah_to_disciplines();
    brujah_disciplines(s);
    right(s, 2).key(TAB).key(TAB);             // Aliados 2
    right(s, 3).key(TAB).key(TAB).key(ENTER);  // Generación 3, then "Aceptar"
    brujah_virtues(s);
    brujah_freebies(s);
    RunResult r = play(s);
    EXPECT_EQ(r.report("backgrounds"), "2,0,0,0,3,0,0,0,0,0");
    EXPECT_EQ(r.report("generation"), "10");
    EXPECT_EQ(r.report("page"), "0");
}

}  // namespace
