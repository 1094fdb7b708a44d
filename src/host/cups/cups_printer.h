// SPDX-License-Identifier: GPL-3.0-or-later
// What the CUPS print service offers beyond host/shared/printer_page.h: its time limit and
// moments its tests use.
#pragma once

// How long one printer call may wait on the CUPS server, in milliseconds, unless the
// environment variable NOCTILA_PRINTER_TIMEOUT_MS gives another (1 to 600000). A server
// that does not answer within it counts as no printer.
inline constexpr int PRINTER_TIMEOUT_MS = 5000;

// The limit in force now: PRINTER_TIMEOUT_MS or the environment's.
int printer_timeout_ms();

// Called by print_service_send once the page's bytes have gone to the server and before
// the document is finished, and before the job is let go to print; null in the program. A
// test loses the server at those moments.
extern void (*cups_printer_before_finish)();
extern void (*cups_printer_before_release)();
