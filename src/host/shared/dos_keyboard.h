// SPDX-License-Identifier: GPL-3.0-or-later
// The bytes the DOS keyboard gave for a key: a cp437 character, or 0 and a scan code. Each
// host's key table says which keys are which; the rules that turn a key and its modifiers
// into bytes are these, the same in every host. Each returns how many bytes it put in `out`.
#pragma once

#include <cstdint>

// A table row's key: `plain` its character (0 for a key that gives a scan code), `scan` its
// scan code, `shift_scan` its scan code with Shift (0: Shift changes nothing).
int dos_key_bytes(uint8_t plain, uint8_t scan, uint8_t shift_scan, bool shift, uint8_t out[2]);
// Alt and letter `letter` (0 for A … 25 for Z): 0 and the letter's Alt scan code.
int dos_alt_letter(int letter, uint8_t out[2]);
// Ctrl and letter `letter`: its control character, 1 for A … 26 for Z.
int dos_ctrl_letter(int letter, uint8_t out[2]);
// Alt and the digit key `index` of the top row (0 for 1 … 8 for 9, 9 for 0).
int dos_alt_digit(int index, uint8_t out[2]);

// The keys of the DOS keyboard that a host's key table names: a host keeps only which of its
// key codes is which of these; what each gives is written once, here. Printable characters
// are not among them: they come from the host's text input, which knows the layout.
enum DosKey : uint8_t {
    DOS_KEY_ENTER,
    DOS_KEY_ESCAPE,
    DOS_KEY_BACKSPACE,
    DOS_KEY_TAB,
    DOS_KEY_F1,  // F1 … F12 follow in order
    DOS_KEY_F2,
    DOS_KEY_F3,
    DOS_KEY_F4,
    DOS_KEY_F5,
    DOS_KEY_F6,
    DOS_KEY_F7,
    DOS_KEY_F8,
    DOS_KEY_F9,
    DOS_KEY_F10,
    DOS_KEY_F11,
    DOS_KEY_F12,
    DOS_KEY_UP,
    DOS_KEY_DOWN,
    DOS_KEY_LEFT,
    DOS_KEY_RIGHT,
    DOS_KEY_HOME,
    DOS_KEY_END,
    DOS_KEY_PAGE_UP,
    DOS_KEY_PAGE_DOWN,
    DOS_KEY_INSERT,
    DOS_KEY_DELETE,
    DOS_KEY_KEYPAD_5,  // the keypad's middle key with Num Lock off
    DOS_KEY_COUNT,
};
// The bytes `key` gives, with Shift or without.
int dos_key_table_bytes(DosKey key, bool shift, uint8_t out[2]);
