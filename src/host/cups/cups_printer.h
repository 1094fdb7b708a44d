// SPDX-License-Identifier: GPL-3.0-or-later
// What the CUPS print service offers beyond host/shared/printer_page.h: its time limit and
// moments and seams its tests use.
#pragma once

// How long one printer call may take, in milliseconds, unless the environment variable
// NOCTILA_PRINTER_TIMEOUT_MS gives another (1 to 600000): a limit on the whole call, however
// the server answers (not at all, or a little at a time). A server that has not answered
// within it counts as no printer.
inline constexpr int PRINTER_TIMEOUT_MS = 5000;

// The limit in force now: PRINTER_TIMEOUT_MS or the environment's.
int printer_timeout_ms();

// Called by print_service_send once the page's bytes have gone to the server and before
// the document is finished, and before the job is let go to print; null in the program. A
// test loses the server at those moments.
extern void (*cups_printer_before_finish)();
extern void (*cups_printer_before_release)();

// The library loaded at the first print ("libcups.so.2"), and how each of its functions is
// found in it (dlsym); a test names a library that is missing, or puts a function of its
// own in place of one of the library's.
extern const char* cups_printer_library;
extern void* (*cups_printer_look_up)(void* library, const char* name);
