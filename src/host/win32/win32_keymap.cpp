// SPDX-License-Identifier: GPL-3.0-or-later
// The one table from Windows' virtual keys to the keys of the DOS keyboard. Printable
// characters are not here: they come from WM_CHAR, which knows the keyboard layout.
#include "host/shared/dos_keyboard.h"
#include "host/shared/speech.h"
#include "host/win32/win32_host_internal.h"

namespace {

// Which virtual key is which key of the DOS keyboard (host/shared/dos_keyboard.h says what
// each gives). The cursor block's keys carry the extended bit; the keypad's, with Num Lock
// off, the same virtual keys without it: both are the DOS keyboard's cursor keys.
struct KeyEntry {
    WPARAM vk;
    DosKey key;
};

constexpr KeyEntry KEYS[] = {
    {VK_RETURN, DOS_KEY_ENTER},  {VK_ESCAPE, DOS_KEY_ESCAPE}, {VK_BACK, DOS_KEY_BACKSPACE},
    {VK_TAB, DOS_KEY_TAB},       {VK_F1, DOS_KEY_F1},         {VK_F2, DOS_KEY_F2},
    {VK_F3, DOS_KEY_F3},         {VK_F4, DOS_KEY_F4},         {VK_F5, DOS_KEY_F5},
    {VK_F6, DOS_KEY_F6},         {VK_F7, DOS_KEY_F7},         {VK_F8, DOS_KEY_F8},
    {VK_F9, DOS_KEY_F9},         {VK_F10, DOS_KEY_F10},       {VK_F11, DOS_KEY_F11},
    {VK_F12, DOS_KEY_F12},       {VK_UP, DOS_KEY_UP},         {VK_DOWN, DOS_KEY_DOWN},
    {VK_LEFT, DOS_KEY_LEFT},     {VK_RIGHT, DOS_KEY_RIGHT},   {VK_HOME, DOS_KEY_HOME},
    {VK_END, DOS_KEY_END},       {VK_PRIOR, DOS_KEY_PAGE_UP}, {VK_NEXT, DOS_KEY_PAGE_DOWN},
    {VK_INSERT, DOS_KEY_INSERT}, {VK_DELETE, DOS_KEY_DELETE}, {VK_CLEAR, DOS_KEY_KEYPAD_5},
};

bool down(int vk) {
    return (GetKeyState(vk) & 0x8000) != 0;
}

}  // namespace

KeyModifiers current_key_modifiers() {
    KeyModifiers m;
    m.shift = down(VK_SHIFT);
    bool alt_gr = down(VK_RMENU);
    m.ctrl = down(VK_CONTROL) && !alt_gr;
    m.left_alt = down(VK_LMENU);
    m.num_lock = (GetKeyState(VK_NUMLOCK) & 1) != 0;
    return m;
}

int win32_key_to_dos(WPARAM vk, bool extended, const KeyModifiers& m, uint8_t out[2]) {
    if (vk >= 'A' && vk <= 'Z') {
        int letter = static_cast<int>(vk - 'A');
        if (m.left_alt) return dos_alt_letter(letter, out);
        if (m.ctrl) return dos_ctrl_letter(letter, out);
        return 0;
    }
    if (m.left_alt && vk >= '0' && vk <= '9') {
        return dos_alt_digit(vk == '0' ? 9 : static_cast<int>(vk - '1'), out);
    }
    for (const KeyEntry& k : KEYS) {
        if (k.vk != vk) continue;
        // The keypad's keys (no extended bit) give no Shift codes, as on the DOS keyboard.
        bool keypad = !extended && vk != VK_RETURN && vk != VK_ESCAPE && vk != VK_BACK &&
                      vk != VK_TAB && !(vk >= VK_F1 && vk <= VK_F12);
        return dos_key_table_bytes(k.key, m.shift && !keypad, out);
    }
    return 0;
}

int win32_speech_key_of(WPARAM vk, const KeyModifiers& m) {
    if (m.shift || m.ctrl || m.left_alt || (GetKeyState(VK_MENU) & 0x8000) != 0) return 0;
    if ((GetKeyState(VK_LWIN) & 0x8000) != 0 || (GetKeyState(VK_RWIN) & 0x8000) != 0) return 0;
    if (vk == VK_F2) return SPEECH_KEY_REPEAT;
    if (vk == VK_F3) return SPEECH_KEY_READ_PAGE;
    return 0;
}
