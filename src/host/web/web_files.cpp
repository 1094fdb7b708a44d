// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/web/web_files.h"

#include <emscripten.h>

// The page marks the folder changed on every write, rename and removal (its script watches
// the file system), and keeps one sync at a time.
EM_ASYNC_JS(int, web_js_prepare_folder, (const char* folder),
            { return await Module.noctilaPage.prepareFolder(UTF8ToString(folder)); });
EM_JS(int, web_js_folder_changed, (), { return Module.noctilaPage.folderChanged() ? 1 : 0; });
EM_ASYNC_JS(void, web_js_sync_folder, (), { await Module.noctilaPage.syncFolder(); });

int web_files_prepare() {
    return web_js_prepare_folder(WEB_GAME_FOLDER);
}

void web_files_sync_if_changed() {
    if (web_js_folder_changed() != 0) web_js_sync_folder();
}
