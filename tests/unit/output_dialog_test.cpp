// SPDX-License-Identifier: GPL-3.0-or-later
// The print command: the destination and file-name dialogs, the file and the printer.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>

#include "host/dos_keys.h"
#include "host/system.h"
#include "model/character.h"
#include "shell/main_menu.h"
#include "support/message_boxes.h"
#include "support/screen_setup.h"
#include "support/scripted_host.h"
#include "support/test_folder.h"

namespace {

// Drives the print command from the main menu with scripted keys and checks what reaches the
// folder, the printer, the screen and the speaker. to_destinations and to_file_name build the
// common start of the scripts, each test appends its own keys and snapshots, and play runs the
// result against a folder that lay_out_game must have filled first. A folder outlives a single
// run, so a test can play twice in it and compare what the runs left. Printer behaviour is set on
// the Script before it is played. A negative file_size_limit means no limit.
RunResult play(const Script& s, const TempFolder& dir, long file_size_limit = -1) {
    return run_scenario(s, dir.path, [file_size_limit] {
        if (file_size_limit >= 0) {
            // The signal as a shell leaves it; the set-up of main() must keep it from ending us.
            std::signal(SIGXFSZ, SIG_DFL);
            system_set_up_process();
            // Both the soft and the hard limit are lowered, and only after the set-up: with
            // SIGXFSZ still at its default action, a write past the limit would end the process
            // instead of failing.
            rlimit r{static_cast<rlim_t>(file_size_limit), static_cast<rlim_t>(file_size_limit)};
            setrlimit(RLIMIT_FSIZE, &r);
        }
        main_menu();
    });
}

// A character named Nadia, then the print command's destination dialog.
Script to_destinations() {
    Script s;
    // Esc leaves the new character in place with the name typed so far, so the sheet has a name to
    // print.
    s.key(ENTER).text("Nadia").key(ESC);
    s.key('i').key(ENTER);
    return s;
}

// To the file-name dialog.
Script to_file_name() {
    Script s = to_destinations();
    s.key(ENTER);  // "Fichero"
    return s;
}

// Counts the sheets a test wrote, leaving out leeme.txt so that the tests can expect 0.
int files_in(const TempFolder& dir) {
    int n = 0;
    for (auto& e : std::filesystem::directory_iterator(dir.path)) {
        std::string name = e.path().filename().string();
        // The last ".txt" must sit at the very end: "hoja.txt" gives 4 == 8 - 4 and counts,
        // "hoja.txt.bak" gives 4 against 8 and does not.
        if (name.find('.') != std::string::npos && name.rfind(".txt") == name.size() - 4 &&
            name != "leeme.txt") {
            ++n;
        }
    }
    return n;
}

TEST(OutputDialog, CancelAndEscWriteNothing) {
    // In both dialogs two Tabs lead to "Cancelar": past "Fichero" and "Impresora" in the first,
    // past the name field and "Aceptar" in the second.
    struct Case {
        const char* what;
        Script script;
    } cases[] = {
        {"esc in the destinations", to_destinations().key(ESC)},
        {"cancelar in the destinations", to_destinations().key(TAB).key(TAB).key(ENTER)},
        {"esc in the file name", to_file_name().text("hoja.txt").key(ESC)},
        {"cancelar in the file name", to_file_name().text("hoja.txt").key(TAB).key(TAB).key(ENTER)},
    };
    for (auto& c : cases) {
        TempFolder dir;
        lay_out_game(dir);
        // Appended after the cancelling key, so the picture shows where the dialog returned to:
        // the menu with its third option selected.
        c.script.snapshot("menu");
        RunResult r = play(c.script, dir);
        EXPECT_EQ(files_in(dir), 0) << c.what;
        EXPECT_TRUE(r.printed.empty()) << c.what;
        ASSERT_NE(r.find("menu"), nullptr) << c.what;
        EXPECT_EQ(r.find("menu")->pixels, expected_menu(3)) << c.what;
    }
}

TEST(OutputDialog, EnterInTheNameFieldOutputsLikeAceptar) {
    TempFolder dir;
    lay_out_game(dir);
    play(to_destinations().key(ENTER).text("uno.txt").key(ENTER), dir);
    play(to_file_name().text("dos.txt").key(TAB).key(ENTER), dir);
    std::string one = dir.read("uno.txt"), two = dir.read("dos.txt");
    // Rules out two missing or empty files passing as equal below.
    EXPECT_GT(one.size(), 3000u);
    EXPECT_EQ(one, two);
    EXPECT_EQ(one[0], '\r');
    EXPECT_EQ(one.substr(one.size() - 2), "\r\n");
    EXPECT_NE(one.find("Nombre: Nadia"), std::string::npos);
}

TEST(OutputDialog, AnEmptyNameCannotBeCreated) {
    TempFolder dir;
    lay_out_game(dir);
    RunResult r = play(to_file_name().key(ENTER).snapshot("message"), dir);
    // One beep is two TONE events, so 2 here means a single beep and 4 in the printer tests means
    // two.
    EXPECT_EQ(r.of_kind(EventKind::TONE).size(), 2u);
    EXPECT_EQ(box_message(r, "message"), "Error al crear el archivo");
    EXPECT_EQ(files_in(dir), 0);
}

TEST(OutputDialog, TheNameTakesTwelveCharacters) {
    TempFolder dir;
    lay_out_game(dir);
    // Eight letters, the dot and "txt" fill the twelve places, so the "X" is dropped and Enter
    // still accepts the name.
    play(to_file_name().text("abcdefgh.txtX").key(ENTER), dir);
    EXPECT_TRUE(dir.exists("abcdefgh.txt"));
    EXPECT_FALSE(dir.exists("abcdefgh.txtX"));
}

TEST(OutputDialog, AnExistingFileIsReplacedWhole) {
    TempFolder dir;
    lay_out_game(dir);
    dir.write("hoja.txt", std::string(20000, '#'));
    play(to_file_name().text("hoja.txt").key(ENTER), dir);
    std::string sheet = dir.read("hoja.txt");
    // Writing over the start of the old file would leave its length at 20000 and '#' at its end.
    // No key answers a question here, so the file is replaced without one.
    EXPECT_LT(sheet.size(), 5000u);
    EXPECT_EQ(sheet.find('#'), std::string::npos);
}

TEST(OutputDialog, AFullDiskIsReported) {
    TempFolder dir;
    lay_out_game(dir);
    // A sheet is over 3000 bytes, so a limit of 500 lets the file be created but makes writing it
    // fail partway.
    RunResult r = play(to_file_name().text("hoja.txt").key(ENTER).snapshot("message"), dir, 500);
    EXPECT_EQ(r.of_kind(EventKind::TONE).size(), 2u);
    EXPECT_EQ(box_message(r, "message"), "Error al crear el archivo");
}

TEST(OutputDialog, ThePrinterGetsTheSameBytesAsAFile) {
    TempFolder dir;
    lay_out_game(dir);
    play(to_file_name().text("hoja.txt").key(ENTER), dir);
    Script s = to_destinations();
    s.key(TAB).key(ENTER).snapshot("menu");  // "Impresora"
    RunResult r = play(s, dir);
    // Must stop the test on failure, since printed[0] is read next.
    ASSERT_EQ(r.printed.size(), 1u);
    EXPECT_EQ(r.printed[0], dir.read("hoja.txt"));
    EXPECT_EQ(r.of_kind(EventKind::TONE).size(), 2u);  // the one beep before the test
    ASSERT_NE(r.find("menu"), nullptr);
    EXPECT_EQ(r.find("menu")->pixels, expected_menu(3));
}

TEST(OutputDialog, APrinterThatIsNotReadyIsAskedAbout) {
    TempFolder dir;
    lay_out_game(dir);
    {
        Script s = to_destinations();
        // One status is used per attempt: the first two each raise the question, and the third
        // lets the job through, which makes three reads.
        s.printer_statuses = {0x10, 0x10, 0x90};
        s.key(TAB).key(ENTER).snapshot("question").key('s').key('s');  // retried twice: ready
        RunResult r = play(s, dir);
        EXPECT_EQ(box_question(r, "question"), "La impresora no está lista. ¿Reintentar?");
        EXPECT_EQ(r.printed.size(), 1u);
        EXPECT_EQ(r.printer_status_reads, 3);
    }
    {
        Script s = to_destinations();
        s.printer_statuses = {0x10, 0x10};
        s.key(TAB).key(ENTER).key('s').snapshot("asked again").key('n').snapshot("menu");
        RunResult r = play(s, dir);
        EXPECT_EQ(box_question(r, "asked again"), "La impresora no está lista. ¿Reintentar?");
        EXPECT_TRUE(r.printed.empty());
        // The first attempt and the one retry; "n" goes back to the menu without reading the
        // status again.
        EXPECT_EQ(r.printer_status_reads, 2);
        EXPECT_EQ(r.of_kind(EventKind::TONE).size(), 2u);  // no further beep
        ASSERT_NE(r.find("menu"), nullptr);
        EXPECT_EQ(r.find("menu")->pixels, expected_menu(3));
    }
}

TEST(OutputDialog, NoPrinterOrAFailedJobIsReported) {
    TempFolder dir;
    lay_out_game(dir);
    {
        Script s = to_destinations();
        s.printer_init_status = 0x40;
        s.key(TAB).key(ENTER).snapshot("message");
        RunResult r = play(s, dir);
        EXPECT_TRUE(r.printed.empty());
        // A failed initialisation ends the command before the status is read, so there is no
        // question about retrying and only the error's beep sounds.
        EXPECT_EQ(r.printer_status_reads, 0);
        EXPECT_EQ(r.of_kind(EventKind::TONE).size(), 2u);
        EXPECT_EQ(box_message(r, "message"), "Error de impresora.");
    }
    {
        Script s = to_destinations();
        // Here the printer passes its test and the job itself fails, so the error's beep follows
        // the one already heard.
        s.printer_job_fails = true;
        s.key(TAB).key(ENTER).snapshot("message");
        RunResult r = play(s, dir);
        EXPECT_TRUE(r.printed.empty());
        EXPECT_EQ(r.of_kind(EventKind::TONE).size(), 4u);  // the beep, then the error's
        EXPECT_EQ(box_message(r, "message"), "Error de impresora.");
    }
    {
        // Not an error: trying again could print a second sheet.
        Script s = to_destinations();
        s.printer_job_unconfirmed = true;
        s.key(TAB).key(ENTER).snapshot("message");
        RunResult r = play(s, dir);
        // As many beeps as for a failed job; only the message tells the two apart.
        EXPECT_EQ(r.of_kind(EventKind::TONE).size(), 4u);
        EXPECT_EQ(box_message(r, "message"), "Sin respuesta: la hoja aún puede salir.");
    }
}

}  // namespace
