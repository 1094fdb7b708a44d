// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up: the nine resource checks, the start of graphics and the way out.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <string>

#include "common/cp437.h"
#include "common/dos_file.h"
#include "host/system.h"
#include "support/scripted_host.h"
#include "support/test_folder.h"

namespace {

// What a missing file says, in the order the files are checked.
const char* const MISSING_MESSAGES[9] = {
    "Error: No se encontró el fichero \"SVGA256.BGI\".\n"_cp437,
    "Error: No se encontró el fichero \"NOCTILA.CHR\".\n"_cp437,
    "Error: No se encontró el fichero \"PEQU.CHR\".\n"_cp437,
    "Error: No se encontró el fichero \"MARMOL.PAN\".\n"_cp437,
    "Error: No se encontró el fichero \"MENU.PAN\".\n"_cp437,
    "Error: No se encontró el fichero \"MENU2.PAN\".\n"_cp437,
    "Error: No se encontró el fichero \"NOCTILA.PAN\".\n"_cp437,
    "Error: No se encontró el fichero \"FIN.PAN\".\n"_cp437,
    "Error: No se encontró el fichero \"LEEME.TXT\".\n"
    "(Y es una maravilla, así que haz UNDELETE. :) )\n"_cp437,
};

TEST(StartUp, EachMissingFileEndsTheProgramWithItsMessage) {
    for (int missing = 0; missing < 9; ++missing) {
        TempFolder dir;
        // Files after the missing one are present too: the first missing one decides.
        lay_out_game(dir, RESOURCE_NAMES[missing]);
        RunResult r = run_scenario(Script(), dir.path);
        EXPECT_EQ(r.status, 1) << RESOURCE_NAMES[missing];
        EXPECT_EQ(r.stderr_text, MISSING_MESSAGES[missing]);
        EXPECT_TRUE(r.of_kind(EventKind::PALETTE).empty()) << "graphics must not start";
    }
}

TEST(StartUp, OfSeveralMissingFilesTheFirstCheckedIsNamed) {
    // Every two neighbours of the table missing together: any change of the order shows.
    for (int first = 0; first + 1 < 9; ++first) {
        TempFolder dir;
        lay_out_game(dir);
        dir.remove(RESOURCE_NAMES[first]);
        dir.remove(RESOURCE_NAMES[first + 1]);
        RunResult r = run_scenario(Script(), dir.path);
        EXPECT_EQ(r.status, 1) << RESOURCE_NAMES[first];
        EXPECT_EQ(r.stderr_text, MISSING_MESSAGES[first]) << RESOURCE_NAMES[first];
    }
}

TEST(StartUp, AnEmptyFolderNamesTheDriverFirst) {
    TempFolder dir;
    RunResult r = run_scenario(Script(), dir.path);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.stderr_text, "Error: No se encontró el fichero \"SVGA256.BGI\".\n"_cp437);
}

TEST(StartUp, FilesAreFoundInAnyLetterCase) {
    TempFolder dir;
    lay_out_game(dir);
    for (const char* name : RESOURCE_NAMES) {
        std::string upper = name;
        for (char& c : upper)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        std::rename(dir.file(name).c_str(), dir.file(upper).c_str());
    }
    RunResult r = run_scenario(Script(), dir.path, [] {
        scripted_report("menu", dos_file_exists("Menu.pan"));
        scripted_report("name", dos_file_name("Menu.pan"));
        scripted_report("none", dos_file_exists("Menu3.pan"));
        scripted_report("slash", dos_file_exists("../MENU.PAN"));
    });
    EXPECT_EQ(r.report("menu"), "1");
    EXPECT_EQ(r.report("name"), "MENU.PAN");
    EXPECT_EQ(r.report("none"), "0");
    EXPECT_EQ(r.report("slash"), "0");
    RunResult full = run_scenario(Script(), dir.path);
    EXPECT_EQ(full.stderr_text, "");
}

// Names compare as DOS compared them: A-Z in either case, every other byte as it is.
TEST(StartUp, NamesCompareWithoutLetterCaseOnlyForAsciiLetters) {
    struct Case {
        const char* a;
        const char* b;
        int same;
    } cases[] = {
        {"MENU.PAN", "menu.pan", 1},
        {"Menu.Pan", "mENU.pAN", 1},
        {"", "", 1},
        {"menu.pan", "menu.pa", 0},
        {"menu.pa", "menu.pan", 0},
        {"menu", "", 0},
        {"[", "{", 0},  // 0x5B and 0x7B are 32 apart but no letters
        {"@", "`", 0},
        {"\x80", "\x80", 1},
        {"\x80", "\x87", 0},  // cp437 \x80 is uppercase \x87
        {nullptr, "a", 0},
        {"a", nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.a ? c.a : "null") << " / " << (c.b ? c.b : "null"));
        EXPECT_EQ(same_dos_text(c.a, c.b), c.same);
    }
}

// Files from the DOS release copied beside the shipped ones: two names for one file. Whatever
// the spelling asked, one and the same is found, the first in byte order (capitals first), so
// the file start-up checks is the file loaded.
TEST(StartUp, OfTwoNamesDifferingInLetterCaseOneIsCheckedAndLoaded) {
    TempFolder dir;
    lay_out_game(dir);
    dir.write("MENU.PAN", dir.read("menu.pan"));
    dir.write("Menu.pan", dir.read("menu.pan"));
    RunResult names = run_scenario(Script(), dir.path, [] {
        scripted_report("lower", dos_file_name("menu.pan"));
        scripted_report("upper", dos_file_name("MENU.PAN"));
        scripted_report("mixed", dos_file_name("mEnU.pAn"));
    });
    for (const char* asked : {"lower", "upper", "mixed"}) {
        EXPECT_EQ(names.report(asked), "MENU.PAN") << asked;
    }

    struct Case {
        const char* what;
        const char* good;     // the shipped file, written under this name
        const char* damaged;  // a foreign or broken one beside it
        const char* said;     // on standard error
    } cases[] = {
        {"foreign driver in capitals", "svga256.bgi", "SVGA256.BGI",
         "Error: El fichero \"SVGA256.BGI\" está dañado.\n"_cp437},
        {"broken font in capitals", "noctila.chr", "NOCTILA.CHR",
         "Error: El fichero \"NOCTILA.CHR\" está dañado.\n"_cp437},
        {"good font in capitals", "NOCTILA.CHR", "noctila.chr", ""},
        {"good driver in capitals", "SVGA256.BGI", "svga256.bgi", ""},
    };
    for (const Case& c : cases) {
        TempFolder game;
        lay_out_game(game);
        std::string shipped(c.good);
        for (char& ch : shipped)
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        std::string good = game.read(shipped);
        std::remove(game.file(shipped).c_str());
        game.write(c.good, good);
        game.write(c.damaged, "MZ not what it should be");
        RunResult r = run_scenario(Script(), game.path);
        EXPECT_EQ(r.stderr_text, c.said) << c.what;
    }
}

TEST(StartUp, GraphicsThatCannotStartGiveTheVgaMessage) {
    const char* vga = "Error: Es necesaria una tarjeta VGA/MCGA.\n";
    const char* damaged = "Error: El fichero \"SVGA256.BGI\" está dañado.\n"_cp437;
    {
        TempFolder dir;
        lay_out_game(dir);
        dir.write("svga256.bgi", "MZ not a driver at all");
        RunResult r = run_scenario(Script(), dir.path);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.stderr_text, damaged) << "driver without its signature";
    }
    {
        TempFolder dir;
        lay_out_game(dir);
        dir.write("svga256.bgi", "pk\x08");
        RunResult r = run_scenario(Script(), dir.path);
        EXPECT_EQ(r.stderr_text, damaged) << "driver cut short";
    }
    {
        TempFolder dir;
        lay_out_game(dir);
        Script s;
        s.display_available = false;
        RunResult r = run_scenario(s, dir.path);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.stderr_text, vga) << "no display";
    }
}

}  // namespace
