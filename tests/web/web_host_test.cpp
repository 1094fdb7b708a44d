// SPDX-License-Identifier: GPL-3.0-or-later
// The web host's pieces that use nothing of the browser: the key map and the uploaded
// files' names.
#include <gtest/gtest.h>

#include <string>

#include "host/dos_keys.h"
#include "host/web/web_host_internal.h"

namespace {

// Returns what web_key_to_dos writes for one browser key, as a string, so that a case can compare
// bytes and length together. A count of 0 gives an empty string, which is how the cases say that a
// key sends nothing.
std::string keys(const char* code, const char* key, int modifiers = 0) {
    uint8_t out[2] = {};
    int n = web_key_to_dos(code, key, modifiers, out);
    // The length is passed because an extended key starts with a zero byte: building from the
    // pointer alone would stop there and lose the scan code.
    return std::string(reinterpret_cast<const char*>(out), static_cast<size_t>(n));
}

// The two bytes of an extended key: zero, then the scan code.
std::string ext(int scan) {
    // The zero is added by count, since a "\0" literal would convert to an empty string.
    return std::string(1, '\0') + static_cast<char>(scan);
}

// The same code can give different bytes: Numpad4 is the left arrow when key says "ArrowLeft" and
// the digit when it says "4". With an empty code, key alone decides. Runs of scan codes are
// reached by offset: F10 is nine after F1, and Digit0 comes after Digit9, so it is SCAN_ALT_1 + 9.
TEST(WebKeys, TheDesktopsKeysFromTheBrowsersCodes) {
    struct Case {
        const char* code;
        const char* key;
        int modifiers;
        std::string bytes;
    } cases[] = {
        {"Enter", "Enter", 0, "\r"},
        {"NumpadEnter", "Enter", 0, "\r"},
        {"Escape", "Escape", 0, "\x1b"},
        {"Backspace", "Backspace", 0, "\b"},
        {"Tab", "Tab", 0, "\t"},
        {"Tab", "Tab", WEB_SHIFT, ext(SCAN_SHIFT_TAB)},
        {"F1", "F1", 0, ext(SCAN_F1)},
        {"F10", "F10", WEB_SHIFT, ext(SCAN_SHIFT_F1 + 9)},
        {"F12", "F12", 0, ext(SCAN_F12)},
        {"ArrowRight", "ArrowRight", 0, ext(SCAN_RIGHT)},
        {"ArrowUp", "ArrowUp", WEB_SHIFT, ext(SCAN_UP)},
        {"Delete", "Delete", 0, ext(SCAN_DEL)},
        {"Numpad4", "ArrowLeft", 0, ext(SCAN_LEFT)},  // Num Lock off
        {"Numpad5", "Clear", 0, ext(SCAN_KEYPAD_5)},
        {"Numpad4", "4", 0, "4"},  // Num Lock on: the digit
        {"KeyA", "a", 0, "a"},
        {"KeyA", "A", WEB_SHIFT, "A"},
        {"KeyX", "x", WEB_ALT, ext(SCAN_ALT_LETTER['X' - 'A'])},
        {"KeyC", "c", WEB_CTRL, "\x03"},
        {"Digit1", "1", WEB_ALT, ext(SCAN_ALT_1)},
        {"Digit0", "0", WEB_ALT, ext(SCAN_ALT_1 + 9)},
        {"Semicolon", "\xc3\xb1", 0, "\xa4"},  // ñ on a Spanish keyboard
        {"Quote", "\xc3\xa1", 0, "\xa0"},      // á after a dead key
        {"Space", " ", 0, " "},
        {"KeyQ", "@", WEB_CTRL | WEB_ALT, "@"},            // AltGr as Ctrl+Alt
        {"KeyE", "\xe2\x82\xac", WEB_CTRL | WEB_ALT, ""},  // € is not in cp437
        {"KeyR", "r", WEB_META, ""},                       // a browser shortcut
        {"ShiftLeft", "Shift", WEB_SHIFT, ""},
        {"Quote", "Dead", 0, ""},
        {"", "Unidentified", 0, ""},
        {"", "Backspace", 0, "\b"},  // a touch keyboard names only the key
        {"", "Enter", 0, "\r"},
        {"", "x", 0, "x"},
    };
    for (const Case& c : cases) {
        // Comparing std::string objects counts the bytes after a zero, so a wrong scan code fails
        // here.
        EXPECT_EQ(keys(c.code, c.key, c.modifiers), c.bytes) << c.code << " " << c.key;
    }
}

// Sending bytes and stopping the browser's action are separate answers: F12 has a scan code in the
// test above, yet here its browser action stays.
TEST(WebKeys, OnlyTheProgramsKeysLoseTheirBrowserAction) {
    struct Case {
        const char* code;
        const char* key;
        int modifiers;
        bool stopped;
    } cases[] = {
        {"ArrowDown", "ArrowDown", 0, true},
        {"Tab", "Tab", WEB_SHIFT, true},
        {"Backspace", "Backspace", 0, true},
        {"Enter", "Enter", 0, true},
        {"Escape", "Escape", 0, true},
        {"F1", "F1", 0, true},
        {"Slash", "/", 0, true},
        {"F5", "F5", 0, false},
        {"F11", "F11", 0, false},
        {"F12", "F12", 0, false},
        {"KeyR", "r", WEB_CTRL, false},
        {"KeyL", "l", WEB_META, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(web_key_stops_default(c.code, c.key, c.modifiers), c.stopped) << c.code;
    }
}

// The modifiers must be exactly 0 for F2 or F3 to count; a result of 0 means the key is not one of
// the voice's.
TEST(WebKeys, F2AndF3AloneAreTheVoicesKeys) {
    struct Case {
        const char* code;
        int modifiers;
        int which;
    } cases[] = {
        {"F2", 0, WEB_SPEECH_REPEAT},
        {"F3", 0, WEB_SPEECH_READ_PAGE},
        {"F3", WEB_SHIFT, 0},
        {"F2", WEB_CTRL, 0},
        {"F2", WEB_ALT, 0},
        {"F2", WEB_META, 0},  // Cmd+F2 is the system's
        {"F3", WEB_META | WEB_SHIFT, 0},
        {"F1", 0, 0},
        {"KeyF", 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(web_speech_key_of(c.code, c.modifiers), c.which) << c.code << " " << c.modifiers;
    }
}

// The cases sit on both sides of the range: 001 and 020 are taken, 000 and 021 refused. A taken
// name comes back in lower case, and a null name is refused like an unknown one.
TEST(WebFiles, OnlyTheTwentySlotNamesAreTakenInAnyCase) {
    struct Case {
        const char* name;
        const char* taken_as;
    } cases[] = {
        {"pj001.dat", "pj001.dat"},
        {"PJ003.DAT", "pj003.dat"},
        {"Pj020.Dat", "pj020.dat"},
        {"pj010.dat", "pj010.dat"},
        {"pj000.dat", nullptr},
        {"pj021.dat", nullptr},
        {"pj1.dat", nullptr},
        {"pj0a1.dat", nullptr},
        {"pj001.dat.txt", nullptr},
        {"xpj001.dat", nullptr},
        {"pj001.da", nullptr},
        {"pj001.dax", nullptr},  // a slot's name but for its last letter
        {"foto.png", nullptr},
        {"", nullptr},
        {nullptr, nullptr},
    };
    for (const Case& c : cases) {
        const char* got = web_slot_name(c.name);
        // A null taken_as marks a name that must be refused.
        if (c.taken_as == nullptr) {
            EXPECT_EQ(got, nullptr) << c.name;
        } else {
            // ASSERT ends the whole test at a null result, so the remaining cases do not run.
            ASSERT_NE(got, nullptr) << c.name;
            // Compares the characters; EXPECT_EQ on two char pointers would compare addresses.
            EXPECT_STREQ(got, c.taken_as);
        }
    }
}

}  // namespace
