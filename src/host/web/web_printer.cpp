// SPDX-License-Identifier: GPL-3.0-or-later
// The printer: the browser's print dialog. A page is collected, converted from cp437 to
// UTF-8 so box-drawing characters and accents print as drawn, and handed to the page, which
// prints it in a monospaced font on one sheet. The browser's dialog is always there, so the
// printer is always ready; the player may still cancel in the dialog.
#include <emscripten.h>

#include <string>

#include "common/text_codec.h"
#include "host/host.h"
#include "host/shared/printer_status.h"

EM_JS(int, web_js_print, (const char* utf8),
      { return Module.noctilaPage.print(UTF8ToString(utf8)); });

namespace {

std::string page;

}  // namespace

int host_printer_initialize() {
    page.clear();
    return printer_start_byte(PRINTER_ANSWER_READY);
}

int host_printer_status() {
    return printer_status_byte(PRINTER_ANSWER_READY);
}

int host_printer_write(const char* bytes, size_t count) {
    page.append(bytes, count);
    return 0;
}

int host_printer_end_page() {
    std::string text = cp437_to_utf8(page);
    page.clear();
    return web_js_print(text.c_str()) == 0 ? PRINTER_JOB_SENT : PRINTER_JOB_FAILED;
}
