// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/shared/printer_page.h"

#include "common/text_codec.h"
#include "host/host.h"

namespace {

std::string page;  // cp437, the page being printed

}  // namespace

int host_printer_initialize() {
    page.clear();
    // A page left unfinished is dropped here, so its text cannot lead the next job.
    return printer_start_byte(print_service_start());
}

int host_printer_status() {
    return printer_status_byte(print_service_status());
}

int host_printer_write(const char* bytes, size_t count) {
    page.append(bytes, count);
    return 0;
}

int host_printer_end_page() {
    std::string text = cp437_to_utf8(page);
    // Emptied before the send and whatever its result: a failed page is not kept for another try.
    page.clear();
    return print_service_send(text);
}
