// SPDX-License-Identifier: GPL-3.0-or-later
// The printer as every host gives it: host.h's printer calls over the print service of the
// host's system. A page is collected in cp437, converted to UTF-8 at its end so box-drawing
// characters and accents print as drawn, and handed to the service as one job.
#pragma once

#include <string>

#include "host/shared/printer_status.h"

// The print service of a host's system: each host that prints implements these three (CUPS,
// the browser's dialog, none).
// At the printer's start: what the service says (it finds its destination here).
PrinterAnswer print_service_start();
// What the service says now.
PrinterAnswer print_service_status();
// Sends one page as one job: PRINTER_JOB_SENT, PRINTER_JOB_FAILED or PRINTER_JOB_UNCONFIRMED.
int print_service_send(const std::string& utf8_page);
