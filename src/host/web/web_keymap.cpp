// SPDX-License-Identifier: GPL-3.0-or-later
// The one table from the browser's physical keys (KeyboardEvent.code) to the keys of the DOS
// keyboard, the desktop's key map row for row. Printable characters come from
// KeyboardEvent.key, which knows the keyboard layout, through the cp437 codec.
#include <cstring>
#include <string>

#include "common/text_codec.h"
#include "host/dos_keys.h"
#include "host/shared/dos_keyboard.h"
#include "host/web/web_host_internal.h"

namespace {

// Which browser key is which key of the DOS keyboard (host/shared/dos_keyboard.h says what
// each gives).
struct KeyEntry {
    const char* code;
    DosKey key;
};

constexpr KeyEntry KEYS[] = {
    {"Enter", DOS_KEY_ENTER},
    {"NumpadEnter", DOS_KEY_ENTER},
    {"Escape", DOS_KEY_ESCAPE},
    {"Backspace", DOS_KEY_BACKSPACE},
    {"Tab", DOS_KEY_TAB},
    {"F1", DOS_KEY_F1},
    {"F2", DOS_KEY_F2},
    {"F3", DOS_KEY_F3},
    {"F4", DOS_KEY_F4},
    {"F5", DOS_KEY_F5},
    {"F6", DOS_KEY_F6},
    {"F7", DOS_KEY_F7},
    {"F8", DOS_KEY_F8},
    {"F9", DOS_KEY_F9},
    {"F10", DOS_KEY_F10},
    {"F11", DOS_KEY_F11},
    {"F12", DOS_KEY_F12},
    {"ArrowUp", DOS_KEY_UP},
    {"ArrowDown", DOS_KEY_DOWN},
    {"ArrowLeft", DOS_KEY_LEFT},
    {"ArrowRight", DOS_KEY_RIGHT},
    {"Home", DOS_KEY_HOME},
    {"End", DOS_KEY_END},
    {"PageUp", DOS_KEY_PAGE_UP},
    {"PageDown", DOS_KEY_PAGE_DOWN},
    {"Insert", DOS_KEY_INSERT},
    {"Delete", DOS_KEY_DELETE},
};

// The keypad with Num Lock off (the browser then names the key, not its digit): the cursor
// keys printed on it.
constexpr KeyEntry KEYPAD[] = {
    {"Numpad7", DOS_KEY_HOME},   {"Numpad8", DOS_KEY_UP},           {"Numpad9", DOS_KEY_PAGE_UP},
    {"Numpad4", DOS_KEY_LEFT},   {"Numpad5", DOS_KEY_KEYPAD_5},     {"Numpad6", DOS_KEY_RIGHT},
    {"Numpad1", DOS_KEY_END},    {"Numpad2", DOS_KEY_DOWN},         {"Numpad3", DOS_KEY_PAGE_DOWN},
    {"Numpad0", DOS_KEY_INSERT}, {"NumpadDecimal", DOS_KEY_DELETE},
};

// The keys whose browser action the program replaces.
constexpr const char* PROGRAM_KEYS[] = {"ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight",
                                        "Tab",     "Backspace", "Enter",     "NumpadEnter",
                                        "Escape",  "F1"};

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
        if (std::strcmp(k.code, code) == 0) return dos_key_table_bytes(k.key, shift, out);
    }
    if (!one_character(key)) {
        for (const KeyEntry& k : KEYPAD) {
            if (std::strcmp(k.code, code) == 0) return dos_key_table_bytes(k.key, false, out);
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
    // "F1" to "F12"
    if (code[0] != 'F' || code[1] < '1' || code[1] > '9') return SPEECH_KEY_NONE;
    int number = code[1] - '0';
    if (code[2] >= '0' && code[2] <= '2' && code[3] == 0 && number == 1) {
        number = 10 + code[2] - '0';
    } else if (code[2] != 0) {
        return SPEECH_KEY_NONE;
    }
    return speech_key_of_function_key(number, (modifiers & WEB_SHIFT) != 0,
                                      (modifiers & (WEB_CTRL | WEB_ALT | WEB_META)) != 0);
}
