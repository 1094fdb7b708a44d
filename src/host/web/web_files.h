// SPDX-License-Identifier: GPL-3.0-or-later
// The game folder in the browser: a folder kept in IndexedDB, so saves and sheets survive a
// reload and a browser restart. The page mounts it, reads back what IndexedDB holds, copies
// the artwork packed with the page into it and makes it the current folder, all before
// main() runs.
#pragma once

// Writes what changed in the game folder to IndexedDB, waiting until it is there.
void web_files_sync_if_changed();
