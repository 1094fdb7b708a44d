// SPDX-License-Identifier: GPL-3.0-or-later
// --carpeta: the folder the saves are read from.
#include <cerrno>

#include "hoja/cli.h"
#include "hoja/messages.h"
#include "host/system.h"

int enter_folder(HojaOptions* o) {
    if (o->folder.empty()) return 0;
    if (!output_is_stdout(*o) && o->output[0] != '/') {
        // -o names a file of the folder we were started in, not of --carpeta.
        std::string here;
        if (system_current_folder(&here) != 0) {
            say(hoja_text(TEXT_HOJA_NO_CURRENT_FOLDER));
            return -1;
        }
        o->output = here + "/" + o->output;
    }
    if (system_change_folder(o->folder.c_str()) != 0) {
        say(hoja_message(TEXT_HOJA_CANNOT_OPEN_FOLDER, {o->folder, failure_reason(errno)}));
        return -1;
    }
    return 0;
}
