// SPDX-License-Identifier: GPL-3.0-or-later
// Temporary game folders for scenario tests.
#pragma once

#include <string>

struct TempFolder {
    std::string path;
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::string file(const std::string& name) const { return path + "/" + name; }
    void write(const std::string& name, const std::string& bytes) const;
    std::string read(const std::string& name) const;  // "" when missing
    bool exists(const std::string& name) const;
    void remove(const std::string& name) const;
};

// Fills `folder` with the nine resource files the program checks at start-up, copied from
// the game folder the build made, leaving out `skip` (a name of the list) when given.
void lay_out_game(const TempFolder& folder, const std::string& skip = "");

// The nine resource names, in the order the program tests them.
extern const char* const RESOURCE_NAMES[9];
