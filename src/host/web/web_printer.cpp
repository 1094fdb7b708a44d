// SPDX-License-Identifier: GPL-3.0-or-later
// The print service: the browser's print dialog. The page (host/shared/printer_page.h) goes
// to the page's script, which prints it in a monospaced font on one sheet. The browser's
// dialog is always there, so the printer is always ready; the player may still cancel in it.
#include <emscripten.h>

#include "host/host.h"
#include "host/shared/printer_page.h"

EM_JS(int, web_js_print, (const char* utf8),
      { return Module.noctilaPage.print(UTF8ToString(utf8)); });

PrinterAnswer print_service_start() {
    return PRINTER_ANSWER_READY;
}

PrinterAnswer print_service_status() {
    return PRINTER_ANSWER_READY;
}

int print_service_send(const std::string& utf8_page) {
    return web_js_print(utf8_page.c_str()) == 0 ? PRINTER_JOB_SENT : PRINTER_JOB_FAILED;
}
