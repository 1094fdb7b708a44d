// SPDX-License-Identifier: GPL-3.0-or-later
// Scripts of a player's keys: a character to work on, the file dialog, and whole sessions (a
// complete Brujah, page by page).
#pragma once

#include <string>
#include <vector>

#include "support/scripted_host.h"

Script& repeat(Script& s, int n, int key);
Script& right(Script& s, int n);
// From the main menu: a character that exists, typed on the identity page and kept with Esc.
Script with_character(const char* name = "Nadia");
// Opens the file dialog from the main menu.
Script& open_files(Script& s);
void brujah_identity(Script& s);
void brujah_priorities(Script& s);
void brujah_attributes(Script& s);
void brujah_abilities(Script& s);
void brujah_disciplines(Script& s);
void brujah_backgrounds(Script& s);
void brujah_virtues(Script& s);
void brujah_freebies(Script& s);
// From the main menu to the virtues page, through every page before it.
Script brujah_to_the_virtues();
// From the main menu to the first page of the freebie stage, through every page.
Script brujah_to_the_freebies();
// From the main menu to the menu again, through every page and the freebie stage.
Script complete_brujah();

// What a player hears: `s` played in a folder laid out as the game's, and the last `n`
// utterances of a run, in UTF-8.
RunResult play_in_game(const Script& s);
std::vector<std::string> last_spoken(const RunResult& r, size_t n);
// A table case's name as a test's name: letters and digits, '_' for the rest.
std::string case_test_name(const char* name);
