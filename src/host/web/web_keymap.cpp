// SPDX-License-Identifier: GPL-3.0-or-later
// The one table from the browser's physical keys (KeyboardEvent.code) to the DOS keyboard's
// bytes, the desktop's key map row for row. Printable characters come from
// KeyboardEvent.key, which knows the keyboard layout, through the cp437 codec.
#include <cstring>
#include <string>

#include "common/text_codec.h"
#include "host/dos_keys.h"
#include "host/shared/dos_keyboard.h"
#include "host/web/web_host_internal.h"

namespace {

struct KeyEntry {
    const char* code;
    uint8_t plain;       // character byte, or 0 when the key gives an extended code
    uint8_t scan;        // extended scan code without modifiers (0: none)
    uint8_t shift_scan;  // extended scan code with Shift (0: same as plain)
};

constexpr KeyEntry KEYS[] = {
    {"Enter", DOS_ENTER, 0, 0},
    {"NumpadEnter", DOS_ENTER, 0, 0},
    {"Escape", DOS_ESC, 0, 0},
    {"Backspace", DOS_BACKSPACE, 0, 0},
    {"Tab", DOS_TAB, 0, SCAN_SHIFT_TAB},
    {"F1", 0, SCAN_F1, SCAN_SHIFT_F1},
    {"F2", 0, SCAN_F1 + 1, SCAN_SHIFT_F1 + 1},
    {"F3", 0, SCAN_F1 + 2, SCAN_SHIFT_F1 + 2},
    {"F4", 0, SCAN_F1 + 3, SCAN_SHIFT_F1 + 3},
    {"F5", 0, SCAN_F1 + 4, SCAN_SHIFT_F1 + 4},
    {"F6", 0, SCAN_F1 + 5, SCAN_SHIFT_F1 + 5},
    {"F7", 0, SCAN_F1 + 6, SCAN_SHIFT_F1 + 6},
    {"F8", 0, SCAN_F1 + 7, SCAN_SHIFT_F1 + 7},
    {"F9", 0, SCAN_F1 + 8, SCAN_SHIFT_F1 + 8},
    {"F10", 0, SCAN_F1 + 9, SCAN_SHIFT_F1 + 9},
    {"F11", 0, SCAN_F11, SCAN_SHIFT_F11},
    {"F12", 0, SCAN_F12, SCAN_SHIFT_F12},
    {"ArrowUp", 0, SCAN_UP, 0},
    {"ArrowDown", 0, SCAN_DOWN, 0},
    {"ArrowLeft", 0, SCAN_LEFT, 0},
    {"ArrowRight", 0, SCAN_RIGHT, 0},
    {"Home", 0, SCAN_HOME, 0},
    {"End", 0, SCAN_END, 0},
    {"PageUp", 0, SCAN_PGUP, 0},
    {"PageDown", 0, SCAN_PGDN, 0},
    {"Insert", 0, SCAN_INS, 0},
    {"Delete", 0, SCAN_DEL, 0},
};

// The keypad with Num Lock off (the browser then names the key, not its digit): the cursor
// keys printed on it.
constexpr KeyEntry KEYPAD[] = {
    {"Numpad7", 0, SCAN_HOME, 0}, {"Numpad8", 0, SCAN_UP, 0},        {"Numpad9", 0, SCAN_PGUP, 0},
    {"Numpad4", 0, SCAN_LEFT, 0}, {"Numpad5", 0, SCAN_KEYPAD_5, 0},  {"Numpad6", 0, SCAN_RIGHT, 0},
    {"Numpad1", 0, SCAN_END, 0},  {"Numpad2", 0, SCAN_DOWN, 0},      {"Numpad3", 0, SCAN_PGDN, 0},
    {"Numpad0", 0, SCAN_INS, 0},  {"NumpadDecimal", 0, SCAN_DEL, 0},
};

// The keys whose browser action the program replaces.
constexpr const char* PROGRAM_KEYS[] = {"ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight",
                                        "Tab",     "Backspace", "Enter",     "NumpadEnter",
                                        "Escape",  "F1"};

int emit(const KeyEntry& k, bool shift, uint8_t out[2]) {
    return dos_key_bytes(k.plain, k.scan, k.shift_scan, shift, out);
}

// "KeyA".."KeyZ": 0..25, else -1.
int letter_of(const char* code) {
    if (std::strncmp(code, "Key", 3) != 0 || code[3] < 'A' || code[3] > 'Z' || code[4] != 0)
        return -1;
    return code[3] - 'A';
}

// "Digit1".."Digit9", "Digit0": 0..9 in the keyboard's order, else -1.
int digit_row_of(const char* code) {
    if (std::strncmp(code, "Digit", 5) != 0 || code[5] < '0' || code[5] > '9' || code[6] != 0)
        return -1;
    return code[5] == '0' ? 9 : code[5] - '1';
}

// The key's text when it is one character (KeyboardEvent.key names other keys: "Enter").
bool one_character(const char* key) {
    if (key == nullptr || key[0] == 0) return false;
    const auto* p = reinterpret_cast<const unsigned char*>(key);
    size_t length = p[0] < 0x80 ? 1 : (p[0] >> 5) == 0x6 ? 2 : (p[0] >> 4) == 0xE ? 3 : 4;
    return std::strlen(key) == length;
}

bool typed_character(const char* key, int modifiers) {
    // Ctrl, Cmd and Alt make shortcuts, not characters. AltGr arrives as Ctrl and Alt
    // together on some systems, and as neither on others.
    bool alt_gr = (modifiers & (WEB_CTRL | WEB_ALT)) == (WEB_CTRL | WEB_ALT);
    bool shortcut = (modifiers & WEB_META) != 0 || (!alt_gr && (modifiers & (WEB_CTRL | WEB_ALT)));
    return !shortcut && one_character(key);
}

}  // namespace

int web_key_to_dos(const char* code, const char* key, int modifiers, uint8_t out[2]) {
    // A touch device's keyboard names no physical key: the key's name stands for it (the
    // table's names for Enter, Backspace, Tab, Escape and the arrows are the same).
    if (code[0] == 0 && !one_character(key)) code = key;
    bool shift = (modifiers & WEB_SHIFT) != 0;
    bool alt = (modifiers & WEB_ALT) != 0 && (modifiers & WEB_CTRL) == 0;
    bool ctrl = (modifiers & WEB_CTRL) != 0 && !alt;
    int letter = letter_of(code);
    if (letter >= 0 && alt) return dos_alt_letter(letter, out);
    if (letter >= 0 && ctrl && (modifiers & WEB_ALT) == 0) return dos_ctrl_letter(letter, out);
    int digit = digit_row_of(code);
    if (digit >= 0 && alt) return dos_alt_digit(digit, out);
    for (const KeyEntry& k : KEYS) {
        if (std::strcmp(k.code, code) == 0) return emit(k, shift, out);
    }
    if (!one_character(key)) {
        for (const KeyEntry& k : KEYPAD) {
            if (std::strcmp(k.code, code) == 0) return emit(k, false, out);
        }
    }
    if (!typed_character(key, modifiers)) return 0;
    std::string c = utf8_to_cp437(key);
    if (c.size() != 1 || c[0] == 0) return 0;  // a character cp437 lacks
    out[0] = static_cast<uint8_t>(c[0]);
    return 1;
}

bool web_key_stops_default(const char* code, const char* key, int modifiers) {
    for (const char* k : PROGRAM_KEYS) {
        if (std::strcmp(k, code) == 0) return true;
    }
    // A typed character is the program's too: without this, some browsers open their
    // find bar on ' and /.
    return typed_character(key, modifiers);
}

// F2 and F3, as on the desktop: no screen of the program uses them.
int web_speech_key_of(const char* code, int modifiers) {
    if ((modifiers & (WEB_SHIFT | WEB_CTRL | WEB_ALT | WEB_META)) != 0) return 0;
    if (std::strcmp(code, "F2") == 0) return WEB_SPEECH_REPEAT;
    if (std::strcmp(code, "F3") == 0) return WEB_SPEECH_READ_PAGE;
    return 0;
}
