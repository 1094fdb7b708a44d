// SPDX-License-Identifier: GPL-3.0-or-later
#include "host/shared/dos_keyboard.h"

#include "host/dos_keys.h"

// Returns how many bytes of `out` are set: 1 for a character, or 2 for a zero followed by a scan
// code. With 1, out[1] is left untouched. Tab gives DOS_TAB alone, but 0 and SCAN_SHIFT_TAB with
// Shift; Enter has no shift_scan, so Shift leaves it as it is.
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
    // `letter` indexes the table unchecked, so the caller must keep it in range.
    out[1] = SCAN_ALT_LETTER[letter];
    return 2;
}

int dos_ctrl_letter(int letter, uint8_t out[2]) {
    // Letters count from 0: 0 gives 1 (Ctrl-A) and 25 gives 26 (Ctrl-Z).
    out[0] = static_cast<uint8_t>(letter + 1);
    return 1;
}

int dos_alt_digit(int index, uint8_t out[2]) {
    out[0] = 0;
    out[1] = static_cast<uint8_t>(SCAN_ALT_1 + index);
    return 2;
}

namespace {

// A key's character (0 for a key that gives a scan code), its scan code, and its scan code
// with Shift (0: Shift changes nothing), in DosKey's order.
struct DosKeyRow {
    uint8_t plain, scan, shift_scan;
};

// Rows are found by position alone, so a change to DosKey's order needs the same change here. A
// row left out at the end would be zero-filled and give the bytes 0, 0.
constexpr DosKeyRow DOS_KEY_ROWS[DOS_KEY_COUNT] = {
    {DOS_ENTER, 0, 0},
    {DOS_ESC, 0, 0},
    {DOS_BACKSPACE, 0, 0},
    {DOS_TAB, 0, SCAN_SHIFT_TAB},
    {0, SCAN_F1, SCAN_SHIFT_F1},
    {0, SCAN_F1 + 1, SCAN_SHIFT_F1 + 1},
    {0, SCAN_F1 + 2, SCAN_SHIFT_F1 + 2},
    {0, SCAN_F1 + 3, SCAN_SHIFT_F1 + 3},
    {0, SCAN_F1 + 4, SCAN_SHIFT_F1 + 4},
    {0, SCAN_F1 + 5, SCAN_SHIFT_F1 + 5},
    {0, SCAN_F1 + 6, SCAN_SHIFT_F1 + 6},
    {0, SCAN_F1 + 7, SCAN_SHIFT_F1 + 7},
    {0, SCAN_F1 + 8, SCAN_SHIFT_F1 + 8},
    {0, SCAN_F1 + 9, SCAN_SHIFT_F1 + 9},
    {0, SCAN_F11, SCAN_SHIFT_F11},
    {0, SCAN_F12, SCAN_SHIFT_F12},
    {0, SCAN_UP, 0},
    {0, SCAN_DOWN, 0},
    {0, SCAN_LEFT, 0},
    {0, SCAN_RIGHT, 0},
    {0, SCAN_HOME, 0},
    {0, SCAN_END, 0},
    {0, SCAN_PGUP, 0},
    {0, SCAN_PGDN, 0},
    {0, SCAN_INS, 0},
    {0, SCAN_DEL, 0},
    {0, SCAN_KEYPAD_5, 0},
};

}  // namespace

int dos_key_table_bytes(DosKey key, bool shift, uint8_t out[2]) {
    // DOS_KEY_COUNT itself is not a valid key: it would read past the last row.
    const DosKeyRow& row = DOS_KEY_ROWS[key];
    return dos_key_bytes(row.plain, row.scan, row.shift_scan, shift, out);
}
