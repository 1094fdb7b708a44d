// SPDX-License-Identifier: GPL-3.0-or-later
// The game folder in the browser: a folder kept in IndexedDB, so saves and sheets survive a
// reload and a browser restart.
#pragma once

// Where the game folder is mounted; the program runs in it.
inline constexpr const char* WEB_GAME_FOLDER = "/juego";

// Mounts the game folder, reads back what IndexedDB holds and copies the artwork packed with
// the page into it. 0, or -1 when the folder cannot be made (the page then says why).
int web_files_prepare();
// Writes what changed in the game folder to IndexedDB, waiting until it is there.
void web_files_sync_if_changed();
