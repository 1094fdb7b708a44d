// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/test_folder.h"

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

// Gives a test its own directory on disk, made by the constructor and deleted with its contents by
// the destructor, and fills it with resource files. The file methods resolve names against that
// directory through file().
const char* const RESOURCE_NAMES[9] = {"svga256.bgi", "noctila.chr", "pequ.chr",
                                       "marmol.pan",  "menu.pan",    "menu2.pan",
                                       "noctila.pan", "fin.pan",     "leeme.txt"};

TempFolder::TempFolder() {
    // mkdtemp overwrites the X's in place, so this must be a writable array, not a pointer to a
    // literal.
    char pattern[] = "/tmp/noctila-test-XXXXXX";
    char* made = mkdtemp(pattern);
    path = made ? made : "/tmp";
}

TempFolder::~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
}

void TempFolder::write(const std::string& name, const std::string& bytes) const {
    std::ofstream out(file(name), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string TempFolder::read(const std::string& name) const {
    std::ifstream in(file(name), std::ios::binary);
    std::ostringstream s;
    // A missing file inserts nothing, so it reads the same as an empty one; exists() tells them
    // apart.
    s << in.rdbuf();
    return s.str();
}

bool TempFolder::exists(const std::string& name) const {
    return std::filesystem::exists(file(name));
}

void TempFolder::remove(const std::string& name) const {
    std::error_code ec;
    std::filesystem::remove(file(name), ec);
}

void lay_out_game(const TempFolder& folder, const std::string& skip) {
    for (const char* name : RESOURCE_NAMES) {
        // Skipping only omits the copy: a file of that name already in the folder stays.
        if (skip == name) continue;
        std::error_code ec;
        std::filesystem::copy_file(std::string(NOCTILA_GAME_DIR) + "/" + name, folder.file(name),
                                   std::filesystem::copy_options::overwrite_existing, ec);
        // A failed copy is reported and the loop goes on to the remaining names.
        if (ec) std::fprintf(stderr, "lay_out_game: %s: %s\n", name, ec.message().c_str());
    }
}
