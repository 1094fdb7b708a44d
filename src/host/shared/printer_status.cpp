// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/shared/printer_status.h"

#include "host/host.h"

// Two plain switches turn a PrinterAnswer into PRINTER_ bits, with no state kept and no print
// service called here. Neither switch has a default, so the return after it catches a value
// outside the enumeration and gives the same byte as PRINTER_ANSWER_NONE.
int printer_start_byte(PrinterAnswer answer) {
    switch (answer) {
        case PRINTER_ANSWER_READY:
        case PRINTER_ANSWER_NOT_READY:
            return PRINTER_SELECTED;
        case PRINTER_ANSWER_NONE:
            return PRINTER_ACKNOWLEDGE;
        case PRINTER_ANSWER_NO_RESPONSE:
            return PRINTER_ACKNOWLEDGE | PRINTER_TIMED_OUT;
    }
    return PRINTER_ACKNOWLEDGE;
}

int printer_status_byte(PrinterAnswer answer) {
    switch (answer) {
        case PRINTER_ANSWER_READY:
            return PRINTER_NOT_BUSY | PRINTER_SELECTED;
        case PRINTER_ANSWER_NOT_READY:
            return PRINTER_SELECTED;
        case PRINTER_ANSWER_NONE:
            return PRINTER_IO_ERROR;
        case PRINTER_ANSWER_NO_RESPONSE:
            return PRINTER_IO_ERROR | PRINTER_TIMED_OUT;
    }
    return PRINTER_IO_ERROR;
}
