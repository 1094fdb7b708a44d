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
