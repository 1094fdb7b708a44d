// SPDX-License-Identifier: GPL-3.0-or-later
// Keyboard and mouse: one KeyCode for every key and click, the mouse driver's state and
// the two-tone beep.
#pragma once

#include <cstdint>

#include "host/dos_keys.h"
#include "host/host.h"

using KeyCode = int16_t;

inline constexpr KeyCode MOUSE_CLICK = -1;
inline constexpr KeyCode KEY_BACKSPACE = DOS_BACKSPACE;
inline constexpr KeyCode KEY_TAB = DOS_TAB;
inline constexpr KeyCode KEY_ENTER = DOS_ENTER;
inline constexpr KeyCode KEY_SHIFT_TAB = SCAN_SHIFT_TAB;  // scan codes not remapped stay bare
inline constexpr KeyCode KEY_ESC = DOS_ESC;
inline constexpr KeyCode KEY_F1 = SCAN_F1;
inline constexpr KeyCode KEY_UP = 256;
inline constexpr KeyCode KEY_DOWN = 257;
inline constexpr KeyCode KEY_LEFT = 258;
inline constexpr KeyCode KEY_RIGHT = 259;
inline constexpr KeyCode KEY_HOME = 260;
inline constexpr KeyCode KEY_END = 261;
inline constexpr KeyCode KEY_PGUP = 262;
inline constexpr KeyCode KEY_PGDN = 263;
inline constexpr KeyCode KEY_INS = 271;
inline constexpr KeyCode KEY_DEL = 272;

extern int16_t mouse_x;
extern int16_t mouse_y;
extern int16_t mouse_buttons;  // MOUSE_LEFT_BUTTON and MOUSE_RIGHT_BUTTON bits
extern int16_t cursor_visible;
// 1 when the key read last came as 0 and a scan code (a function key, an Alt+letter, an
// arrow): its KeyCode may equal a character's (F1 and ";" are both 59), but nothing was typed.
extern int16_t key_extended;

KeyCode read_key();
KeyCode wait_input();
int16_t sysrq_held();
// Every waiting loop calls this on each pass: SysRq held ends the program at once with the
// emergency exit, wherever the program waits.
void honour_emergency_exit();
// The left or the right button alone: what counts as a press (both at once is none).
inline bool one_button_down(int buttons) {
    return buttons == MOUSE_LEFT_BUTTON || buttons == MOUSE_RIGHT_BUTTON;
}
// Polls the mouse until the buttons are released: every button when `all` is true, else
// until the state is neither the left nor the right button alone.
void wait_for_release(bool all);
// Throws away the keys typed, the clicks made and a SysRq press released while the program
// was not listening.
void discard_typed_ahead();
void mouse_reset(int16_t* status, int16_t* button_count);
void mouse_show();
void mouse_hide();
void mouse_poll();
void beep();
