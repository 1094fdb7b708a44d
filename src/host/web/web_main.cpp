// SPDX-License-Identifier: GPL-3.0-or-later
// The page's program: the game folder made ready, then the same program as on the desktop.
#include <sys/stat.h>
#include <unistd.h>

#include "host/host.h"
#include "host/web/web_files.h"
#include "shell/main_menu.h"

int main() {
    // The browser's file system starts with every permission bit masked off, and the
    // program's write-beside-and-rename would make files it cannot read back.
    umask(022);
    if (web_files_prepare() != 0 || chdir(WEB_GAME_FOLDER) != 0) {
        host_write_error("Error: No se pudo preparar la carpeta del juego en el navegador.\n");
        host_exit(1);
    }
    main_menu();
}
