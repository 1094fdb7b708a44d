// SPDX-License-Identifier: GPL-3.0-or-later
// The DOS keyboard's bytes, as the host hands them to the program: a character byte, or 0
// followed by one of these scan codes for a key that gives no character.
#pragma once

#include <cstdint>

inline constexpr uint8_t DOS_BACKSPACE = 8;
inline constexpr uint8_t DOS_TAB = 9;
inline constexpr uint8_t DOS_ENTER = 13;
inline constexpr uint8_t DOS_ESC = 27;

inline constexpr uint8_t SCAN_SHIFT_TAB = 15;
inline constexpr uint8_t SCAN_F1 = 59;  // F2..F10 follow: 60..68
inline constexpr uint8_t SCAN_HOME = 71;
inline constexpr uint8_t SCAN_UP = 72;
inline constexpr uint8_t SCAN_PGUP = 73;
inline constexpr uint8_t SCAN_LEFT = 75;
inline constexpr uint8_t SCAN_KEYPAD_5 = 76;
inline constexpr uint8_t SCAN_RIGHT = 77;
inline constexpr uint8_t SCAN_END = 79;
inline constexpr uint8_t SCAN_DOWN = 80;
inline constexpr uint8_t SCAN_PGDN = 81;
inline constexpr uint8_t SCAN_INS = 82;
inline constexpr uint8_t SCAN_DEL = 83;
inline constexpr uint8_t SCAN_SHIFT_F1 = 84;  // Shift+F2..F10 follow: 85..93
inline constexpr uint8_t SCAN_ALT_1 = 120;    // Alt+2..Alt+0 follow: 121..129
inline constexpr uint8_t SCAN_F11 = 133;
inline constexpr uint8_t SCAN_F12 = 134;
inline constexpr uint8_t SCAN_SHIFT_F11 = 135;
inline constexpr uint8_t SCAN_SHIFT_F12 = 136;

// Alt with the letters A..Z gives their scan codes on the PC keyboard.
inline constexpr uint8_t SCAN_ALT_LETTER[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                                49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
