// SPDX-License-Identifier: GPL-3.0-or-later
// The save files named on noctila-hoja's command line beside twins that differ only in
// letter case: a name that exists as typed is that file.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstring>
#include <filesystem>
#include <string>

#include "formats/save_file.h"
#include "hoja_command.h"
#include "model/character.h"
#include "support/test_folder.h"

namespace {

// A save named `file` (written as named, through a path, so no twin is taken for it) of a
// character called `name`.
void write_save(const TempFolder& dir, const std::string& file, const char* name) {
    Character c;
    character_defaults(&c);
    std::strcpy(c.name, name);
    ASSERT_EQ(write_character_file(dir.file(file).c_str(), "Mesa", c), 0) << file;
}

TEST(TypedName, AnExactNameIsThatFileAndOnlyAMissingOneIsMatchedInAnyCase) {
    TempFolder dir;
    std::filesystem::create_directory(dir.file("sub"));
    write_save(dir, "mia.dat", "Pequena");
    write_save(dir, "MIA.DAT", "Grande");
    write_save(dir, "Mia.dat", "Mixta");
    write_save(dir, "sub/mia.dat", "Sub pequena");
    write_save(dir, "sub/MIA.DAT", "Sub grande");
    struct Case {
        const char* typed;
        const char* file;  // what "file" must name
        const char* name;
    } cases[] = {
        {"mia.dat", "mia.dat", "Pequena"},
        {"MIA.DAT", "MIA.DAT", "Grande"},
        {"Mia.dat", "Mia.dat", "Mixta"},
        // No such entry: of the twins, the first in byte order, as for the program's files.
        {"mIa.dat", "MIA.DAT", "Grande"},
        {"sub/mia.dat", "sub/mia.dat", "Sub pequena"},
        {"sub/Mia.dat", "sub/MIA.DAT", "Sub grande"},
    };
    for (const Case& c : cases) {
        CommandRun r = hoja({"--json", c.typed}, dir.path);
        ASSERT_EQ(r.status, 0) << c.typed << ": " << r.err;
        nlohmann::json doc = nlohmann::json::parse(r.out, nullptr, false);
        ASSERT_TRUE(doc.is_object()) << c.typed << ": " << r.out;  // one file named: one object
        EXPECT_EQ(doc.at("file"), c.file) << c.typed;
        EXPECT_NE(r.out.find(c.name), std::string::npos) << c.typed << ": " << r.out;
    }
    // A folder of the name typed is that entry too: refused, not passed over for a twin.
    TempFolder other;
    std::filesystem::create_directory(other.file("mia.dat"));
    write_save(other, "MIA.DAT", "Grande");
    CommandRun folder = hoja({"mia.dat"}, other.path);
    EXPECT_EQ(folder.status, 1);
    EXPECT_EQ(folder.out, "");
    // A save slot's name is the slot the game loads, whichever twin is typed: the first in
    // byte order.
    write_save(other, "pj001.dat", "Pequena");
    write_save(other, "PJ001.DAT", "Grande");
    for (const char* typed : {"pj001.dat", "PJ001.DAT"}) {
        CommandRun slot = hoja({"--json", typed}, other.path);
        EXPECT_NE(slot.out.find("\"file\": \"PJ001.DAT\""), std::string::npos) << slot.out;
        EXPECT_NE(slot.out.find("Grande"), std::string::npos) << typed;
    }
}

}  // namespace
