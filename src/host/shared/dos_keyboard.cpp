// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/shared/dos_keyboard.h"

#include "host/dos_keys.h"

// Turns a key press into one character byte, or into a 0 followed by a scan code. Shift counts
// only when shift_scan is nonzero, and then it wins over the plain character.
int dos_key_bytes(uint8_t plain, uint8_t scan, uint8_t shift_scan, bool shift, uint8_t out[2]) {
    bool shifted = shift && shift_scan != 0;
    if (plain != 0 && !shifted) {
        out[0] = plain;
        return 1;
    }
    out[0] = 0;
    out[1] = shifted ? shift_scan : scan;
    return 2;
}

int dos_alt_letter(int letter, uint8_t out[2]) {
    out[0] = 0;
    out[1] = SCAN_ALT_LETTER[letter];
    return 2;
}

int dos_ctrl_letter(int letter, uint8_t out[2]) {
    out[0] = static_cast<uint8_t>(letter + 1);
    return 1;
}

int dos_alt_digit(int index, uint8_t out[2]) {
    // Relies on the row's scan codes being consecutive: index 9, the 0 key, gives SCAN_ALT_1 + 9.
    out[0] = 0;
    out[1] = static_cast<uint8_t>(SCAN_ALT_1 + index);
    return 2;
}
