// SPDX-License-Identifier: GPL-3.0-or-later
// The one table from physical keys to the DOS keyboard's bytes. Printable characters are
// not here: they come from SDL text input, which knows the keyboard layout.
#include "host/dos_keys.h"
#include "host/sdl/sdl_host_internal.h"
#include "host/shared/dos_keyboard.h"

namespace {

struct KeyEntry {
    SDL_Scancode scancode;
    uint8_t plain;       // character byte, or 0 when the key gives an extended code
    uint8_t scan;        // extended scan code without modifiers (0: none)
    uint8_t shift_scan;  // extended scan code with Shift (0: same as plain)
};

constexpr KeyEntry KEYS[] = {
    {SDL_SCANCODE_RETURN, DOS_ENTER, 0, 0},
    {SDL_SCANCODE_KP_ENTER, DOS_ENTER, 0, 0},
    {SDL_SCANCODE_ESCAPE, DOS_ESC, 0, 0},
    {SDL_SCANCODE_BACKSPACE, DOS_BACKSPACE, 0, 0},
    {SDL_SCANCODE_TAB, DOS_TAB, 0, SCAN_SHIFT_TAB},
    {SDL_SCANCODE_F1, 0, SCAN_F1, SCAN_SHIFT_F1},
    {SDL_SCANCODE_F2, 0, SCAN_F1 + 1, SCAN_SHIFT_F1 + 1},
    {SDL_SCANCODE_F3, 0, SCAN_F1 + 2, SCAN_SHIFT_F1 + 2},
    {SDL_SCANCODE_F4, 0, SCAN_F1 + 3, SCAN_SHIFT_F1 + 3},
    {SDL_SCANCODE_F5, 0, SCAN_F1 + 4, SCAN_SHIFT_F1 + 4},
    {SDL_SCANCODE_F6, 0, SCAN_F1 + 5, SCAN_SHIFT_F1 + 5},
    {SDL_SCANCODE_F7, 0, SCAN_F1 + 6, SCAN_SHIFT_F1 + 6},
    {SDL_SCANCODE_F8, 0, SCAN_F1 + 7, SCAN_SHIFT_F1 + 7},
    {SDL_SCANCODE_F9, 0, SCAN_F1 + 8, SCAN_SHIFT_F1 + 8},
    {SDL_SCANCODE_F10, 0, SCAN_F1 + 9, SCAN_SHIFT_F1 + 9},
    {SDL_SCANCODE_F11, 0, SCAN_F11, SCAN_SHIFT_F11},
    {SDL_SCANCODE_F12, 0, SCAN_F12, SCAN_SHIFT_F12},
    {SDL_SCANCODE_UP, 0, SCAN_UP, 0},
    {SDL_SCANCODE_DOWN, 0, SCAN_DOWN, 0},
    {SDL_SCANCODE_LEFT, 0, SCAN_LEFT, 0},
    {SDL_SCANCODE_RIGHT, 0, SCAN_RIGHT, 0},
    {SDL_SCANCODE_HOME, 0, SCAN_HOME, 0},
    {SDL_SCANCODE_END, 0, SCAN_END, 0},
    {SDL_SCANCODE_PAGEUP, 0, SCAN_PGUP, 0},
    {SDL_SCANCODE_PAGEDOWN, 0, SCAN_PGDN, 0},
    {SDL_SCANCODE_INSERT, 0, SCAN_INS, 0},
    {SDL_SCANCODE_DELETE, 0, SCAN_DEL, 0},
};

// The keypad with Num Lock off: the cursor keys printed on it.
constexpr KeyEntry KEYPAD[] = {
    {SDL_SCANCODE_KP_7, 0, SCAN_HOME, 0},     {SDL_SCANCODE_KP_8, 0, SCAN_UP, 0},
    {SDL_SCANCODE_KP_9, 0, SCAN_PGUP, 0},     {SDL_SCANCODE_KP_4, 0, SCAN_LEFT, 0},
    {SDL_SCANCODE_KP_5, 0, SCAN_KEYPAD_5, 0}, {SDL_SCANCODE_KP_6, 0, SCAN_RIGHT, 0},
    {SDL_SCANCODE_KP_1, 0, SCAN_END, 0},      {SDL_SCANCODE_KP_2, 0, SCAN_DOWN, 0},
    {SDL_SCANCODE_KP_3, 0, SCAN_PGDN, 0},     {SDL_SCANCODE_KP_0, 0, SCAN_INS, 0},
    {SDL_SCANCODE_KP_PERIOD, 0, SCAN_DEL, 0},
};

int emit(const KeyEntry& k, bool shift, uint8_t out[2]) {
    return dos_key_bytes(k.plain, k.scan, k.shift_scan, shift, out);
}

}  // namespace

int sdl_key_to_dos(SDL_Scancode scancode, uint16_t modifiers, uint8_t out[2]) {
    bool shift = (modifiers & KMOD_SHIFT) != 0;
    bool left_alt = (modifiers & KMOD_LALT) != 0;
    bool ctrl = (modifiers & KMOD_CTRL) != 0;
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
        int letter = scancode - SDL_SCANCODE_A;
        if (left_alt) return dos_alt_letter(letter, out);
        if (ctrl) return dos_ctrl_letter(letter, out);
        return 0;
    }
    if (left_alt && scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_0) {
        return dos_alt_digit(scancode - SDL_SCANCODE_1, out);
    }
    for (const KeyEntry& k : KEYS) {
        if (k.scancode == scancode) return emit(k, shift, out);
    }
    if ((modifiers & KMOD_NUM) == 0) {
        for (const KeyEntry& k : KEYPAD) {
            if (k.scancode == scancode) return emit(k, false, out);
        }
    }
    return 0;
}

// F2 and F3: no screen of the program uses them, and the desktop's screen reader keeps its
// own keys to combinations with Insert or Caps Lock and to the keypad.
int sdl_speech_key_of(SDL_Scancode scancode, uint16_t modifiers) {
    if ((modifiers & (KMOD_SHIFT | KMOD_CTRL | KMOD_ALT | KMOD_GUI)) != 0) return 0;
    if (scancode == SDL_SCANCODE_F2) return SPEECH_KEY_REPEAT;
    if (scancode == SDL_SCANCODE_F3) return SPEECH_KEY_READ_PAGE;
    return 0;
}
