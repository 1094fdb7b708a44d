// SPDX-License-Identifier: GPL-3.0-or-later
// The printer's status byte as the BIOS printer service gave it, made from what a host's
// print service says: every host that prints answers the program in the same bits.
#pragma once

// What the print service said when asked.
enum PrinterAnswer {
    PRINTER_ANSWER_READY,        // it takes jobs now
    PRINTER_ANSWER_NOT_READY,    // it is there but stopped or not accepting jobs
    PRINTER_ANSWER_NONE,         // no printer: no destination, or the service cannot be had
    PRINTER_ANSWER_NO_RESPONSE,  // the service did not answer in time
};

// host_printer_initialize's byte: on line when a printer was found, else the acknowledge bit
// (and the time-out bit when the service did not answer in time).
int printer_start_byte(PrinterAnswer answer);
// host_printer_status's byte: not busy and on line when ready, on line alone when not ready,
// an I/O error when there is no printer (and the time-out bit when no answer came in time).
int printer_status_byte(PrinterAnswer answer);
