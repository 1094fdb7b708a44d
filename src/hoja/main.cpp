// SPDX-License-Identifier: GPL-3.0-or-later
#include "hoja/hoja.h"
#include "host/system.h"

// Fontconfig, pango and cairo keep their font tables for the whole process on purpose, and
// their own teardown calls are only for debugging (they abort when a cache is still in use).
// A leak checker is told so; it sees every other allocation.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\nleak:libpango\nleak:libcairo\nleak:libharfbuzz\n"
           "leak:libglib\nleak:libgobject\nleak:libpixman\nleak:libfreetype\n";
}

extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}

int main(int argc, char** argv) {
    system_set_up_process();
    return hoja_main(argc, argv);
}
