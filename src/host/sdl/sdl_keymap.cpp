// SPDX-License-Identifier: GPL-3.0-or-later
// The one table from SDL's physical keys to the keys of the DOS keyboard. Printable characters are
// not here: they come from SDL text input, which knows the keyboard layout.
#include "host/sdl/sdl_host_internal.h"
#include "host/shared/dos_keyboard.h"
#include "host/shared/speech.h"

namespace {

// Which SDL key is which key of the DOS keyboard (host/shared/dos_keyboard.h says what each
// gives).
struct KeyEntry {
    SDL_Scancode scancode;
    DosKey key;
};

// Looked up whatever the Num Lock state. Keypad Enter belongs here rather than in KEYPAD for that
// reason: it gives Enter even with Num Lock on.
constexpr KeyEntry KEYS[] = {
    {SDL_SCANCODE_RETURN, DOS_KEY_ENTER},
    {SDL_SCANCODE_KP_ENTER, DOS_KEY_ENTER},
    {SDL_SCANCODE_ESCAPE, DOS_KEY_ESCAPE},
    {SDL_SCANCODE_BACKSPACE, DOS_KEY_BACKSPACE},
    {SDL_SCANCODE_TAB, DOS_KEY_TAB},
    {SDL_SCANCODE_F1, DOS_KEY_F1},
    {SDL_SCANCODE_F2, DOS_KEY_F2},
    {SDL_SCANCODE_F3, DOS_KEY_F3},
    {SDL_SCANCODE_F4, DOS_KEY_F4},
    {SDL_SCANCODE_F5, DOS_KEY_F5},
    {SDL_SCANCODE_F6, DOS_KEY_F6},
    {SDL_SCANCODE_F7, DOS_KEY_F7},
    {SDL_SCANCODE_F8, DOS_KEY_F8},
    {SDL_SCANCODE_F9, DOS_KEY_F9},
    {SDL_SCANCODE_F10, DOS_KEY_F10},
    {SDL_SCANCODE_F11, DOS_KEY_F11},
    {SDL_SCANCODE_F12, DOS_KEY_F12},
    {SDL_SCANCODE_UP, DOS_KEY_UP},
    {SDL_SCANCODE_DOWN, DOS_KEY_DOWN},
    {SDL_SCANCODE_LEFT, DOS_KEY_LEFT},
    {SDL_SCANCODE_RIGHT, DOS_KEY_RIGHT},
    {SDL_SCANCODE_HOME, DOS_KEY_HOME},
    {SDL_SCANCODE_END, DOS_KEY_END},
    {SDL_SCANCODE_PAGEUP, DOS_KEY_PAGE_UP},
    {SDL_SCANCODE_PAGEDOWN, DOS_KEY_PAGE_DOWN},
    {SDL_SCANCODE_INSERT, DOS_KEY_INSERT},
    {SDL_SCANCODE_DELETE, DOS_KEY_DELETE},
};

// The keypad with Num Lock off: the cursor keys printed on it.
constexpr KeyEntry KEYPAD[] = {
    {SDL_SCANCODE_KP_7, DOS_KEY_HOME},        {SDL_SCANCODE_KP_8, DOS_KEY_UP},
    {SDL_SCANCODE_KP_9, DOS_KEY_PAGE_UP},     {SDL_SCANCODE_KP_4, DOS_KEY_LEFT},
    {SDL_SCANCODE_KP_5, DOS_KEY_KEYPAD_5},    {SDL_SCANCODE_KP_6, DOS_KEY_RIGHT},
    {SDL_SCANCODE_KP_1, DOS_KEY_END},         {SDL_SCANCODE_KP_2, DOS_KEY_DOWN},
    {SDL_SCANCODE_KP_3, DOS_KEY_PAGE_DOWN},   {SDL_SCANCODE_KP_0, DOS_KEY_INSERT},
    {SDL_SCANCODE_KP_PERIOD, DOS_KEY_DELETE},
};

}  // namespace

// The tests run from the most specific to the least: letters, Left Alt with a digit, the fixed
// keys, then the keypad. Ctrl counts only with letters; for the table keys only Shift is passed
// on, so Ctrl+Home gives the same bytes as Home.
int sdl_key_to_dos(SDL_Scancode scancode, uint16_t modifiers, uint8_t out[2]) {
    bool shift = (modifiers & KMOD_SHIFT) != 0;
    bool left_alt = (modifiers & KMOD_LALT) != 0;
    bool ctrl = (modifiers & KMOD_CTRL) != 0;
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
        // Relies on SDL numbering A to Z without gaps: D gives 3.
        int letter = scancode - SDL_SCANCODE_A;
        // Left Alt wins when Ctrl is held too. Right Alt is not looked at, so what AltGr types
        // still arrives as text.
        if (left_alt) return dos_alt_letter(letter, out);
        if (ctrl) return dos_ctrl_letter(letter, out);
        // A plain letter must give no bytes here, or it would be typed twice: SDL_TEXTINPUT brings
        // it as well.
        return 0;
    }
    // SDL orders the digit row 1 to 9 and then 0, so key 1 gives index 0 and key 0 gives index 9.
    if (left_alt && scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_0) {
        return dos_alt_digit(scancode - SDL_SCANCODE_1, out);
    }
    for (const KeyEntry& k : KEYS) {
        if (k.scancode == scancode) return dos_key_table_bytes(k.key, shift, out);
    }
    // With Num Lock on these keys fall through to 0, and their digits come from text input.
    if ((modifiers & KMOD_NUM) == 0) {
        for (const KeyEntry& k : KEYPAD) {
            // Shift is deliberately not passed: a keypad key gives its unshifted bytes either way.
            if (k.scancode == scancode) return dos_key_table_bytes(k.key, false, out);
        }
    }
    return 0;
}

int sdl_speech_key_of(SDL_Scancode scancode, uint16_t modifiers) {
    if (scancode < SDL_SCANCODE_F1 || scancode > SDL_SCANCODE_F12) return SPEECH_KEY_NONE;
    // The function key's number counts from 1: F1 gives 1, F12 gives 12.
    return speech_key_of_function_key(scancode - SDL_SCANCODE_F1 + 1, (modifiers & KMOD_SHIFT) != 0,
                                      (modifiers & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) != 0);
}
