// SPDX-License-Identifier: GPL-3.0-or-later
// A sheet's file name typed beside twins that differ only in letter case: a name that exists
// as typed is that file; only a missing one is matched in another case, as DOS did.
#include <gtest/gtest.h>

#include "shell/main_menu.h"
#include "support/player_scripts.h"
#include "support/scripted_host.h"
#include "support/test_folder.h"

namespace {

// Prints the character to the file `name` typed in the file-name dialog.
void print_to(const TempFolder& dir, const char* name) {
    Script s = with_character();
    s.key('i').key(ENTER).key(ENTER).text(name).key(ENTER);
    RunResult r = run_scenario(s, dir.path, [] { main_menu(); });
    ASSERT_EQ(r.signal, 0) << name;
}

TEST(TypedName, ASheetGoesToTheFileOfTheNameTypedElseToItsTwin) {
    TempFolder dir;
    lay_out_game(dir);
    dir.write("hoja.txt", "small");
    dir.write("HOJA.TXT", "capitals");
    print_to(dir, "hoja.txt");
    EXPECT_NE(dir.read("hoja.txt").find("Nadia"), std::string::npos);
    EXPECT_EQ(dir.read("HOJA.TXT"), "capitals");
    // No file of the name typed: the twin first in byte order takes the sheet.
    dir.write("Hoja.txt", "mixed");
    print_to(dir, "hOJA.txt");
    EXPECT_NE(dir.read("HOJA.TXT").find("Nadia"), std::string::npos);
    EXPECT_EQ(dir.read("Hoja.txt"), "mixed");
    EXPECT_FALSE(dir.exists("hOJA.txt"));
}

}  // namespace
