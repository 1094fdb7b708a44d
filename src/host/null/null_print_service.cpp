// SPDX-License-Identifier: GPL-3.0-or-later
// No print service: the printer's start acknowledges, as a missing printer did, and no page
// can be sent. The null host's, and a desktop's built without one.
#include "host/host.h"
#include "host/shared/printer_page.h"

PrinterAnswer print_service_start() {
    return PRINTER_ANSWER_NONE;
}

PrinterAnswer print_service_status() {
    return PRINTER_ANSWER_NONE;
}

int print_service_send(const std::string&) {
    return PRINTER_JOB_FAILED;
}
