// SPDX-License-Identifier: GPL-3.0-or-later
// Pieces of the web host shared between its files. The key map and the slot names use
// nothing of the browser, so the native tests check them too.
#pragma once

#include <cstdint>

#include "host/shared/speech.h"

// Modifier bits of a key event.
inline constexpr int WEB_SHIFT = 1;
inline constexpr int WEB_CTRL = 2;
inline constexpr int WEB_ALT = 4;
inline constexpr int WEB_META = 8;

// A key press, as KeyboardEvent.code and KeyboardEvent.key give it, to the DOS keyboard's
// bytes: a cp437 character, or 0 and a scan code. Returns how many bytes went to `out`
// (0, 1 or 2); 0 for keys the program has no use for.
int web_key_to_dos(const char* code, const char* key, int modifiers, uint8_t out[2]);
// Whether the browser's own action for the key is stopped: only for the keys the program
// uses, so the browser's shortcuts (F5, Ctrl+R, F11, F12) keep working.
bool web_key_stops_default(const char* code, const char* key, int modifiers);

// The keys that belong to the voice while it is on, as on the desktop (host/shared/speech.h):
// F2 says the last utterance again, F3 reads the whole screen, F4 to F8 and Shift+F7 the
// rest; with another modifier they are the program's (or the browser's).
inline constexpr int WEB_SPEECH_REPEAT = SPEECH_KEY_REPEAT;
inline constexpr int WEB_SPEECH_READ_PAGE = SPEECH_KEY_READ_PAGE;
// The voice key (host/shared/voice_settings.h's SpeechKey) a key is, or 0 for any other key.
int web_speech_key_of(const char* code, int modifiers);

// The game folder's name for an uploaded file: "pj001.dat" ... "pj020.dat" for those names
// in any letter case, else nullptr (the page refuses the file).
extern "C" const char* web_slot_name(const char* name);
