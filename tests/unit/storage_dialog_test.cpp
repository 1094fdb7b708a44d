// SPDX-License-Identifier: GPL-3.0-or-later
// The file dialog, run from the main menu as a player would.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstring>
#include <filesystem>

#include "common/colour_roles.h"
#include "common/cp437.h"
#include "formats/save_file.h"
#include "host/dos_keys.h"
#include "host/system.h"
#include "model/character.h"
#include "shell/main_menu.h"
#include "support/message_boxes.h"
#include "support/player_scripts.h"
#include "support/screen_setup.h"
#include "support/scripted_host.h"
#include "support/test_folder.h"

namespace {

// Registered by play() to run at the scenario's end, so its reports show the final state of the
// global character, whatever the last key left on the screen.
void report_state() {
    scripted_report("exists", character_exists);
    scripted_report("name", character.name);
    scripted_report("clan", character.clan);
}

// Plays `s` from the main menu in `dir`; with a file size limit, writes past it fail.
RunResult play(const Script& s, const TempFolder& dir, long file_size_limit = -1) {
    return run_scenario(s, dir.path, [file_size_limit] {
        if (file_size_limit >= 0) {
            // The signal as a shell leaves it; the set-up of main() must keep it from ending us.
            std::signal(SIGXFSZ, SIG_DFL);
            system_set_up_process();
            rlimit r{static_cast<rlim_t>(file_size_limit), static_cast<rlim_t>(file_size_limit)};
            setrlimit(RLIMIT_FSIZE, &r);
        }
        scripted_at_end(report_state);
        main_menu();
    });
}

// The slots stand in two columns of ten: 1 to 10 on the left, 11 to 20 on the right.
int slot_label_x(int slot) {
    return slot <= 10 ? 70 : 175;
}
// Rows are 14 pixels apart and start again in the second column. Slot 14 is at 29 + 14 * 3 = 71,
// level with slot 4; slots 10 and 20 are both at 155.
int slot_label_y(int slot) {
    return 29 + 14 * ((slot - 1) % 10);
}

// How many pixels of the slot's label area have `colour`.
int label_pixels(const Snapshot& snap, int slot, int colour) {
    // The counted area is 70 wide and runs from y + 2 to y + 11. With columns 105 apart and rows
    // 14 apart, the areas of two slots do not overlap, so a count belongs to one slot alone.
    int x = slot_label_x(slot), y = slot_label_y(slot);
    return count_in(snap.pixels, x, y + 2, x + 70, y + 11, colour);
}

// Slot 1 is left out of the loop because it has the focus when the dialog opens and so shows the
// edit cursor.
TEST(StorageDialog, WithNoFilesEverySlotIsEmpty) {
    TempFolder dir;
    lay_out_game(dir);
    Script s;
    open_files(s).snapshot("dialog");
    // The first Enter moves from the slot list to "Cargar" on the button bar, the second presses
    // it.
    s.key(ENTER).key(ENTER).snapshot("load");  // "Cargar" on slot 1
    RunResult r = play(s, dir);
    const Snapshot* d = r.find("dialog");
    ASSERT_NE(d, nullptr);
    for (int slot = 2; slot <= 20; ++slot) {
        EXPECT_EQ(label_pixels(*d, slot, COLOUR_DARK_EDGE), 0) << slot;
        EXPECT_GT(label_pixels(*d, slot, COLOUR_PANEL_FACE), 100) << slot;  // an empty panel
    }
    EXPECT_GT(label_pixels(*d, 1, COLOUR_HIGHLIGHT), 0);  // the edit cursor in slot 1
    // One message box sounds two tones, so 2 means that one message was shown; other tests count 0
    // for none and 4 for two.
    EXPECT_EQ(r.of_kind(EventKind::TONE).size(), 2u);
    EXPECT_EQ(box_message(r, "load"), "Fichero inexistente");
}

TEST(StorageDialog, DeletingAMissingSlotSaysSo) {
    TempFolder dir;
    lay_out_game(dir);
    Script s;
    // Enter lights "Cargar", the two Tabs pass "Grabar" and reach "Borrar", and the last Enter
    // presses it. No question is asked first, as there is nothing to delete.
    open_files(s).key(ENTER).key(TAB).key(TAB).key(ENTER).snapshot("message");
    RunResult r = play(s, dir);
    EXPECT_EQ(r.of_kind(EventKind::TONE).size(), 2u);
    EXPECT_EQ(box_message(r, "message"), "Fichero inexistente");
}

// Up and Down wrap within a column of ten; Right and Left change the column and keep the row. In
// the fourth case three Downs lead from 1 to 4 and Right leads to 14; in the last, Right leads to
// 11 and ten Downs come round to 11 again.
TEST(StorageDialog, SlotNavigation) {
    struct Case {
        std::vector<int> scans;  // extended keys pressed in the slot list
        int slot;
    } cases[] = {
        {{SCAN_RIGHT, SCAN_UP}, 20},  // 11 up is 20
        {{SCAN_UP}, 10},              // 1 up is 10
        {{SCAN_UP, SCAN_DOWN}, 1},    // 10 down is 1
        {{SCAN_DOWN, SCAN_DOWN, SCAN_DOWN, SCAN_RIGHT}, 14},
        {{SCAN_DOWN, SCAN_DOWN, SCAN_DOWN, SCAN_RIGHT, SCAN_LEFT}, 4},
        {{SCAN_RIGHT, SCAN_DOWN, SCAN_DOWN, SCAN_DOWN, SCAN_DOWN, SCAN_DOWN, SCAN_DOWN, SCAN_DOWN,
          SCAN_DOWN, SCAN_DOWN, SCAN_DOWN},
         11},
    };
    for (const Case& c : cases) {
        TempFolder dir;
        lay_out_game(dir);
        Script s;
        open_files(s);
        for (int scan : c.scans)
            s.ext(scan);
        // Only the slot with the focus takes typed text, so the letter shows where the keys have
        // led.
        s.text("x").snapshot("typed");
        RunResult r = play(s, dir);
        const Snapshot* t = r.find("typed");
        ASSERT_NE(t, nullptr);
        // The typed letter appears in the slot that has the focus, in 255.
        EXPECT_GT(label_pixels(*t, c.slot, COLOUR_HIGHLIGHT), 8) << "slot " << c.slot;
    }
}

// The expected outcome tells the four buttons apart: "Cargar" returns to the menu with the
// character loaded, "Cancelar" returns without one, "Borrar" asks its question and "Grabar"
// refuses for want of a character.
TEST(StorageDialog, TheButtonBarWrapsAround) {
    // From the slots, Tab lights "Cargar"; the keys move along "Cargar", "Grabar", "Borrar",
    // "Cancelar" and round again; Enter chooses. Slot 1 holds a file; no character exists.
    struct Case {
        std::vector<int> scans;  // extended keys, or Tab (as the negative DOS_TAB)
        const char* chosen;
    } cases[] = {
        {{SCAN_LEFT}, "Cancelar"},
        {{SCAN_SHIFT_TAB}, "Cancelar"},
        {{SCAN_LEFT, SCAN_LEFT}, "Borrar"},
        {{SCAN_RIGHT}, "Grabar"},
        {{SCAN_RIGHT, SCAN_RIGHT, SCAN_RIGHT, SCAN_RIGHT}, "Cargar"},
        {{-DOS_TAB, -DOS_TAB, -DOS_TAB, -DOS_TAB}, "Cargar"},
        {{SCAN_LEFT, SCAN_RIGHT}, "Cargar"},
    };
    for (const Case& c : cases) {
        TempFolder dir;
        lay_out_game(dir);
        // A real save file is needed in slot 1: without it "Cargar" and "Borrar" would both end in
        // the same "Fichero inexistente" box.
        Character saved;
        character_defaults(&saved);
        std::strcpy(saved.name, "Guardada");
        uint8_t bytes[SAVE_FILE_SIZE];
        encode_character(saved, "Uno", bytes);
        dir.write("pj001.dat", std::string(reinterpret_cast<char*>(bytes), SAVE_FILE_SIZE));
        Script s;
        open_files(s).key(TAB);
        for (int k : c.scans) {
            // The sign tells the two kinds of key apart: -DOS_TAB is sent as the plain key
            // DOS_TAB, a positive number as an extended scan code.
            if (k < 0) {
                s.key(-k);
            } else {
                s.ext(k);
            }
        }
        s.key(ENTER).snapshot("chosen");
        RunResult r = play(s, dir);
        ASSERT_NE(r.find("chosen"), nullptr) << c.chosen;
        std::string what = c.chosen;
        // The whole screen is compared with the menu, so a leftover piece of the dialog would
        // count as not being there.
        bool at_menu = r.find("chosen")->pixels == expected_menu(2);
        EXPECT_EQ(at_menu, what == "Cancelar" || what == "Cargar") << what;
        EXPECT_EQ(r.report("name"), what == "Cargar" ? "Guardada" : "") << what;
        EXPECT_EQ(box_question(r, "chosen"),
                  what == "Borrar" ? "¿ Seguro que deseas borrarlo ?" : "")
            << what;
        EXPECT_EQ(box_message(r, "chosen"),
                  what == "Grabar" ? "Antes debes crear o cargar un personaje." : "")
            << what;
        // Holds for "Borrar" as well, since the script ends at the question and gives no answer.
        EXPECT_TRUE(dir.exists("pj001.dat")) << what;
    }
}

TEST(StorageDialog, SaveLoadAndOverwrite) {
    TempFolder dir;
    lay_out_game(dir);
    // Save a character into slot 1 under a typed label: no question.
    Script save = with_character();
    // From the slot list two Tabs reach "Grabar": the first lights "Cargar", the second moves on.
    // The tests below save with this same sequence.
    open_files(save).text("Primera").key(TAB).key(TAB).key(ENTER).snapshot("menu");
    RunResult saved = play(save, dir);
    EXPECT_EQ(saved.of_kind(EventKind::TONE).size(), 0u);
    ASSERT_TRUE(dir.exists("pj001.dat"));
    std::string file = dir.read("pj001.dat");
    ASSERT_EQ(file.size(), 669u);
    // The file starts with 11 fixed bytes, ten characters and 0x1A, and the label follows at
    // offset 11: 11 + 7 letters of "Primera" = 18. The explicit length makes the comparison cover
    // exactly these bytes.
    EXPECT_EQ(file.substr(0, 18), std::string("PJ-NOCTILA\x1APrimera", 18));
    // The character's name starts at offset 25. The sixth byte compared is the NUL that ends it.
    EXPECT_EQ(file.substr(25, 6), std::string("Nadia\0", 6));
    EXPECT_EQ(saved.find("menu")->pixels, expected_menu(2));  // back at the menu

    // Reopened, the label is listed; "Grabar" again asks before overwriting.
    Script again = with_character("Otra");
    // No label is typed this time: the one read from the file is already in the slot and is used
    // for saving.
    open_files(again).snapshot("listed").key(TAB).key(TAB).key(ENTER).snapshot("question");
    again.key('n');
    RunResult asked = play(again, dir);
    EXPECT_GT(label_pixels(*asked.find("listed"), 1, COLOUR_HIGHLIGHT), 20);  // "Primera"
    ASSERT_NE(asked.find("question"), nullptr);
    EXPECT_GT(count_in(asked.find("question")->pixels, 120, 110, 150, 123, COLOUR_PANEL_FACE),
              100);  // "Si"
    EXPECT_EQ(box_question(asked, "question"), "¿Sobreescribir fichero?");
    EXPECT_EQ(dir.read("pj001.dat"), file);  // answered no: untouched

    // Loading it makes the character the current one, and printing possible.
    Script load;
    // The two Enters load slot 1 and return to the menu, where 'i' and Enter go on to printing.
    open_files(load).key(ENTER).key(ENTER).key('i').key(ENTER).snapshot("print");
    RunResult loaded = play(load, dir);
    EXPECT_EQ(loaded.report("exists"), "1");
    EXPECT_EQ(loaded.report("name"), "Nadia");
    EXPECT_EQ(loaded.of_kind(EventKind::TONE).size(), 0u);
    EXPECT_EQ(box_message(loaded, "print"), "");  // the destinations, not "Antes debes..."
}

TEST(StorageDialog, DecliningToOverwriteShowsTheFilesLabelAgain) {
    TempFolder dir;
    lay_out_game(dir);
    Script save = with_character();
    open_files(save).text("Vieja").key(TAB).key(TAB).key(ENTER);
    play(save, dir);
    Script bar;
    // This picture is the reference for the declined cases: the button bar lit, with the label as
    // it came from the file.
    open_files(bar).key(TAB).snapshot("bar");  // the file's label on the button bar
    RunResult listed = play(bar, dir);
    ASSERT_NE(listed.find("bar"), nullptr);
    // Both entries must have one type for the list to be deduced, so the character is turned into
    // an int. The second round starts from the file the first one wrote, whose label is still
    // "Vieja".
    for (int answer : {int{'n'}, ESC}) {
        Script s = with_character("Otra");
        open_files(s);
        // Five backspaces clear the five letters of "Vieja", which the slot already holds for
        // editing.
        repeat(s, 5, DOS_BACKSPACE).text("Nueva").key(TAB).key(TAB).key(ENTER);  // "Grabar"
        s.key(answer).snapshot("declined");
        // Back on the slot and saved after all: the slot holds the file's label, not "Nueva".
        s.key(ESC).key(TAB).key(TAB).key(ENTER).key('s');
        RunResult r = play(s, dir);
        const Snapshot* declined = r.find("declined");
        ASSERT_NE(declined, nullptr) << answer;
        EXPECT_EQ(declined->pixels, listed.find("bar")->pixels) << answer;
        std::string file = dir.read("pj001.dat");
        // The label must be the file's old one while the name below is the new character's, which
        // proves that the second attempt did write.
        EXPECT_EQ(file.substr(11, 6), std::string("Vieja\0", 6)) << answer;
        EXPECT_EQ(file.substr(25, 5), std::string("Otra\0", 5)) << answer;
    }
}

TEST(StorageDialog, SavingIsRefusedWithoutACharacterOrALabel) {
    TempFolder dir;
    lay_out_game(dir);
    Script none;
    // The label is valid here, so the missing character is the only ground for refusal.
    open_files(none).text("Vacio").key(TAB).key(TAB).key(ENTER).snapshot("message");
    RunResult r = play(none, dir);
    EXPECT_EQ(r.of_kind(EventKind::TONE).size(), 2u);
    EXPECT_EQ(box_message(r, "message"), "Antes debes crear o cargar un personaje.");
    EXPECT_FALSE(dir.exists("pj001.dat"));

    // An emptied label: "Nombre incorrecto", even over an existing file.
    Script first = with_character();
    open_files(first).text("Uno").key(TAB).key(TAB).key(ENTER);
    play(first, dir);
    std::string before = dir.read("pj001.dat");
    Script emptied = with_character();
    // Three backspaces remove the three letters of "Uno". The empty label is refused before any
    // question about overwriting.
    open_files(emptied)
        .key(DOS_BACKSPACE)
        .key(DOS_BACKSPACE)
        .key(DOS_BACKSPACE)
        .key(TAB)
        .key(TAB)
        .key(ENTER)
        .snapshot("message");
    RunResult e = play(emptied, dir);
    EXPECT_EQ(e.of_kind(EventKind::TONE).size(), 2u);
    EXPECT_EQ(box_message(e, "message"), "Nombre incorrecto");
    EXPECT_EQ(dir.read("pj001.dat"), before);
}

// The label field takes eleven letters and a NUL, offsets 11 to 22, which ends before the name at
// 25.
TEST(StorageDialog, ALabelOfElevenLettersSurvivesSaveAndReload) {
    TempFolder dir;
    lay_out_game(dir);
    Script s = with_character();
    // The slot takes the first eleven characters and ignores "56".
    open_files(s).text("Cripta_1234").text("56").key(TAB).key(TAB).key(ENTER);  // 13 typed
    play(s, dir);
    EXPECT_EQ(dir.read("pj001.dat").substr(11, 12), std::string("Cripta_1234\0", 12));
    // Listed again from the file and saved over with the label as read: still all eleven.
    Script again = with_character("Otra");
    open_files(again).key(TAB).key(TAB).key(ENTER).key('s');
    play(again, dir);
    std::string file = dir.read("pj001.dat");
    // A reader that dropped the last letter or the closing NUL would show here, as the label has
    // now gone from file to slot and back to file.
    EXPECT_EQ(file.substr(11, 12), std::string("Cripta_1234\0", 12));
    EXPECT_EQ(file.substr(25, 5), std::string("Otra\0", 5));
}

// Percent signs would be taken as conversions if a label were ever passed as a printf format, on
// saving or on drawing; the label has to come through both unchanged.
TEST(StorageDialog, LabelsAreShownAsTyped) {
    TempFolder dir;
    lay_out_game(dir);
    Script s = with_character();
    open_files(s).text("100%s%d").key(TAB).key(TAB).key(ENTER);
    play(s, dir);
    std::string file = dir.read("pj001.dat");
    EXPECT_EQ(file.substr(11, 8), std::string("100%s%d\0", 8));
    Script listed;
    open_files(listed).snapshot("listed");
    RunResult r = play(listed, dir);
    ASSERT_NE(r.find("listed"), nullptr);
    // Well above what the edit cursor and a letter or two would need, so the label is really
    // drawn.
    EXPECT_GT(label_pixels(*r.find("listed"), 1, COLOUR_HIGHLIGHT), 30);
}

TEST(StorageDialog, DeleteAskedAndAnswered) {
    TempFolder dir;
    lay_out_game(dir);
    Script save = with_character();
    open_files(save).text("Borrame").key(TAB).key(TAB).key(ENTER);
    play(save, dir);
    ASSERT_TRUE(dir.exists("pj001.dat"));
    Script keep;
    // Three Tabs reach "Borrar". After the 'n' the dialog is back on its button bar, where the
    // second picture is taken.
    open_files(keep).key(TAB).key(TAB).key(TAB).key(ENTER).snapshot("question").key('n');
    keep.snapshot("bar");
    RunResult kept = play(keep, dir);
    EXPECT_EQ(box_question(kept, "question"), "¿ Seguro que deseas borrarlo ?");
    EXPECT_TRUE(dir.exists("pj001.dat"));
    // While the bar has the focus, labels are drawn in COLOUR_TEXT; the slot being edited uses
    // COLOUR_HIGHLIGHT instead.
    EXPECT_GT(label_pixels(*kept.find("bar"), 1, COLOUR_TEXT), 10);  // the label stays
    Script remove;
    open_files(remove).key(TAB).key(TAB).key(TAB).key(ENTER).key('s').snapshot("bar");
    RunResult r = play(remove, dir);
    EXPECT_FALSE(dir.exists("pj001.dat"));
    EXPECT_EQ(label_pixels(*r.find("bar"), 1, COLOUR_TEXT), 0);  // the label is gone
}

// Only a yes deletes or overwrites: Esc, Enter on "No" and "n" leave the file as it was.
TEST(StorageDialog, OnlyAYesDeletesOrOverwrites) {
    struct Answer {
        const char* what;
        // These keys are sent once to the overwrite question and once to the delete question, so
        // both must treat them alike.
        std::vector<int> keys;
        bool yes;
    } answers[] = {
        {"Esc", {ESC}, false},
        {"Enter on No", {TAB, ENTER}, false},
        {"n", {'n'}, false},
        {"s", {'s'}, true},
    };
    for (const Answer& a : answers) {
        TempFolder dir;
        lay_out_game(dir);
        Script save = with_character("Primera");
        open_files(save).text("Guardada").key(TAB).key(TAB).key(ENTER);
        play(save, dir);
        // The file's bytes before either question, against which both outcomes are compared.
        const std::string kept = dir.read("pj001.dat");
        ASSERT_EQ(kept.size(), 669u) << a.what;

        Script overwrite = with_character("Segunda");
        open_files(overwrite).key(TAB).key(TAB).key(ENTER).snapshot("question");  // "Grabar"
        for (int k : a.keys)
            overwrite.key(k);
        RunResult o = play(overwrite, dir);
        EXPECT_EQ(box_question(o, "question"), "¿Sobreescribir fichero?") << a.what;
        const std::string after = dir.read("pj001.dat");
        EXPECT_EQ(after == kept, !a.yes) << a.what;
        // Both names have seven letters, so 8 takes in the closing NUL of either one.
        EXPECT_EQ(after.substr(25, 8), std::string(a.yes ? "Segunda\0" : "Primera\0", 8)) << a.what;

        Script remove;
        open_files(remove).key(TAB).key(TAB).key(TAB).key(ENTER).snapshot("question");  // "Borrar"
        for (int k : a.keys)
            remove.key(k);
        RunResult d = play(remove, dir);
        EXPECT_EQ(box_question(d, "question"), "¿ Seguro que deseas borrarlo ?") << a.what;
        EXPECT_EQ(dir.exists("pj001.dat"), !a.yes) << a.what;
        // Reading a file that is gone gives an empty string. After a refusal the bytes must still
        // be those of the first save, through both questions.
        EXPECT_TRUE(dir.read("pj001.dat") == (a.yes ? std::string() : kept)) << a.what;
    }
}

TEST(StorageDialog, OnlyTheTwentySlotsAreListedInAnyLetterCase) {
    TempFolder dir;
    lay_out_game(dir);
    Character c;
    character_defaults(&c);
    std::strcpy(c.name, "Desde DOS");
    uint8_t bytes[SAVE_FILE_SIZE];
    encode_character(c, "Mayusculas", bytes);
    // In capitals, as DOS wrote names; slot 1 must find it all the same.
    dir.write("PJ001.DAT", std::string(reinterpret_cast<char*>(bytes), SAVE_FILE_SIZE));
    encode_character(c, "Veintiuno", bytes);
    // A well-formed save with a number one past the last slot, so only its number can keep it out
    // of the list.
    dir.write("pj021.dat", std::string(reinterpret_cast<char*>(bytes), SAVE_FILE_SIZE));
    Script s;
    open_files(s).key(ENTER).key(ENTER);  // load slot 1
    RunResult r = play(s, dir);
    EXPECT_EQ(r.report("name"), "Desde DOS");
    // Saving over it keeps the file's name as it is on disk.
    Script save = with_character();
    open_files(save).key(TAB).key(TAB).key(ENTER).key('s');
    play(save, dir);
    // The folder tells the two spellings apart, so this pair shows that the save replaced the
    // existing file and did not put a second one beside it.
    EXPECT_TRUE(dir.exists("PJ001.DAT"));
    EXPECT_FALSE(dir.exists("pj001.dat"));
    // Slot 20 and 11 show nothing of pj021.dat.
    Script listed;
    open_files(listed).snapshot("listed");
    RunResult l = play(listed, dir);
    // An empty slot has no pixel in COLOUR_DARK_EDGE. Slot 1 is left out because it holds a file.
    for (int slot = 2; slot <= 20; ++slot) {
        EXPECT_EQ(label_pixels(*l.find("listed"), slot, COLOUR_DARK_EDGE), 0) << slot;
    }
}

TEST(StorageDialog, AFullDiskLeavesTheOldFileAsItWas) {
    TempFolder dir;
    lay_out_game(dir);
    Script first = with_character("Primero");
    open_files(first).text("Bueno").key(TAB).key(TAB).key(ENTER);
    play(first, dir);
    std::string good = dir.read("pj001.dat");
    ASSERT_EQ(good.size(), 669u);
    // Writes stop after 100 bytes: as a full disk would.
    Script again = with_character("Segundo");
    open_files(again).key(TAB).key(TAB).key(ENTER).key('s').snapshot("message");
    // The limit of 100 is below the 669 bytes of a save, so the write breaks off partway, after
    // the overwriting was confirmed.
    RunResult r = play(again, dir, 100);
    EXPECT_EQ(r.of_kind(EventKind::TONE).size(), 2u);
    EXPECT_EQ(box_message(r, "message"), "Error al crear el fichero");
    // The old save must survive byte for byte, which writing straight into pj001.dat would not
    // allow.
    EXPECT_EQ(dir.read("pj001.dat"), good);
    int entries = 0;
    for (auto& e : std::filesystem::directory_iterator(dir.path)) {
        // rfind with position 0 looks only at the start of the name, so this adds 1 for each name
        // that begins with ".noctila".
        entries += e.path().filename().string().rfind(".noctila", 0) == 0;
    }
    EXPECT_EQ(entries, 0);  // no temporary file left behind
}

TEST(StorageDialog, AFileThatCannotBeRemovedKeepsItsSlot) {
    TempFolder dir;
    lay_out_game(dir);
    // A folder can be neither read as a save nor unlinked, so it brings about both errors without
    // depending on file permissions. It is empty, so POSIX remove() would delete it; the dialog
    // must leave it in place.
    std::filesystem::create_directory(dir.file("pj002.dat"));  // listed, but not a file
    Script s;
    open_files(s).snapshot("listed").key(ENTER);  // closes "Error de lectura"
    // Down goes to slot 2, three Tabs and Enter press "Borrar", and 's' on the next line confirms.
    s.ext(SCAN_DOWN).key(TAB).key(TAB).key(TAB).key(ENTER);
    s.key('s').snapshot("after");
    RunResult r = play(s, dir);
    // Listing it gave "Error de lectura" and the label "Error"; deleting it fails.
    EXPECT_EQ(r.of_kind(EventKind::TONE).size(), 4u);
    EXPECT_EQ(box_message(r, "listed"), "Error de lectura");
    EXPECT_EQ(box_message(r, "after"), "Error al borrar el fichero");
    EXPECT_TRUE(std::filesystem::exists(dir.file("pj002.dat")));
    EXPECT_GT(label_pixels(*r.find("after"), 2, COLOUR_TEXT), 10);  // "Error" still in its slot
}

TEST(StorageDialog, BadSaveFilesAreRefusedAndChangeNothing) {
    TempFolder dir;
    lay_out_game(dir);
    Character c;
    character_defaults(&c);
    uint8_t bytes[SAVE_FILE_SIZE];
    encode_character(c, "Roto", bytes);
    // The rest is a properly encoded default character, so this one value is what gets the file
    // refused.
    bytes[155 + 3] = 40;  // clan 40
    dir.write("pj001.dat", std::string(reinterpret_cast<char*>(bytes), SAVE_FILE_SIZE));
    Script s = with_character("Actual");
    open_files(s).key(ENTER).key(ENTER).snapshot("message");
    RunResult r = play(s, dir);
    EXPECT_EQ(box_message(r, "message"), "Error al leer el fichero");
    // Loading must check the whole file before it touches the current character: a partial load
    // would show in the name or the clan.
    EXPECT_EQ(r.report("name"), "Actual");
    EXPECT_EQ(r.report("clan"), "0");
    EXPECT_EQ(r.report("exists"), "1");
}

}  // namespace
