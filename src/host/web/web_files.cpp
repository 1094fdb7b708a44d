// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/web/web_files.h"

#include <emscripten.h>
#include <sys/stat.h>

// The page marks the folder changed on every write, rename and removal (its script watches
// the file system), and keeps one sync at a time.
EM_JS(int, web_js_folder_changed, (), { return Module.noctilaPage.folderChanged() ? 1 : 0; });
EM_ASYNC_JS(void, web_js_sync_folder, (), { await Module.noctilaPage.syncFolder(); });

namespace {

// The browser's file system starts with every permission bit masked off, and the program's
// write-beside-and-rename would make files of mode 0 that it cannot read back: the usual
// mask, before main() runs.
const mode_t PREVIOUS_UMASK = umask(022);

}  // namespace

void web_files_sync_if_changed() {
    (void)PREVIOUS_UMASK;
    if (web_js_folder_changed() != 0) web_js_sync_folder();
}
